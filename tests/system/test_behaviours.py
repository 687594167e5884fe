"""Callers who do the ordinary unexpected things, in every phase of a round:
three callers sit at one table on the accelerated clock; in each round one
of them does one behaviour in one phase while the others play on, and the
round is checked when it is over:

- every phase ended within its own timer plus one beat (the longest beat of
  three seats), so the table reached the next round within the sum of the
  timers, on the game clock;
- no seat lost money it did not bet: every round is dealt from tens only, so
  a hand that stands pushes and gets its stake back; a seat that stayed ends
  the round with the bank it began it with, one that left or was killed
  lost at most its stake (the minutes of a visit that ended are credited
  to the bank as to TIMEON);
- no key typed into a message, nor a stray key, acted on the table: the
  seat stayed, its hand stood, an offer or a turn it did not answer ended
  only at its time-out, and the message arrived as typed.

The behaviour runs in its phase as the driver sees it in the table record;
the dealer's hand lasts one step, so a case of that phase may land in the
settlement (the report says so). A message or the help is opened before
the phase begins where the phase's own entry takes the keys (the bet entry,
an offer, a turn), the other seats holding back their answers until it is
open, and kept open until the phase is over and its deadline has passed.
"""

import os
import signal
import sys
import time
import unittest

import game_records
from soak_moves import (EDITOR, GARBAGE, HELP_MORE, HOLD, KEY_PACE, LINE, MESSAGE_TEXT,
                        SEND_TO)
from table_phases import (ALL_BUST, BETTING, BETWEEN, DEALER, DEALING, INSURING, NO_BETS,
                          PICKING_UP, SETTLING, TURNS, Phase, longest_beat, timer)
from table_phases import NAMES as PHASE_NAMES
from soak import ALIAS, BET, ENROL, JOIN, MOST_MINUTES, OFFERS, PRESS_KEY, TURN
from test_table import Caller, Clock
from tolv_harness import GameDir

SPEED = 8             # game seconds per real second
LONGEST_BEAT = longest_beat(3)
STALL = HOLD + 30     # game seconds past a phase's bound at which the table counts as stalled
BET_AMOUNT = 5

ORDER = [BETWEEN, BETTING, DEALING, PICKING_UP, INSURING, TURNS, DEALER, SETTLING, ALL_BUST,
         NO_BETS]
EXPLORED_PHASES = [BETTING, PICKING_UP, INSURING, TURNS, DEALER, SETTLING, BETWEEN]

# A shoe of tens: every hand is 20, the dealer's too, and a hand that stands
# pushes; a hit or a double busts, a surrender loses half.
TENS = [10, 11, 12, 13, 23, 24, 25, 26, 36, 37, 38, 39, 49, 50, 51, 52] * 3


class CaseFailure(AssertionError):
    pass


def fail(message):
    raise CaseFailure(message)


class Guest:
    """One scripted caller's visit: its node, its seat and what it answers
    by itself."""

    def __init__(self, table, name, alias):
        caller = Caller(table.game, table.clock, name, "ansi", minutes=MOST_MINUTES)
        self.node = caller.node
        self.name = caller.name
        self.alias = alias
        self.state = "opening"
        self.number = None
        self.auto = {"bet", "offer", "turn"}
        self.answered = {}   # kind -> the round it was answered in
        self.turn_seen = 0   # where the last turn prompt answered was

    def type(self, keys):
        self.node.type(keys)

    def find(self, text, start):
        """Where `text` appeared on the caller's screen at or after `start`, or -1."""
        return self.node.history.find(text, start)

    def mark(self):
        return self.node.history.mark()

    def seat(self, table):
        if table is None or self.number is None or self.number not in table.chairs:
            return None
        return table.chairs.index(self.number) + 1

    def alive(self):
        return not self.node.ended and self.node.line.child.isalive()


