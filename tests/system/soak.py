"""A long multi-node soak: scripted callers play round after round at two
tables on the accelerated clock (table 1 full; the second table's callers
come once it is, find the list of tables and open table 2) while a chaos
loop at each table kills a random node with SIGKILL every few rounds (and
now and then lets a caller leave) and starts a replacement caller, who
chooses the table it came from (and plays wherever it is seated), and the
sysop runs TOLVUTIL now and then. In about every other round one caller does
something unexpected in a phase drawn at random (leaves, drops carrier, goes
idle, types a message or reads the help across the phase's deadline, types
stray and lower-case keys: soak_moves.py, which names what each must keep).
The run stops with a message at the first broken invariant:

- Dead seats. Every beat of a node frees the seats of dead nodes and then
  writes the time left of the phase ("Time left"), so each "Time left" a
  live node sends marks a beat that has run its check of the seats. After
  a kill (the process reaped, every live node's output read), the first
  such mark of a live node may belong to a beat that checked the seats
  before the death; the second cannot. So once any live node at the same
  table has sent two marks after the kill, the killed player must be out
  of the table record (read after those marks arrived). A node sitting in
  the bet entry sends no marks, and is not counted until it does. Also: a
  live caller's seat is never freed (a node whose seat goes must end by
  itself within 10 s: an empty bank ends a node before its last screen
  reaches the driver).
- Every check below holds at each table on its own.
- Cards. Between reshuffles the table keeps its shoe (four whole decks) and
  TOPCARD never goes back. The deal takes SHOE[TOPCARD...] in deal order
  (each seat's first card, the hole card, each seat's second, the up card).
  The dealer's cards past the second are the last cards taken before the
  settlement, and the dealer stops at 17 (nothing drawn when every hand is
  bust). Each round's hands (the dealer's, and each dealt-in player's both
  hands as the player record holds them once the turns are over) are exactly
  the cards SHOE[TOPCARD at the betting .. TOPCARD at the round's end - 1];
  in a round where a node was killed or left mid-round (its hand is unknown,
  and a card it drew may never reach its record) they are a part of those
  cards.
- Phases. The table's phase, read at every pass of the driver, only moves
  forward through a round (betting, deal, pick-up, insurance, turns,
  dealer, settlement or its short cuts 8 and 99, then between rounds) and
  a new round starts with betting; no phase comes back within a round.
  Phases that last one step (the deal, the dealer's hand) may pass unseen.
  Together with the card checks this shows the deal and the dealer's hand
  happen once a round, and the bank checks show each seat is paid once.
- Banks. A ledger per player, checked against the player record at every
  bet prompt: the bank of the last prompt, minus the stake, a double's or a
  split's second stake and the insurance premium, plus the surrender refund
  or the settlement the hands (player record) and the dealer's hand (table
  record) give. At the offers the screen's bank must be the bank after the
  stake; the screen's bank at the first turn prompt tells whether an
  insurance typed late was taken. Where a key was typed within a moment of
  its deadline and the screens cannot tell, both outcomes are accepted
  (counted as "late keys"). A round whose deal or settlement the driver
  did not see is not checked; the ledger starts again from the record
  (counted as "banks not checked"). The bank a killed node left is taken as it is. At every
  sign-in the bank is the one left behind, plus the daily allowance when
  the date moved on (a bank below 0 counts as 0, below 1000 gets 100). At
  every normal end (leaving, an empty bank, hanging up) the bank and the
  minutes played today (TIMEON) both grow by the same number of minutes,
  which must lie within the game minutes the visit can have lasted (for an
  empty bank, whose end the driver may see late, only the most). A caller
  who leaves or drops carrier mid-round ends with at least the bank of its
  last bet prompt less what the round can have taken (stake, a double's or
  a split's second stake, the premium).
- Time. Every phase ends within its time plus one beat, and every seat's
  turn within its own (table_phases.py), on the game clock.
- tolvcheck finds the game directory sound at the end.

    TOLV_BIN=build/tolvane TOLV_UTIL=build/tolvutil TOLV_OVR=build/TOLVANE.OVR \\
    TOLV_CHECK=build/check/tolvcheck /usr/bin/python3 tests/system/soak.py [--rounds N] ...
"""

import argparse
import collections
import os
import random
import signal
import subprocess
import sys
import time

import game_records
import soak_moves
import test_rounds
from table_phases import (ALL_BUST, BETTING, DEALER, DEALING, INSURING, NO_BETS, PICKING_UP,
                          SETTLING, TURNS, Phase)
from test_table import TEXTS, Caller, Clock
from tolv_harness import TOLVUTIL, GameDir, Node, ScreenHistory

TOLVCHECK = os.environ.get("TOLV_CHECK", "tolvcheck")

BEAT = b"Time left "  # written at every beat, after the seats were checked
PRESS_KEY = "Press any key to continue"
ENROL, ALIAS, JOIN, BROKE, FLOOR, SORRY = (
    TEXTS["ansi"][k] for k in ("enrol", "alias", "join", "broke", "floor", "sorry"))
BET, OFFERS, INSURANCE, TURN, DOUBLE, SPLIT = (
    getattr(test_rounds, k) for k in ("BET", "OFFERS", "INSURANCE", "TURN", "DOUBLE", "SPLIT"))

NAMES = ["Al Ames", "Bob Baker", "Cy Cole", "Di Dee", "Ed Eng"]
SECOND_NAMES = ["Flo Fay", "Gus Gray", "Hal Hill", "Ida Ives", "Jo Jett"]
BANK_ROW, BANK_COLUMN, BANK_WIDTH = 19, 9, 15
MOST_MINUTES = 1_000_000  # the BBS's time for a caller: never reached
RETURNING_BANK = 20  # a caller who left with less gives his place to a newcomer


