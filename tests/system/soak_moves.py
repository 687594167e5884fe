"""The unexpected things a soak caller does now and then, one at a time, in
a phase chosen at random (tests/system/soak.py plans them):

- "X": leaves the table; "drop": its line drops carrier. The bank may lose
  at most what the round took from it (stake, double, split, premium).
- "idle": answers nothing from the phase to the round's end; the time-outs
  answer for it.
- "chat": opens a message before the phase (where the phase's own entry
  would take the keys) and keeps typing text whose every letter is an
  answer somewhere ("yes good x shd") until the phase is over and its
  deadline has passed. Nothing typed may act: the seat stays, the hand,
  the bet and the bank are as they were when it opened, and the message
  arrives as typed.
- "help": opens the help the same way and leaves it open as long.
- "lower": types stray keys before its answers, and the answers in lower
  case; where the phase asks nothing, a lower-case "x", which must leave.

A message or the help that does not open (the keys went to an entry that
was still open) is given up and counted.
"""

import game_records
from test_rounds import BET, OFFERS, TURN
from table_phases import (BETTING, BETWEEN, DEALER, DEALING, INSURING, NAMES, NO_BETS,
                          PICKING_UP, SETTLING, TURNS, ALL_BUST, longest_beat, timer)

KINDS = ["X", "drop", "idle", "chat", "help", "lower"]
PHASES = [BETTING, PICKING_UP, INSURING, TURNS, DEALER, SETTLING, BETWEEN]
ORDER = [BETTING, DEALING, PICKING_UP, INSURING, NO_BETS, TURNS, DEALER, ALL_BUST, SETTLING,
         BETWEEN]
# A message or the help opens as the table reaches this phase: before the
# phase's own entry (a bet, an offer, a turn) takes the caller's keys.
OPEN_AT = {BETTING: BETTING, PICKING_UP: BETTING, INSURING: PICKING_UP, TURNS: INSURING,
           DEALER: TURNS, SETTLING: DEALER, BETWEEN: SETTLING}

MESSAGE_TEXT = "yes good x shd "  # every letter of it is an answer somewhere
GARBAGE = "qzjk#%;,"              # keys that answer nothing anywhere
LINE = 21                         # characters of a message line
KEY_PACE = 1.5        # game seconds between keys typed into a message
HOLD = 30             # game seconds past the deadline a message or the help stays open at most
SEND_TO = "Send a message to seat:"
EDITOR = "Your message"
HELP_MORE = "-- press a key --"
BEAT = longest_beat(5)
HAND_LIVE, HAND_TWO_CARD_21, HAND_21, HAND_BLACKJACK = 0, 1, 2, 4  # a first hand's STATUS