class BehaviourTable:
    """A game directory, its three callers and the driver's view of the
    table; step() reads everything once and answers for the callers."""

    def __init__(self):
        self.game = GameDir(Inactivity="0")
        self.clock = Clock(SPEED)
        self.guests = []
        self.leavers = []
        self.phases = []
        self.round = 0
        self.round_mark = {}     # guest -> where its output of this round starts
        self.shoe_round = None
        self.hold = set()        # answers the other callers keep back
        self.behaving = None

    def close(self):
        for g in self.guests + self.leavers:
            if g.alive():
                g.node.line.child.kill(signal.SIGKILL)
        self.game.remove()

    # Reading.

    def read_table(self):
        if not os.path.exists(self.game.data_path("Jack1.dat")):
            return None
        return game_records.table(self.game)

    def players(self):
        return game_records.players(self.game)

    @property
    def phase(self):
        return self.phases[-1] if self.phases else None

    def step(self):
        for g in self.guests + self.leavers:
            if not g.node.ended:
                g.node.pump(0)
        t = self.read_table()
        now = self.clock.now()
        if t is not None:
            self.follow(t, now)
        for g in list(self.guests):
            self.drive(g, t)
        time.sleep(0.005)
        return t

    def follow(self, t, now):
        p = self.phase
        if p is None or t.func != p.func:
            if p is not None:
                p.close(now)
            if t.func == BETTING or (p is not None and p.func in (BETWEEN, SETTLING, ALL_BUST,
                                                                 NO_BETS) and
                                     t.func not in (BETWEEN, SETTLING, ALL_BUST, NO_BETS)):
                self.round += 1
            self.phases.append(Phase(t, now, self.round))
            self.phase.banks = None  # between rounds: {name: (bank, TIMEON)} as it began
            if t.func == BETWEEN:
                for g in self.guests:
                    self.round_mark[g] = g.mark()
                self.phase.banks = {p.name: (p.money, p.timeon) for p in self.players().values()}
        else:
            p.see(t, now)
        if t.func == BETTING and self.shoe_round != self.round:
            game_records.put_shoe(self.game, TENS)
            self.shoe_round = self.round

    # The callers' own answers.

    def drive(self, g, t):
        if g.state != "seated":
            self.arriving(g, t)
            return
        seat = g.seat(t)
        if seat is None or t is None:
            return
        held = self.hold if g is not self.behaving else set()
        mark = self.round_mark.get(g, 0)
        r = self.round
        if ("bet" in g.auto and "bet" not in held and t.func == BETTING and
                self.shoe_round == r and g.answered.get("bet") != r and g.find(BET, mark) >= 0):
            g.type(f"{BET_AMOUNT}\r")
            g.answered["bet"] = r
        if ("offer" in g.auto and "offer" not in held and t.func == INSURING and
                t.actions[seat - 1] == 1 and g.answered.get("offer") != r and
                g.find(OFFERS, mark) >= 0):
            g.type("G")
            g.answered["offer"] = r
        if ("turn" in g.auto and "turn" not in held and t.func == TURNS and
                t.actions[seat - 1] == 2 and g.answered.get("turn") != r):
            at = g.find(TURN, max(mark, g.turn_seen))
            if at >= 0:
                g.type("S")
                g.answered["turn"] = r
                g.turn_seen = at + 1

    def arriving(self, g, t):
        if g.state == "opening" and g.find(PRESS_KEY, 0) >= 0:
            g.type("k")
            g.state = "joining"
        elif g.state == "joining":
            if g.find(ENROL, 0) >= 0 and "enrolled" not in g.answered:
                g.type("Y")
                g.answered["enrolled"] = True
            elif g.find(ALIAS, 0) >= 0 and "alias" not in g.answered:
                g.type(g.alias + "\r")
                g.answered["alias"] = True
            elif g.find(JOIN, 0) >= 0:
                players = self.players()
                if g.name in players:
                    g.number = players[g.name].number
                    if t is None or g.number not in t.chairs:
                        g.type("Y")
                        g.state = "sitting"
        elif g.state == "sitting" and g.seat(t) is not None:
            g.state = "seated"
            self.round_mark[g] = g.mark()
            g.answered = {}

    def arrive(self, name, alias=None):
        g = Guest(self, name, alias or name.split()[0])
        self.guests.append(g)
        return g

    # Waiting, as generator steps of a script run by run_until().

    def run_until(self, condition, what, game_seconds=None, wall_seconds=120):
        """Steps until `condition()` holds; a CaseFailure once `game_seconds`
        of the game clock (or, as a safety net, `wall_seconds`) pass."""
        end_game = self.clock.now() + game_seconds if game_seconds is not None else None
        end_wall = time.time() + wall_seconds
        while True:
            self.step()
            value = condition()
            if value:
                return value
            if (end_game is not None and self.clock.now() > end_game) or time.time() > end_wall:
                fail(f"timed out waiting for {what}; phases {self.phases[-6:]}")

    def seated(self):
        t = self.read_table()
        return t is not None and len(self.guests) == 3 and all(
            g.state == "seated" and g.seat(t) for g in self.guests)

    def fresh_round(self):
        """All three seated, the table just between rounds."""
        p = self.phase
        return (self.seated() and p is not None and p.func == BETWEEN and
                self.clock.now() - p.start < 1.5)