def screen_bank(node):
    """The bank an ANSI node's table screen shows, or None."""
    row = node.row(BANK_ROW)[BANK_COLUMN - 1:BANK_COLUMN - 1 + BANK_WIDTH]
    try:
        return int(row.strip().replace(",", ""))
    except ValueError:
        return None


# The phases that may follow each phase within a round (some pass unseen);
# betting starts the next round.
LATER = {BETTING: {2, 3, 4, 5, 6, 7, 8, 99, 0}, DEALING: {3, 4, 5, 6, 7, 8, 99, 0},
         PICKING_UP: {4, 5, 6, 7, 8, 99, 0}, INSURING: {5, 6, 7, 8, 99, 0},
         TURNS: {6, 7, 8, 0}, DEALER: {7, 8, 0}, SETTLING: {0}, ALL_BUST: {0}, NO_BETS: {0},
         0: {2, 3, 4}}  # from between rounds: betting (and the deal) unseen
ROUND_ENDS = {0, SETTLING, ALL_BUST, NO_BETS}
KILL_PHASES = [BETTING, PICKING_UP, INSURING, TURNS, DEALER, SETTLING, 0]
MOVE_CHANCE = 0.5  # a round in which one caller does something unexpected
ENDS = {"leave": "leaves", "empty bank": "empty banks", "drop": "carriers dropped",
        "lower x": "leaves by a lower-case x", "turned away": "callers turned away"}


class SoakFailure(AssertionError):
    pass


def fail(message):
    raise SoakFailure(message)


# Cards: value by remainder mod 13 (1 an ace, 10, 11, 12 and 0 count ten).
def totals(hand):
    """(hard, soft) as the game totals a hand; a soft 21 is (21, 0)."""
    cards = [c for c in hand if c]
    hard = sum(10 if c % 13 in (0, 10, 11, 12) else c % 13 for c in cards)
    soft = hard + 10 if any(c % 13 == 1 for c in cards) and hard + 10 <= 21 else 0
    return (21, 0) if soft == 21 else (hard, soft)


def best(hand):
    hard, soft = totals(hand)
    return soft or hard


def premium(bet):
    return round(bet / 2)  # halves to the even neighbour, as the game rounds


def hand_return(hand_best, dealer_best, stake):
    if hand_best > 21:
        return 0
    if dealer_best < hand_best or dealer_best > 21:
        return 2 * stake
    return stake if dealer_best == hand_best else 0


def winnings(player, bet, insurance_won, dealer_blackjack, dealer_best):
    """What the settlement adds to the bank, from the player's record."""
    won = round(bet * 1.5) if insurance_won else 0
    stake = 2 * bet if player.status == 5 else bet
    if player.status == 4:
        won += stake if dealer_blackjack else stake * 5 // 2
    else:
        won += hand_return(best(player.cards), dealer_best, stake)
    if player.cards2[0]:
        won += hand_return(best(player.cards2), dealer_best, bet)
    return won


def allowance(bank):
    bank = max(bank, 0)
    return bank + 100 if bank < 1000 else bank


class Round:
    """One round of the table as the driver saw it in the table record."""

    def __init__(self, number, first):
        self.number = number
        self.shoe = first.shoe
        self.start = first.topcard if first.func in (BETTING, DEALING) else None
        self.end = None        # TOPCARD once the dealer has played
        self.deal = None       # the first record seen after the deal
        self.dealer = None     # the dealer's whole hand, once played
        self.ending = None     # the phase that closed the round: 7, 8 or 99
        self.deadlines = {}    # phase -> its deadline, as first seen
        self.hands = None      # seat -> the player record once the turns are over
        self.phases = {}       # phase -> its Phase (table_phases.py), as first seen
        self.moves = []        # what the callers did unexpectedly (soak_moves.py)
        self.killed = False
        self.func = first.func
        self.topcard = first.topcard

    def dealt_seats(self):
        return [s for s in range(1, 6) if self.deal.data[2 * s - 2]]

    def see(self, t):
        if t.shoe != self.shoe:
            fail(f"round {self.number}: the shoe changed in phase {t.func}")
        if t.topcard < self.topcard:
            fail(f"round {self.number}: TOPCARD went back from {self.topcard} to {t.topcard}")
        if t.func in (BETTING, DEALING) and self.start is not None and t.topcard != self.start:
            fail(f"round {self.number}: a card left the shoe before the deal (TOPCARD {self.start} "
                 f"-> {t.topcard} in phase {t.func})")
        self.topcard, self.func = t.topcard, t.func
        self.deadlines.setdefault(t.func, t.deadline)
        if self.deal is None and t.func not in (BETTING, DEALING, 0):
            self.deal = t
            self.check_deal()
        if t.func in (SETTLING, ALL_BUST):
            if self.dealer is None:
                self.dealer = [c for c in t.cards if c]
                self.check_dealer(t)
            elif [c for c in t.cards if c] != self.dealer:
                fail(f"round {self.number}: the dealer's hand changed after it was played")
        if t.func in (SETTLING, ALL_BUST, NO_BETS):
            self.ending = t.func
        if t.func in (SETTLING, ALL_BUST, NO_BETS, 0):
            self.end = t.topcard

    def check_deal(self):
        d = self.deal
        seats = self.dealt_seats()
        dealt = ([d.data[2 * s - 2] for s in seats] + [d.cards[0]] +
                 [d.data[2 * s - 1] for s in seats] + [d.cards[1]])
        if 0 in dealt:
            fail(f"round {self.number}: a dealt card is missing: {d.data} {d.cards[:2]}")
        if self.start is not None:
            taken = list(self.shoe[self.start - 1:self.start - 1 + len(dealt)])
            if dealt != taken:
                fail(f"round {self.number}: the deal {dealt} is not the shoe's next cards "
                     f"{taken} from {self.start}")
        if (d.blackjack == 4) != (totals(d.cards[:2]) == (21, 0)):
            fail(f"round {self.number}: dealer blackjack marked {d.blackjack} for {d.cards[:2]}")

    def check_dealer(self, t):
        hand, first = self.dealer, self.deal
        if first is None or hand[:2] != first.cards[:2]:
            fail(f"round {self.number}: the dealer's hand {hand} is not the one dealt")
        drawn = hand[2:]
        if drawn:
            if t.func == ALL_BUST:
                fail(f"round {self.number}: the dealer drew {drawn} with every hand bust")
            if best(hand[:-1]) >= 17 or (best(hand) < 17 and len(hand) < 10):
                fail(f"round {self.number}: the dealer's hand {hand} breaks the 17 rule")
            last = list(self.shoe[t.topcard - 1 - len(drawn):t.topcard - 1])
            if drawn != last:
                fail(f"round {self.number}: the dealer drew {drawn}, not the shoe's last "
                     f"cards taken {last}")

    def check_cards(self, stats):
        """Every card of the round's hands came from its own place in the shoe."""
        if self.deal is None or self.start is None or self.end is None or self.dealer is None:
            stats["rounds whose cards were not all seen"] += 1
            return
        taken = collections.Counter(self.shoe[self.start - 1:self.end - 1])
        held = collections.Counter(self.dealer)
        seats = self.dealt_seats()
        for s in seats:
            if s in (self.hands or {}):
                p = self.hands[s]
                held.update(c for c in p.cards + p.cards2 if c)
        whole = not self.killed and all(s in (self.hands or {}) for s in seats)
        if (held != taken) if whole else (held - taken):
            fail(f"round {self.number}: the hands hold {sorted(held.elements())}, the shoe gave "
                 f"{sorted(taken.elements())} (positions {self.start}..{self.end - 1}); "
                 f"moves {self.moves}")
        stats["rounds whose cards matched the shoe exactly" if whole else
              "rounds whose cards were within the shoe's (a node killed, or a hand unseen)"] += 1