class CallerMove:
    def __init__(self, soak, visit, kind, phase, round_):
        self.soak, self.v, self.kind, self.phase, self.round = soak, visit, kind, phase, round_
        self.state = "planned"
        self.holding = False    # the caller answers nothing meanwhile
        self.wait_until = None  # game time a step waits for
        self.target = None
        self.typed = None
        self.before = None
        self.keys = iter(MESSAGE_TEXT * 20)
        soak.stats[f"moves planned: {kind}"] += 1
        round_.moves.append(f"{visit.name}: {kind} in the {NAMES[phase]}")

    # Where the table is.

    def now(self):
        return self.soak.clock.now()

    def reached(self, phase):
        r = self.soak.rounds[-1]
        return r is not self.round or ORDER.index(r.func) >= ORDER.index(phase)

    def over(self):
        """The phase is over and its deadline has passed, or HOLD game
        seconds past that deadline."""
        r = self.soak.rounds[-1]
        seen = self.round.phases.get(self.phase)
        if seen is None:
            # The phase passed unseen, or the table never reached it: the
            # phases before it all timed out.
            latest = self.opened + sum(timer(p, 5) for p in ORDER[:ORDER.index(self.phase) + 1])
            return r is not self.round or self.now() > latest + HOLD
        deadline = seen.effective_deadline()
        past = seen.end is not None
        return self.now() > deadline + HOLD or (past and self.now() >= deadline + 1)

    def seat(self):
        t = self.soak.table
        v = self.v
        return t.chairs.index(v.number) + 1 if t and v.number in t.chairs else None

    # Steps, one per pass of the driver.

    def spell(self, keys):
        """The keys of an answer (a bet, an offer, a turn), as this caller
        types them: stray keys first and the answer in lower case, once."""
        if (self.kind != "lower" or self.state != "planned" or
                self.phase not in (BETTING, INSURING, TURNS) or not self.reached(self.phase)):
            return keys
        self.finish()
        self.soak.stats["answers typed in lower case after stray keys"] += 1
        return GARBAGE + keys.lower()

    def step(self):
        getattr(self, "step_" + self.state.replace(" ", "_"))()

    def step_planned(self):
        v = self.v
        if self.kind in ("chat", "help"):
            if self.reached(OPEN_AT[self.phase]) and not self.asked():
                self.open()
            return
        if not self.reached(self.phase):
            return
        if self.kind == "X":
            if self.phase == BETTING:
                v.leaving = "leave"  # typed at the bet prompt
            else:
                v.type("X")
                self.soak.left_mid_round(v, "leave")
            self.finish()
        elif self.kind == "drop":
            v.node.hang_up()
            self.soak.left_mid_round(v, "drop")
            self.finish()
        elif self.kind == "idle":
            self.holding = True
            self.opened = self.now()
            self.state = "idle"
        elif self.kind == "lower" and self.phase in (PICKING_UP, DEALER, SETTLING, BETWEEN):
            v.type(GARBAGE + "x")
            self.soak.left_mid_round(v, "lower x")
            self.state = "leaving"
            self.wait_until = self.now() + 3 * BEAT

    def asked(self):
        """The caller's own bet, offer or turn is on its screen unanswered."""
        return any(self.v.find(text) >= 0 for text in (BET, OFFERS, TURN))

    def step_idle(self):
        r = self.soak.rounds[-1]
        if r is not self.round or r.func == BETWEEN:
            self.finish()

    def step_leaving(self):
        if self.now() > self.wait_until:
            self.soak.fail_now(f"{self.v.name} typed a lower-case x in the "
                               f"{NAMES[self.phase]}, and its node did not leave")

    def open(self):
        v = self.v
        self.holding = True
        self.opened = self.now()
        self.mark = v.mark()
        t = self.soak.table
        if self.kind == "help":
            v.type("?")
            self.state = "help opening"
        else:
            others = [s for s in range(1, 6) if t.chairs[s - 1] and s != self.seat()]
            if not others:
                return self.give_up()
            self.target = others[0]
            v.type("C")
            self.state = "choosing"
        self.wait_until = self.now() + 2 * BEAT

    def give_up(self):
        self.soak.stats[f"{self.kind} not opened (an entry took the keys)"] += 1
        self.finish()

    def step_choosing(self):
        v = self.v
        if v.find(SEND_TO, self.mark) >= 0:
            v.type(str(self.target))
            self.state = "editor"
            self.wait_until = self.now() + 2 * BEAT
        elif self.now() > self.wait_until:
            self.give_up()

    def step_editor(self):
        if self.v.find(EDITOR, self.mark) >= 0:
            self.typed = [""]
            self.before = self.hand()
            self.state = "typing"
            self.wait_until = self.now()
            self.soak.stats["messages typed across a deadline"] += 1
        elif self.now() > self.wait_until:
            self.give_up()

    def hand(self):
        """What keys acting on the table would change: the seat's bet, the
        hand and the bank."""
        p = self.v.record()
        t = self.soak.read_table()
        seat = self.seat()
        return (seat and t.bets[seat - 1], p.cards, p.cards2, p.status, p.split, p.money,
                self.soak.rounds[-1], t.func)

    def kept(self):
        if self.v.node.ended or self.seat() is None:
            self.soak.fail_now(f"{self.v.name}: keys typed into a message or the help gave the "
                               f"seat up ({self.kind} from the {NAMES[self.phase]})")

    def step_typing(self):
        self.kept()
        if self.over():
            self.v.type("\r" * (3 - len(self.typed)))
            self.state = "sending"
            self.wait_until = self.now() + 4 * BEAT
            return
        if self.now() < self.wait_until:
            return
        self.wait_until = self.now() + KEY_PACE
        if len(self.typed[-1]) == LINE:
            if len(self.typed) == 1:
                self.v.type("\r")
                self.typed.append("")
            return  # the message is full: it waits for the phase's end
        key = next(self.keys)
        self.v.type(key)
        self.typed[-1] += key

    def step_sending(self):
        lines = [x.rstrip() for x in self.typed + [""] * (2 - len(self.typed))]
        m = game_records.chat(self.soak.game, self.seat(), self.target, self.soak.number)
        if m and [m.line1.rstrip(), m.line2.rstrip()] == lines:
            self.check_hand()
            self.finish()
        elif self.now() > self.wait_until:
            self.soak.fail_now(f"{self.v.name}'s message {lines} to seat {self.target} did not "
                               f"arrive as typed: {m and (m.line1, m.line2)}")

    def check_hand(self):
        """Nothing typed into the message acted: the bet, the hand and the
        bank are as they were when it opened (the bank while the round was
        not yet settled)."""
        before, after = self.before, self.hand()
        if before[6] is not after[6] or before[7] not in (PICKING_UP, INSURING, TURNS):
            return
        settled = after[7] in (SETTLING, ALL_BUST, BETWEEN)
        expected = list(before[:5])
        if after[7] == BETWEEN:
            expected[0] = after[0]  # the round's end clears every bet
        if not any(before[1]) and len([c for c in after[1] if c]) == 2 and \
                after[3] in (HAND_LIVE, HAND_TWO_CARD_21, HAND_BLACKJACK):
            expected[1], expected[3] = after[1], after[3]  # the node picked its cards up
        if before[1:3] == after[1:3] and before[3] in (HAND_LIVE, HAND_TWO_CARD_21) and \
                after[3] in (HAND_21, HAND_BLACKJACK):
            expected[3] = after[3]  # a hand of 21 is finished at its turn without a key
        if tuple(expected) != after[:5] or (not settled and before[5] != after[5]):
            self.soak.fail_now(f"{self.v.name}: keys typed into a message acted on the table: "
                               f"bet, hand, status, split, bank {before[:6]} became {after[:6]}")

    def step_help_opening(self):
        if HELP_MORE in self.v.node.text():
            self.state = "help open"
            self.soak.stats["help kept open across a deadline"] += 1
        elif self.now() > self.wait_until:
            self.give_up()

    def step_help_open(self):
        self.kept()
        if self.over():
            self.state = "help closing"
            self.wait_until = self.now()
            self.presses = 0

    def step_help_closing(self):
        if HELP_MORE not in self.v.node.text():
            self.kept()
            self.finish()
        elif self.now() >= self.wait_until:
            self.presses += 1
            if self.presses > 12:
                self.soak.fail_now(f"{self.v.name}: the help did not close")
            self.v.type(" ")
            self.wait_until = self.now() + 1

    def finish(self):
        if self.holding:
            self.v.seen = self.v.mark()  # what it did not answer meanwhile stays so
        self.holding = False
        self.state = "done"
        self.v.move = None

    def step_done(self):
        pass