class Case:
    """One behaviour of one caller in one phase, and the round it runs in."""

    def __init__(self, table, phase, behaviour, guest):
        self.t = table
        self.phase = phase
        self.behaviour = behaviour
        self.guest = guest
        self.first_phase = len(table.phases) - 1
        self.round = table.round + 1   # the round the case starts with
        self.notes = []
        self.left = False
        self.left_with = None   # (bank, TIMEON) once its node has ended
        now = {p.name: (p.money, p.timeon) for p in table.players().values()}
        self.ledger = {g.name: table.phase.banks.get(g.name, now[g.name]) for g in table.guests}

    # Where the table is.

    def current(self):
        return self.t.phase

    def reached(self, phase):
        """The table is in `phase` of the case's round, or past it."""
        p = self.current()
        if p.round < self.round:
            return phase == BETWEEN
        if p.round > self.round:
            return True
        return ORDER.index(p.func) >= ORDER.index(phase) if p.func in ORDER else True

    def past(self, phase):
        p = self.current()
        if p.round > self.round:
            return True
        if p.round < self.round:
            return False
        return p.func != phase and self.reached(phase)

    def phase_record(self, phase):
        for p in self.t.phases[self.first_phase:]:
            if p.func == phase and (p.round == self.round or phase == BETWEEN):
                return p
        return None

    def wait(self, condition, what, game_seconds=None):
        return self.t.run_until(condition, what, game_seconds)

    def wait_phase(self, phase):
        self.wait(lambda: self.reached(phase), f"the {PHASE_NAMES[phase]}", STALL + 60)
        seen = self.current().func
        if seen != phase and self.current().round == self.round:
            self.notes.append(f"acted in the {PHASE_NAMES.get(seen, seen)}")

    def table(self):
        return self.t.read_table()

    def seat(self):
        return self.guest.seat(self.table())

    def round_over(self):
        p = self.current()
        return p.round > self.round or (p.round == self.round and p.func == BETWEEN)

    def until_target_over(self):
        """Until the phase is over and its deadline has passed, at most HOLD
        game seconds past that deadline (the phase may never end)."""
        began = self.t.phases[self.first_phase].start
        # The table may never reach the phase: the phases before it all time out.
        latest = began + sum(timer(p, 3) for p in ORDER[:ORDER.index(self.phase) + 1])

        def over():
            rec = self.phase_record(self.phase)
            if rec is None:
                return self.past(self.phase) or self.t.clock.now() > latest + HOLD
            deadline = rec.effective_deadline()
            now = self.t.clock.now()
            return now > deadline + HOLD or (self.past(self.phase) and now >= deadline + 1)
        return over

    # The opening moment of a message or the help: before the phase's own
    # entry takes the keys.

    def before_the_phase(self):
        g = self.guest
        if self.phase in (BETWEEN, BETTING):
            g.auto.clear()
            self.t.hold.add("bet")
            return
        if self.phase in (PICKING_UP, INSURING):
            self.t.hold.add("bet")
            self.wait(lambda: g.answered.get("bet") == self.round and self.bet_in(g),
                      "the caller's bet", 60)
        elif self.phase == TURNS:
            self.t.hold.add("turn")
            self.wait(lambda: g.answered.get("offer") == self.round, "the caller's offers", 120)
        else:
            self.t.hold.add("turn")
            self.wait(lambda: g.answered.get("turn") == self.round or self.past(TURNS),
                      "the caller's turn", 120)
        self.pause(1)  # the answer taken, the play cycle reads the keys again

    def bet_in(self, g):
        t = self.table()
        seat = g.seat(t)
        return seat is not None and t.bets[seat - 1] > 0

    def release(self):
        self.t.hold.clear()

    # The behaviours.

    def leave_by(self, how):
        g = self.guest
        if self.phase == BETTING:
            g.auto.discard("bet")
            self.wait(lambda: self.others_bet() and g.find(BET, self.t.round_mark[g]) >= 0 and
                      self.current().func == BETTING, "the others' bets and the bet prompt", 60)
        elif self.phase == INSURING:
            g.auto.discard("offer")
            self.wait(lambda: self.asked(OFFERS, 1), "the offers", STALL + 60)
        elif self.phase == TURNS:
            g.auto.discard("turn")
            self.wait(lambda: self.asked(TURN, 2), "the caller's turn", STALL + 120)
        else:
            self.wait_phase(self.phase)
        g.auto.clear()
        if how == "X":
            g.type("X")
        elif how == "lower":
            if self.phase in (INSURING, TURNS):
                self.type_garbage_then(GARBAGE + ("g" if self.phase == INSURING else "s"))
                g.auto.update({"bet", "offer", "turn"})
                return
            self.type_garbage_then(GARBAGE + "x")
        elif how == "drop":
            g.node.hang_up()
        elif how == "kill":
            g.node.line.child.kill(signal.SIGKILL)
        self.ended(expect_kill=how == "kill")

    def type_garbage_then(self, keys):
        """Stray keys, then the answer: at once where the phase asks nothing
        (it may be short); where it asks, the stray keys get a beat to act
        before the answer comes."""
        g = self.guest
        kind = {INSURING: 1, TURNS: 2}.get(self.phase)
        if kind is None:
            g.type(keys)
            return
        g.type(keys[:-1])
        self.pause(LONGEST_BEAT)
        if not g.alive():
            fail(f"stray keys {GARBAGE!r} ended the node")
        t = self.table()
        if g.seat(t) is None:
            fail(f"stray keys {GARBAGE!r} gave the seat up")
        if t.actions[g.seat(t) - 1] != kind and t.func == self.phase:
            fail(f"stray keys {GARBAGE!r} answered the {PHASE_NAMES[self.phase]}")
        g.type(keys[-1])
        # The lower-case answer is taken: the seat's step ends before its deadline.
        self.wait(lambda: self.past(self.phase) or self.step_over(), "the answer taken", STALL)
        over = self.phase_record(self.phase).over.get(self.seat_number)
        if over is None or over[0] >= over[1]:
            fail(f"the lower-case answer {keys[-1]!r} was not taken: "
                 f"{self.phase_record(self.phase).over}")

    def step_over(self):
        rec = self.phase_record(self.phase)
        return rec is not None and self.seat_number in rec.over

    def asked(self, prompt, action):
        g = self.guest
        t = self.table()
        seat = g.seat(t)
        return (t.func in (INSURING, TURNS) and seat and t.actions[seat - 1] == action and
                g.find(prompt, max(self.t.round_mark[g], g.turn_seen)) >= 0) or \
            self.past(INSURING if action == 1 else TURNS)

    def others_bet(self):
        t = self.table()
        return all(t.bets[o.seat(t) - 1] > 0 for o in self.t.guests
                   if o is not self.guest and o.seat(t))

    def ended(self, expect_kill=False):
        g = self.guest
        self.left = True
        self.wait(lambda: not g.alive(), f"the node's end ({self.behaviour} in the "
                  f"{PHASE_NAMES[self.phase]})", 3 * LONGEST_BEAT)
        code = g.node.wait_exit(timeout=5)
        expected = -signal.SIGKILL if expect_kill else 0
        if code != expected:
            fail(f"the node ended with {code}: {g.node.console()!r}")
        p = self.t.players()[g.name]
        self.left_with = (p.money, p.timeon)

    def pause(self, game_seconds):
        end = self.t.clock.now() + game_seconds
        self.wait(lambda: self.t.clock.now() >= end, "a pause")

    def idle(self):
        g = self.guest
        if self.phase == BETTING:
            g.auto.discard("bet")
        self.wait_phase(self.phase)
        g.auto.clear()
        self.wait(self.round_over, "the round's end", STALL * 3)
        g.auto.update({"bet", "offer", "turn"})
        self.expect_time_out()

    def expect_time_out(self):
        """An offer or a turn the caller did not answer ended at its time-out."""
        if self.phase not in (INSURING, TURNS):
            return
        rec = self.phase_record(self.phase)
        over = rec.over.get(self.seat_number) if rec else None
        if over is not None and over[0] < over[1] - 1:
            fail(f"the seat's {PHASE_NAMES[self.phase]} ended at {over[0]:.0f}, before its "
                 f"time-out at {over[1]}")

    def chat(self):
        g = self.guest
        self.before_the_phase()
        g.auto.clear()
        target = self.open_message()
        self.release()
        typed = [""]
        over = self.until_target_over()
        keys = iter(MESSAGE_TEXT * 10)
        next_key = self.t.clock.now()
        end_wall = time.time() + 120
        while not over():
            if time.time() > end_wall:
                fail("the message was never over")
            self.t.step()
            if self.t.clock.now() < next_key:
                continue
            next_key = self.t.clock.now() + KEY_PACE
            self.check_kept()
            if len(typed[-1]) == LINE:
                if len(typed) == 2:
                    self.send(typed, target)
                    target = self.open_message()
                    typed = [""]
                else:
                    g.type("\r")
                    typed.append("")
                continue
            key = next(keys)
            g.type(key)
            typed[-1] += key
        self.check_kept()
        self.send(typed, target)
        g.auto.update({"bet", "offer", "turn"})
        self.expect_time_out()

    def open_message(self):
        g = self.guest
        target = min(o.seat(self.table()) for o in self.t.guests if o is not g)
        for _ in range(3):  # as a caller would, again when nothing opened
            mark = g.mark()
            g.type("C")
            try:
                self.wait(lambda: g.find(SEND_TO, mark) >= 0, "the seat choice", 2 * LONGEST_BEAT)
                g.type(str(target))
                self.wait(lambda: g.find(EDITOR, mark) >= 0, "the message editor",
                          2 * LONGEST_BEAT)
                return target
            except CaseFailure:
                self.notes.append("'C' and a seat opened no message at once")
        fail("'C' and a seat opened no message")

    def send(self, typed, target):
        g = self.guest
        g.type("\r" * (3 - len(typed)))
        lines = typed + [""] * (2 - len(typed))

        def stored():
            m = game_records.chat(self.t.game, self.seat_number, target)
            return m and [m.line1.rstrip(), m.line2.rstrip()] == [x.rstrip() for x in lines]
        self.wait(stored, f"the message {lines} sent as typed (its keys went elsewhere?)",
                  4 * LONGEST_BEAT)

    def check_kept(self):
        g = self.guest
        if not g.alive() or self.seat() is None:
            fail("keys typed into a message gave the seat up")

    def help(self):
        g = self.guest
        self.before_the_phase()
        g.auto.clear()
        for _ in range(3):
            g.type("?")
            try:
                self.wait(lambda: HELP_MORE in g.node.text(), "the help", 2 * LONGEST_BEAT)
                break
            except CaseFailure:
                continue
        else:
            fail("'?' showed no help")
        self.release()
        self.wait(self.until_target_over(), "the phase's deadline")
        for _ in range(12):
            if HELP_MORE not in g.node.text():
                break
            g.type(" ")
            self.pause(1)
        else:
            fail("the help did not close")
        self.check_kept()
        g.auto.update({"bet", "offer", "turn"})
        self.expect_time_out()

    def run(self):
        self.seat_number = self.seat()
        b = self.behaviour
        if b in ("X", "drop", "kill"):
            self.leave_by(b)
        elif b == "lower":
            self.leave_by("lower")
        elif b == "idle":
            self.idle()
        elif b == "chat":
            self.chat()
        elif b == "help":
            self.help()

    # The round's checks.

    def check_round(self):
        """The phases of the case's round and the banks it left."""
        failures = []
        phases = self.t.phases[self.first_phase:]
        end = next(i for i, p in enumerate(phases) if p.round == self.round and p.func == BETWEEN)
        for p, nxt in zip(phases[:end], phases[1:end + 1]):
            failures += p.overruns(nxt)
        banks = phases[end].banks
        for name, (money, timeon) in self.ledger.items():
            if name == self.guest.name and self.left_with:
                # The minutes of the visit are credited at its end.
                change = self.left_with[0] - money - (self.left_with[1] - timeon) % 65536
                if not -BET_AMOUNT <= change <= 0:
                    failures.append(f"{name} left with {change} (less the minutes credited), "
                                    f"more than its stake {BET_AMOUNT} lost")
            elif banks[name][0] != money:
                failures.append(f"{name}'s bank moved by {banks[name][0] - money} in a round "
                                f"of pushes")
        return failures