class Stake:
    """What one caller did in one round, for the ledger."""

    def __init__(self, round_, seat, bet, bank):
        self.round, self.seat, self.bet, self.bank = round_, seat, bet, bank
        self.insured = [False]      # the outcomes the screens and keys allow
        self.surrendered = [False]
        self.turn_bank = None       # the screen's bank at the first turn prompt
        self.saw_turn = False
        self.account = "not dealt in"


class Visit:
    """One caller's node, from its start to its end."""

    def __init__(self, soak, name, alias, at):
        self.soak = soak
        self.at = at            # the TableSoak of the table it sits at, or is to sit at
        self.name = name.upper()
        self.alias = alias
        self.before = soak.player(self.name)
        self.spawned = soak.clock.now()
        self.caller = Caller(soak.game, soak.clock, name, "ansi", minutes=MOST_MINUTES)
        self.node = self.caller.node
        # One loop drives every node: pexpect's pause before each send would
        # hold all the others' screens unread.
        self.node.line.child.delaybeforesend = None
        self.state = "opening"
        self.seen = 0
        self.number = None
        self.seated_at = None
        self.banks = None       # the banks the ledger allows
        self.timeon = None
        self.stake = None       # the round it bet in last
        self.leaving = None     # why it is about to end on its own
        self.left_at = None
        self.asked_at = None    # when an offer or a turn prompt was first seen
        self.done = False       # no more bets: the run is ending
        self.lost_at = None     # when its seat was first seen gone
        self.move = None        # the unexpected thing it is to do (soak_moves.py)
        self.floor = None       # the least bank a visit that left mid-round may end with

    def find(self, text, start=None):
        """Where `text` appeared on the caller's screen at or after `start`
        (by default since the last prompt), or -1."""
        return self.node.history.find(text, self.seen if start is None else start)

    def mark(self):
        return self.node.history.mark()

    def take(self, text):
        """True when `text` came since the last prompt; reads past it."""
        at = self.find(text)
        if at < 0:
            return False
        self.seen = ScreenHistory.after(at, text)
        return True

    def type(self, keys):
        self.node.type(keys)

    def screen_bank(self):
        return screen_bank(self.node)

    def record(self):
        return game_records.players(self.soak.game)[self.name]


class UtilityRun:
    """TOLVUTIL on the sysop's console: a new alias and face for a player."""

    def __init__(self, soak, name, alias, face):
        self.node = Node(soak.game, program=TOLVUTIL)
        self.name, self.alias = name, alias
        self.steps = [("Select a Function", "1"),
                      ("Enter Players name exactly", name + "\r"),
                      ("Enter New Gambler alias name.", alias + "\r"),
                      ("Enter New Face number.", f"{face}\r")]
        self.started = time.time()

    def step(self):
        """True once the run has ended well."""
        self.node.pump(0)
        if self.steps and self.steps[0][0] in self.node.text():
            self.node.type(self.steps.pop(0)[1])
        if time.time() - self.started > 60:
            fail(f"TOLVUTIL did not finish:\n{self.node.text()}")
        if self.steps or self.node.line.child.isalive():
            return False
        code = self.node.wait_exit()
        if code != 0:
            fail(f"TOLVUTIL ended with {code}: {self.node.console()!r}")
        return True


class TableSoak:
    """One table of the run: its rounds as the driver saw them, its phases,
    the kills planned there and the seat of a node killed there."""

    def __init__(self, soak, number, callers):
        self.soak = soak
        self.number = number
        self.callers = callers  # how many visits the run keeps at this table
        self.rounds = []
        self.table = None
        self.dead = None        # the killed player whose seat must go
        self.kill_plan = None   # (round number, phase)
        self.next_chaos = 3 + number - 1  # the tables' kills fall in different rounds
        self.round_started = time.time()
        self.phase = None       # the phase the table is in, timed (table_phases.py)
        self.reopening = False  # the table's record went with its last caller
        self.read_at = None     # game time of the last read of the table
        self.kinds_due = []     # the kinds of unexpected move still to come this time round

    # What the unexpected moves (soak_moves.py) read of the run.

    @property
    def stats(self):
        return self.soak.stats

    @property
    def clock(self):
        return self.soak.clock

    @property
    def game(self):
        return self.soak.game

    def fail_now(self, message):
        fail(f"table {self.number}: {message}")

    # The table, read at every pass.

    def read_table(self):
        if not os.path.exists(self.game.data_path("Jack1.dat")):
            return None
        return game_records.table(self.game, self.number)

    def follow_table(self):
        t = self.read_table()
        self.table = t
        if self.ended_rounds():
            return  # its callers bet no more: the rounds left are not checked
        # A table in play always has a shoe: one without is new, maybe made
        # again since the last read.
        if t is None or (t.func == 0 and not any(t.shoe)):
            if self.phase is not None:
                # The table went with its last caller, maybe mid-round; the
                # next caller opens it again with a new shoe.
                self.phase = None
                if self.rounds:
                    self.rounds[-1].killed = True
                    self.reopening = True
            return
        self.time_phases(t)
        r = self.rounds[-1] if self.rounds else None
        if r is None:
            if t.func == BETTING:
                self.start_round(t)
                self.attach_phase(self.rounds[-1])
            return
        if self.reopening:
            if t.func == BETTING:  # its shoe comes with the first betting
                self.start_round(t)
        elif t.func == BETTING == r.func and t.topcard != r.topcard and \
                t.deadline != r.deadlines.get(BETTING):
            # A round nobody bet in passes within one step of a node (the
            # phases with nobody to act end at once): a new betting, cards
            # taken since the last.
            self.stats["rounds nobody bet in, passed unseen"] += 1
            self.start_round(t)
        elif t.func == r.func:
            r.see(t)
        elif t.func == BETTING or (r.func == 0 and t.func in LATER[0]):
            # The last phases of a round can pass within a moment (every
            # seat done at once, the pause between rounds a few game
            # seconds): a betting whose record has the dealer's hand cleared
            # follows a round that ended unseen; with the hand still there
            # the phase came back.
            if r.func not in ROUND_ENDS:
                if r.func in (BETTING, DEALING) or any(t.cards):
                    self.fail_now(f"round {r.number}: phase {r.func} went back to {t.func} "
                                  f"(TOPCARD {r.topcard} -> {t.topcard})")
                self.stats["round ends passed unseen"] += 1
            self.start_round(t)
        elif t.func not in LATER.get(r.func, ()):
            self.fail_now(f"round {r.number}: phase {r.func} went to {t.func}")
        else:
            r.see(t)
            if r.deal is not None and r.hands is None and t.func in (6, 7, 8, 99, 0):
                self.take_hands(r, t)
        self.attach_phase(self.rounds[-1])

    def time_phases(self, t):
        """Every phase ends within its time plus a beat, and every seat's
        turn within its own (table_phases.py)."""
        now = self.clock.now()
        # The phase ended after the last read that still saw it: a driver
        # slowed by a loaded machine must not make a phase look longer.
        still_seen, self.read_at = self.read_at, now
        last = self.phase
        if last is not None and last.func == t.func:
            last.see(t, now)
            return
        self.phase = Phase(t, now)
        if last is not None:
            last.close(still_seen)
            faults = last.overruns(self.phase, self.soak.margin)
            if faults and self.rounds:
                r = self.rounds[-1]
                self.fail_now(f"round {r.number}: " + "; ".join(faults) + f"; moves {r.moves}")
        self.stats["phases timed"] += 1

    def attach_phase(self, r):
        r.phases.setdefault(self.phase.func, self.phase)

    def take_hands(self, r, t):
        """The dealt-in players' hands, final once the turns are over (a seat
        freed since the deal is left out)."""
        by_number = {p.number: p for p in game_records.players(self.game).values()}
        r.hands = {s: by_number[r.deal.chairs[s - 1]] for s in r.dealt_seats()
                   if t.chairs[s - 1] == r.deal.chairs[s - 1] and r.deal.chairs[s - 1] in by_number}

    def start_round(self, t):
        last = self.rounds[-1] if self.rounds else None
        if last is None or t.shoe != last.shoe:
            if sorted(t.shoe) != sorted(list(range(1, 53)) * 4):
                self.fail_now(f"a new shoe is not four whole decks: {list(t.shoe)}")
            if t.func == BETTING and t.topcard != 1:
                self.fail_now(f"a new shoe starts at {t.topcard}")
        if last is not None and t.func != BETTING:
            self.stats["rounds whose betting was not seen"] += 1
        r = Round(len(self.rounds) + 1, t)
        self.reopening = False
        self.round_started = time.time()
        if last is not None:
            last.check_cards(self.stats)
        self.rounds.append(r)
        self.stats[f"rounds at table {self.number}"] = r.number - 1
        self.plan_round(r)
        r.see(t)

    def ended_rounds(self):
        return bool(self.rounds) and self.rounds[-1].number > self.soak.rounds_wanted

    def plan_round(self, r):
        """The chaos and the leaving callers of round `r`."""
        if r.number % 10 == 0:
            self.soak.progress(self, r.number)
        if self.ended_rounds():
            return
        if r.number >= self.next_chaos and self.dead is None:
            self.kill_plan = (r.number, self.soak.rng.choice(KILL_PHASES))
            self.next_chaos = r.number + self.soak.rng.randint(2, 4)
        rng = self.soak.rng
        if rng.random() < 0.12:
            playing = [v for v in self.playing() if not v.leaving]
            if playing:
                rng.choice(playing).leaving = "leave"
        if rng.random() < MOVE_CHANCE:
            playing = [v for v in self.playing() if not v.leaving and v.move is None]
            if playing:
                # Every kind in turn, in an order drawn afresh each time round.
                if not self.kinds_due:
                    self.kinds_due = rng.sample(soak_moves.KINDS, len(soak_moves.KINDS))
                v = rng.choice(playing)
                v.move = soak_moves.CallerMove(self, v, self.kinds_due.pop(),
                                               rng.choice(soak_moves.PHASES), r)

    def playing(self):
        return [v for v in self.soak.visits if v.state == "playing" and v.at is self]

    def left_mid_round(self, v, why):
        """`v` leaves now, whatever the round has taken from its bank: at
        most the stake, a double's or a split's and the premium."""
        v.leaving, v.left_at = why, self.clock.now()
        self.rounds[-1].killed = True  # its hand may not be all in its record
        if v.stake is not None:
            s, v.stake = v.stake, None
            v.floor = s.bank - 2 * s.bet - premium(s.bet)
            v.banks = None
            self.stats["banks bounded only (left mid-round)"] += 1

    # Kills.

    def kill(self, v):
        v.node.line.child.kill(signal.SIGKILL)
        code = v.node.wait_exit(timeout=30)
        if code != -signal.SIGKILL:
            self.fail_now(f"{v.name}'s node ended with {code} when killed")
        self.soak.visits.remove(v)
        self.rounds[-1].killed = True  # the last round's hands were taken before
        for u in self.soak.visits:  # what they sent before the death
            while True:
                length = len(u.node.raw)
                if not u.node.pump(0.01) or len(u.node.raw) == length:
                    break
        marks = {u: len(u.node.raw) for u in self.playing()}
        self.dead = (v, marks, time.time(), self.clock.now())
        self.stats["kills"] += 1

    def chaos(self):
        if self.kill_plan and self.dead is None and self.rounds:
            number, phase = self.kill_plan
            r = self.rounds[-1]
            order = [BETTING, DEALING, PICKING_UP, INSURING, NO_BETS, TURNS, DEALER, ALL_BUST,
                     SETTLING, 0]
            if r.number > number or order.index(r.func) >= order.index(phase):
                self.kill_plan = None
                victims = [v for v in self.playing() if not v.leaving]
                if victims and len(victims) > 1:
                    self.kill(self.soak.rng.choice(victims))

    def check_dead_seat(self):
        """The seat of a node killed at this table goes within two beats of
        a live node at the same table."""
        if self.dead is None:
            return
        v, marks, real, game = self.dead
        t = self.read_table()
        if t is None or v.number not in t.chairs:
            beats = max([u.node.raw.count(BEAT, at) for u, at in marks.items()] or [0])
            for key, value in (("most beats of a live node before a dead seat was freed", beats),
                               ("most game seconds before a dead seat was freed",
                                int(self.clock.now() - game))):
                self.stats[key] = max(self.stats[key], value)
            self.dead = None
            self.soak.arrive(v.name.title(), at=self)
            return
        for u, at in marks.items():
            beats = u.node.raw.count(BEAT, at)
            if beats >= 2:
                self.fail_now(f"{v.name}'s node was killed, and its seat is still held after "
                              f"{beats} beats of {u.name}'s node: {t and t.chairs}")
        if time.time() - real > 120:
            self.fail_now(f"{v.name}'s seat is still held two minutes after the kill, and no "
                          f"live node beat twice: {t and t.chairs}")

    def step(self):
        try:
            self.follow_table()
        except SoakFailure as failure:
            raise SoakFailure(f"table {self.number}: {failure}") from None
        self.chaos()
        self.check_dead_seat()
        if (self.rounds and self.rounds[-1].number > self.soak.rounds_wanted + 3 and
                any(not v.done for v in self.playing())):
            self.fail_now("the run did not end: " + ", ".join(
                f"{v.name} {v.state}" for v in self.playing() if not v.done))
        if self.playing() and time.time() - self.round_started > 300:
            self.fail_now("no new round for five minutes")