class CallerBehaviours:
    """Runs every (phase, behaviour) of `behaviours`, one a round."""

    behaviours = ()
    phases = EXPLORED_PHASES

    def test_each_behaviour_in_each_phase_keeps_the_table_going(self):
        t = BehaviourTable()
        try:
            for name in ("Ann Able", "Bob Baker", "Cy Cole"):
                t.arrive(name)
            t.run_until(t.fresh_round, "three callers at a fresh round", wall_seconds=90)
            n = 0
            for behaviour in self.behaviours:
                for phase in self.phases:
                    n += 1
                    with self.subTest(phase=PHASE_NAMES[phase], behaviour=behaviour):
                        self.run_case(t, phase, behaviour, n)
        finally:
            t.close()

    def run_case(self, t, phase, behaviour, n):
        t.run_until(t.fresh_round, "three callers at a fresh round", wall_seconds=120)
        seated = sorted(t.guests, key=lambda g: g.seat(t.read_table()))
        if phase == TURNS:
            guest = seated[-1]
        elif phase in (DEALER, SETTLING) and behaviour in ("chat", "help"):
            guest = seated[0]
        else:
            guest = seated[n % 3]
        case = Case(t, phase, behaviour, guest)
        t.behaving = guest
        failures = []
        try:
            case.run()
        except AssertionError as failure:
            failures.append(str(failure))
        finally:
            t.hold.clear()
            t.behaving = None
        try:
            # A caller who left comes back once the phase is over, not
            # before: a newcomer's node would end a phase the others hold.
            rec = case.phase_record(phase)
            limit = (rec.bound(None) if rec else timer(phase, 3, 3)) + STALL
            t.run_until(lambda: case.past(phase), "the phase's end", limit, wall_seconds=180)
            if case.left:
                self.rejoin(t, guest)
            t.run_until(case.round_over, "the round's end", STALL * 4, wall_seconds=180)
            failures += case.check_round()
        except CaseFailure as failure:
            failures.append(f"the table did not reach the next round: {failure}")
        finally:
            self.recover(t, case)
        line = (f"{PHASE_NAMES[phase]:>14} {behaviour:>6} {guest.name:<10}: "
                f"{'FAILED' if failures else 'ok'}  "
                f"{[p for p in t.phases[case.first_phase:]]} {' '.join(case.notes)}")
        if failures:
            line += "\n" + "\n".join("    " + f for f in failures)
        print(line, file=sys.stderr, flush=True)
        if failures:
            self.fail(f"{PHASE_NAMES[phase]}, {behaviour}: " + "; ".join(failures))

    def recover(self, t, case):
        g = case.guest
        if HELP_MORE in g.node.text() and g.alive():
            for _ in range(12):
                g.type(" ")
                end = time.time() + 0.3
                while time.time() < end:
                    t.step()
        if g.alive() and not case.left:
            g.type("\r\r")
            g.auto.update({"bet", "offer", "turn"})
        if case.left or not g.alive():
            self.rejoin(t, g)

    def rejoin(self, t, g):
        """The player comes back on a new node."""
        if g not in t.guests:
            return
        t.guests.remove(g)
        t.leavers.append(g)
        if g.alive():
            g.node.line.child.kill(signal.SIGKILL)
            g.node.wait_exit(timeout=10)
        t.arrive(g.name.title())


class LeavingCallersTest(CallerBehaviours, unittest.TestCase):
    behaviours = ("X", "drop", "kill")


class WaitingCallersTest(CallerBehaviours, unittest.TestCase):
    behaviours = ("idle", "help")


class TypingCallersTest(CallerBehaviours, unittest.TestCase):
    behaviours = ("chat", "lower")


if __name__ == "__main__":
    unittest.main()