class Soak:
    def __init__(self, rounds=1000, nodes=5, seed=None, speed=10, origin="20260314120000",
                 report=print, second_table=3):
        self.rounds_wanted = rounds
        self.seed = seed if seed is not None else int(time.time())
        self.rng = random.Random(self.seed)
        self.report = report
        # Every screen drawn whole: the dead-seat check counts the beats of
        # the live nodes by the time left each beat writes, which a node
        # sending only changed cells does not send again.
        self.game = GameDir(Inactivity="0", ScreenDiff="No")
        self.clock = Clock(speed, origin)
        # Game seconds a loaded machine may shift what the driver sees: a key
        # this near its deadline may miss, a phase may be seen to end this late.
        self.margin = max(2.0, speed / 4)
        # Table 1 full, so that the second table's callers find the list of
        # tables and open table 2.
        self.tables = [TableSoak(self, 1, nodes)]
        if second_table:
            self.tables.append(TableSoak(self, 2, second_table))
        self.visits = []
        self.stats = collections.Counter()
        self.next_utility = 5
        self.utility = None
        self.newcomers = 0
        self.started = time.time()
        self.ending_since = None  # when every table had played its rounds

    def progress(self, table, number):
        s = self.stats
        self.report(f"table {table.number} round {number}: {s['kills']} kills, "
                    f"{s['leaves']} left, {s['empty banks']} empty banks, "
                    f"{s['TOLVUTIL runs']} TOLVUTIL runs, {time.time() - self.started:.0f} s")

    def plan_utility(self):
        """The sysop runs TOLVUTIL every few rounds of table 1 on a player
        of any table."""
        first = self.tables[0]
        if not first.rounds or first.ended_rounds() or self.utility is not None:
            return
        number = first.rounds[-1].number
        if number < self.next_utility:
            return
        playing = [v for v in self.visits if v.state == "playing"]
        if playing:
            v = self.rng.choice(playing)
            self.stats["TOLVUTIL runs"] += 1
            self.utility = UtilityRun(self, v.name, f"Soak{number}", self.rng.randint(1, 60))
        self.next_utility = number + self.rng.randint(5, 9)

    # The callers.

    def player(self, name):
        """The record of the player `name`, or None."""
        if not os.path.exists(self.game.data_path("Player.dat")):
            return None
        return game_records.players(self.game).get(name)

    def arrive(self, name, alias=None, at=None):
        v = Visit(self, name, alias, at or self.tables[0])
        self.visits.append(v)
        return v

    def choose_table(self, v):
        """At the list of tables: the visit's own table when it has a free
        seat, else another of the run's tables that has one, else a new
        table (the lowest empty one, which is one of the run's: they are
        never all full). The quiet casino, a race or a table that filled
        meanwhile may seat it elsewhere: it plays wherever it sits."""
        for table in [v.at] + [t for t in self.tables if t is not v.at]:
            t = game_records.table(self.game, table.number)
            if t is not None and 0 in t.chairs:
                v.type(str(table.number % 10))
                break
        else:
            v.type("N")
        self.stats["tables chosen from the list"] += 1

    def seated_at(self, v):
        for table in self.tables:
            if table.table and v.number in table.table.chairs:
                return table
        return None

    def drive(self, v):
        if v.state in ("joining", "sitting") and v.take(SORRY):
            v.leaving = "turned away"  # its table filled before it sat
        elif v.state == "opening":
            if v.take(PRESS_KEY):
                self.signed_in(v)
                v.type("k")
                v.state = "joining"
        elif v.state == "joining":
            if v.take(ENROL):
                v.type("Y")
            elif v.take(ALIAS):
                v.type(v.alias + "\r")
            elif v.take(FLOOR):
                self.choose_table(v)
            elif v.take(JOIN):
                v.type("Y")
                v.state = "sitting"
        elif v.state == "sitting":
            if v.number is None and any(t.table for t in self.tables):
                v.number = game_records.players(self.game)[v.name].number
            at = self.seated_at(v) if v.number is not None else None
            if at is not None:
                if at is not v.at:
                    self.stats["callers seated at another table than they chose"] += 1
                v.at = at
                v.state = "playing"
                v.seated_at = self.clock.now()
                p = v.record()
                if v.before is None and p.money != 100:
                    fail(f"{v.name} enrolled with {p.money}, not 100")
                v.banks, v.timeon = {p.money}, p.timeon
        elif v.state == "playing" and not v.done:
            self.play(v)

    def signed_in(self, v):
        """The sign-in left the bank as the ledger has it, with the allowance
        of a new day."""
        p = self.player(v.name)
        if v.before is None or p is None:
            return
        expected = v.before.money
        if p.stamp > v.before.stamp:
            expected = allowance(expected)
            self.stats["daily allowances"] += 1
            if p.timeon != 0:
                fail(f"{v.name}: a new day's sign-in left {p.timeon} minutes played today")
        if p.money != expected:
            fail(f"{v.name} signed in with {p.money}, the ledger has {expected} "
                 f"(stamp {v.before.stamp} -> {p.stamp})")

    def play(self, v):
        if v.move is not None:
            v.move.step()
        if (v.move is not None and v.move.holding) or v.left_at is not None:
            pass  # it answers nothing meanwhile, nor once it leaves
        elif v.take(BET):
            self.bet_prompt(v)
        elif v.find(OFFERS) >= 0:
            self.offers(v)
        elif v.find(TURN) >= 0:
            self.turn(v)
        if v.left_at is None and v.find(BROKE) >= 0:
            self.emptied(v)
        table = v.at.table
        if table and v.number not in table.chairs and v.left_at is None:
            # The node may have left on its own with its screen still on the
            # way (an empty bank); a node that runs on was robbed of its seat.
            v.lost_at = v.lost_at or time.time()
            if time.time() - v.lost_at > 10:
                fail(f"{v.name} (player {v.number}), whose node runs, lost its seat at table "
                     f"{v.at.number}: {table.chairs} in phase {table.func}; its screen:\n"
                     f"{v.node.text()}\nit sent last: {bytes(v.node.raw[-600:])!r}")

    def bet_prompt(self, v):
        """The bank the last round left, then this round's bet."""
        p = v.record()
        stake, v.stake = v.stake, None
        banks = v.banks if stake is None else self.settled(v, stake)
        if banks is None:
            self.stats["banks not checked (round not seen whole)"] += 1
            banks = {p.money}
        broke = {b for b in banks if b < 1}
        if broke and (p.money not in banks or p.money < 1):
            # The node ends at this prompt and may have credited the visit's
            # minutes already; its end checks the bank.
            v.banks = banks
            self.emptied(v)
            return
        if p.money not in banks:
            fail(f"{v.name}: bank {p.money}, the ledger gives {sorted(banks)} "
                 f"({stake.account if stake else 'no bet'}; table {v.at.number} round "
                 f"{stake.round.number if stake else '-'}, moves "
                 f"{stake.round.moves if stake else '-'})\nits screen:\n{v.node.text()}")
        self.stats["banks checked"] += 1
        v.banks, v.timeon = {p.money}, p.timeon
        if v.at.ended_rounds():
            v.done = True
            return
        # The round the stake belongs to is the one of the record read now:
        # the table may have moved into a new betting since this pass
        # followed it.
        v.at.follow_table()
        if v.at.table is None or v.at.table.func != BETTING:
            self.stats["bet prompts read after the betting"] += 1
            return
        if v.leaving:
            v.type("X")
            v.left_at = self.clock.now()
            return
        bet = min(self.rng.randint(1, 12), p.money)
        v.stake = Stake(v.at.rounds[-1], v.at.table.chairs.index(v.number) + 1, bet, p.money)
        v.type(self.spelt(v, f"{bet}\r"))

    def answered_in_time(self, s, phase):
        """Whether a key typed now reaches the node before its deadline: True,
        False, or None when too near to tell."""
        deadline = s.round.deadlines.get(phase)
        if deadline is None:
            return None
        now = self.clock.now() % 86400
        if deadline < now - 43200:
            deadline += 86400  # set after midnight
        if now < deadline - self.margin:
            return True
        return False if now > deadline + self.margin else None

    def prompt_drawn(self, v, text, extras):
        """The prompt at `text` once drawn whole: its position and the extra
        choices shown, or None while it may still be coming."""
        at = v.find(text)
        if v.asked_at is None:
            v.asked_at = time.time()
        screen = v.node.text()
        shown = {e for e in extras if e in screen}
        if shown != set(extras) and time.time() - v.asked_at < 0.1:
            return None
        v.asked_at = None
        v.seen = ScreenHistory.after(at, text)
        return shown

    def offers(self, v):
        shown = self.prompt_drawn(v, OFFERS, [INSURANCE])
        if shown is None:
            return
        s = v.stake
        if s is None:
            fail(f"{v.name} was offered insurance and surrender in a round it did not bet in")
        bank = v.screen_bank()
        if bank != s.bank - s.bet:
            fail(f"{v.name}: the screen shows a bank of {bank} at the offers, not "
                 f"{s.bank} - {s.bet}")
        roll = self.rng.random()
        key = "I" if INSURANCE in shown and roll < 0.4 else "S" if roll > 0.92 else "G"
        in_time = self.answered_in_time(s, INSURING)
        if key != "G":
            outcome = [True] if in_time else [False] if in_time is False else [True, False]
            if key == "I":
                s.insured = outcome
            else:
                s.surrendered = outcome
        v.type(self.spelt(v, key))

    def turn(self, v):
        shown = self.prompt_drawn(v, TURN, [DOUBLE, SPLIT])
        if shown is None:
            return
        s = v.stake
        if s is None:
            fail(f"{v.name} was given a turn in a round it did not bet in")
        if not s.saw_turn:
            s.saw_turn = True
            s.turn_bank = v.screen_bank()
        p = v.record()
        total = best(p.cards2 if p.split == 1 else p.cards)
        roll = self.rng.random()
        if SPLIT in shown and roll < 0.6:
            key = "P"
        elif DOUBLE in shown and roll < 0.5:
            key = "D"
        else:
            key = "H" if total < 12 or (total < 17 and roll < 0.5) else "S"
        v.type(self.spelt(v, key))

    def spelt(self, v, keys):
        return v.move.spell(keys) if v.move is not None else keys

    def settled(self, v, s):
        """The banks the round can have left `v` with, or None when the
        driver did not see enough of it."""
        r, bet = s.round, s.bet
        dealt = r.deal is not None and r.deal.data[2 * s.seat - 2] != 0
        if r.deal is None or (dealt and (r.ending is None or s.seat not in (r.hands or {}))):
            return None
        if dealt and r.deal.chairs[s.seat - 1] != v.number:
            fail(f"round {r.number}: seat {s.seat} dealt in for {r.deal.chairs[s.seat - 1]}, "
                 f"{v.name} ({v.number}) bet there")
        if not dealt:
            outcomes = {s.bank}
        else:
            if s.turn_bank is not None and s.insured == [True, False]:
                s.insured = [s.turn_bank == s.bank - bet - premium(bet)]
            if s.saw_turn and s.surrendered == [True, False]:
                s.surrendered = [False]
            if len(s.insured) > 1 or len(s.surrendered) > 1:
                self.stats["late keys (either outcome taken)"] += 1
            p = r.hands[s.seat]
            dealer_blackjack = r.deal.blackjack == 4
            outlay = bet * (1 + (p.status == 5) + (p.cards2[0] != 0))
            outcomes = set()
            for insured in s.insured:
                for surrendered in s.surrendered:
                    bank = s.bank - outlay - (premium(bet) if insured else 0)
                    if surrendered:
                        bank += bet // 2
                    elif r.ending == SETTLING:
                        bank += winnings(p, bet, insured and dealer_blackjack, dealer_blackjack,
                                         best(r.dealer))
                    outcomes.add(bank)
            s.account = (f"round {r.number}, seat {s.seat}: bank {s.bank}, bet {bet}, hand "
                         f"{p.cards} {p.cards2} status {p.status}, insured {s.insured}, "
                         f"surrendered {s.surrendered}, dealer {r.dealer}, ended in {r.ending}")
        return outcomes

    # Ends.

    def ended(self, v):
        """A node that ended by itself: gone with the minutes of its visit."""
        code = v.node.wait_exit()
        if code == 0 and not v.leaving and v.find(BROKE) >= 0:
            self.emptied(v)
        if code != 0 or not v.leaving:
            fail(f"{v.name}'s node ended ({code}) unasked: {v.node.console()!r}\n{v.node.text()}")
        self.visits.remove(v)
        self.stats[ENDS[v.leaving]] += 1
        if v.leaving == "turned away":
            self.arrive(v.name.title(), v.alias, at=v.at)
            return
        self.check_minutes(v)
        p = v.record()
        if v.at.ended_rounds():
            return
        if p.money >= RETURNING_BANK:
            self.arrive(v.name.title(), at=v.at)
        else:
            self.newcomers += 1
            self.arrive(f"Newcomer Number{self.newcomers}", f"New{self.newcomers}", at=v.at)

    def emptied(self, v):
        """An empty bank ends the node at its bet prompt, maybe before the
        driver has read the prompt: the last round must have emptied it. The
        end may come before the driver sees it, so the visit's minutes are
        only bounded from above."""
        banks = v.banks if v.stake is None else self.settled(v, v.stake)
        v.stake = None
        if banks is not None:
            v.banks = {b for b in banks if b < 1}
            if not v.banks:
                fail(f"{v.name}'s bank was emptied, the ledger gives {sorted(banks)}")
        else:
            self.stats["banks not checked (round not seen whole)"] += 1
            v.banks = None
        v.leaving, v.left_at = "empty bank", v.seated_at

    def check_minutes(self, v):
        """The end credited the visit's minutes to the bank and to TIMEON."""
        p = v.record()
        minutes = (p.timeon - v.timeon) % 65536
        least = max(0, int(v.left_at // 60) - int(v.seated_at // 60))
        most = int(self.clock.now() // 60) - int(v.spawned // 60)
        if v.banks is not None and p.money - minutes not in v.banks:
            fail(f"{v.name}: the bank is {p.money} at the end, the ledger gives "
                 f"{sorted(v.banks)} and {minutes} minutes played")
        if v.floor is not None and p.money - minutes < v.floor:
            fail(f"{v.name} left mid-round with {p.money} and {minutes} minutes played: it "
                 f"lost more than the round took, its bank may not go below {v.floor}")
        if not least <= minutes <= most:
            fail(f"{v.name}: {minutes} minutes credited for a visit of {least} to {most}")
        self.stats["minutes credited"] += minutes

    # The run.

    def step(self):
        for v in list(self.visits):
            if not v.node.pump(0) and v.node.ended:
                self.ended(v)
        for table in self.tables:
            table.step()
        for v in list(self.visits):
            self.drive(v)
        self.plan_utility()
        self.check_ending()
        if self.utility and self.utility.step():
            p = self.player(self.utility.name.upper())
            self.stats["TOLVUTIL aliases kept" if p and p.alias == self.utility.alias else
                       "TOLVUTIL aliases overwritten by the player's node"] += 1
            self.utility = None
        time.sleep(0.005)

    def check_ending(self):
        """Once every table has played its rounds, every caller stops
        within a few of them."""
        if not all(t.ended_rounds() for t in self.tables):
            return
        self.ending_since = self.ending_since or time.time()
        if time.time() - self.ending_since > 120:
            fail("the run did not end: " + ", ".join(
                f"{v.name} {v.state} at table {v.at.number}" for v in self.visits if not v.done) +
                 (f"; TOLVUTIL still runs for {self.utility.name}" if self.utility else "") +
                 "".join(f"; a dead seat at table {t.number}" for t in self.tables if t.dead) +
                 "".join(f"\n{v.name}'s screen:\n{v.node.text()}" for v in self.visits
                         if not v.done)[:3000])

    def finished(self):
        return (all(t.ended_rounds() and t.dead is None for t in self.tables) and
                self.utility is None and all(v.done for v in self.visits))

    def run(self):
        self.report(f"soak: {self.rounds_wanted} rounds at each of {len(self.tables)} tables "
                    f"with {'+'.join(str(t.callers) for t in self.tables)} callers, "
                    f"seed {self.seed}, clock {self.clock.setting}, game directory {self.game.path}")
        try:
            # Table 1's callers first: once it is full, the others find the
            # list of tables and open table 2.
            for table, names in zip(self.tables, (NAMES[:5], SECOND_NAMES)):
                for name in names[:table.callers]:
                    self.arrive(name, name.split()[0], at=table)
                while table is self.tables[0] and len(self.tables) > 1 and any(
                        v.state != "playing" for v in self.visits):
                    self.step()
            while not self.finished():
                self.step()
            for v in list(self.visits):
                v.left_at = self.clock.now()
                v.caller.drop()
                self.visits.remove(v)
                self.check_minutes(v)
            check = subprocess.run([TOLVCHECK, self.game.path], capture_output=True, text=True,
                                   timeout=120)
            if check.returncode != 0:
                fail(f"tolvcheck exit {check.returncode}:\n{check.stdout}{check.stderr}")
        except BaseException:
            for node in [v.node for v in self.visits] + [u.node for u in [self.utility] if u]:
                if node.line.child.isalive():
                    node.line.child.kill(signal.SIGKILL)
            self.report(f"the game directory is kept: {self.game.path}")
            raise
        self.game.remove()
        self.summary()
        return self.stats

    def summary(self):
        self.report(f"soak passed: {self.rounds_wanted} rounds at each table in "
                    f"{time.time() - self.started:.0f} s (seed {self.seed})")
        for key, value in sorted(self.stats.items()):
            self.report(f"  {key}: {value}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=1000, help="rounds at each table")
    parser.add_argument("--nodes", type=int, default=5, choices=range(2, 6),
                        help="callers at table 1")
    parser.add_argument("--second-table", type=int, default=3, choices=range(0, 6),
                        help="callers at table 2 (0: one table); they come once table 1 is full")
    parser.add_argument("--seed", type=int)
    parser.add_argument("--speed", type=int, default=20, help="game seconds per real second")
    parser.add_argument("--origin", default="20260314220000",
                        help="the game clock's start, YYYYMMDDhhmmss")
    args = parser.parse_args()
    try:
        Soak(args.rounds, args.nodes, args.seed, args.speed, args.origin,
             report=lambda line: print(line, flush=True), second_table=args.second_table).run()
    except SoakFailure as failure:
        print(f"SOAK FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
