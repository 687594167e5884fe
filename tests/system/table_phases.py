"""The table's phase codes (FUNC of the table record) and the time the
table gives each phase, for the drivers that check the table keeps going.

The timers are store/heartbeat.cpp's impulse_time for a command wait of W
seconds (the phase after each code gets that code's time), the deal's W
for the pick-up and 20 seconds for every card drawn in the turns. A phase
may run one beat past its timer: the step that ends it runs at a beat.
"""

BETWEEN, BETTING, DEALING, PICKING_UP, INSURING, TURNS, DEALER, SETTLING = range(8)
ALL_BUST, NO_BETS = 8, 99

NAMES = {BETWEEN: "between rounds", BETTING: "betting", DEALING: "deal",
         PICKING_UP: "pick-up", INSURING: "insurance", TURNS: "turns", DEALER: "dealer",
         SETTLING: "settlement", ALL_BUST: "all bust", NO_BETS: "no bets"}

COMMAND_WAIT = 5  # the nodes' command wait without a /W switch
SECONDS_AFTER_CARD = 20


def timer(phase, seats=1, cards=0, wait=COMMAND_WAIT):
    """Game seconds the table gives `phase`: the turns get their time for
    each of the `seats` dealt in, and more for each of the `cards` drawn."""
    return {BETWEEN: wait, BETTING: 25, DEALING: wait, PICKING_UP: 3 * wait,
            INSURING: 3 * wait + 15,
            TURNS: (3 * wait + 15) * max(seats, 1) + SECONDS_AFTER_CARD * cards,
            DEALER: 3 * wait, SETTLING: wait}.get(phase, 5)


def on_clock(stamp, now):
    """A time stamp of the table record on the scale of the game clock
    `now`, which counts on past midnight where the stamps start again."""
    return stamp + 86400 if stamp < now - 43200 else stamp


def longest_beat(seats):
    """Game seconds between two beats of one node at its longest: the beat
    of `seats` seated (two at least) and the stagger of the fifth seat."""
    return max(seats, 2) + 4


class Phase:
    """One phase of the table as a driver saw it: the table records read
    while it lasted, with the times (on the game clock) it began and ended
    and each seat's offer or turn ended."""

    def __init__(self, table, now, round_number=None):
        self.func = table.func
        self.round = round_number
        self.start = now
        self.end = None
        self.first = self.last = table
        self.deadline = on_clock(table.deadline, now)
        # seat -> (game time its offer or turn was seen over, the deadline then)
        self.over = {}
        self.turns = {}   # seat -> (game time its turn was first seen, TOPCARD then)
        self.beat = longest_beat(sum(1 for player in table.chairs if player))
        self.see(table, now)

    def see(self, table, now):
        for seat in range(1, 6):
            was, now_is = self.last.actions[seat - 1], table.actions[seat - 1]
            if (self.func == INSURING and was and not now_is) or \
                    (self.func == TURNS and was == 2 and now_is != 2):
                self.over.setdefault(seat, (now, self.deadline))
            if self.func == TURNS and now_is == 2:
                self.turns.setdefault(seat, (now, table.topcard))
        self.last = table
        self.deadline = on_clock(table.deadline, now)

    def close(self, now):
        """The phase is over: a seat still asked was asked until now."""
        self.end = now
        for seat in range(1, 6):
            action = self.last.actions[seat - 1]
            if (self.func == INSURING and action) or (self.func == TURNS and action == 2):
                self.over.setdefault(seat, (now, self.deadline))

    def overruns(self, next_phase):
        """How the phase, once over, outlasted its time, or a seat its turn
        (the cards drawn until `next_phase` began each give more time)."""
        faults = []
        if self.end - self.start > self.bound(next_phase):
            faults.append(f"the {NAMES.get(self.func, self.func)} lasted "
                          f"{self.end - self.start:.0f} game seconds, more than its "
                          f"{self.bound(next_phase)}")
        after = next_phase.first if next_phase else self.last
        for seat, (start, topcard) in self.turns.items():
            end = self.over.get(seat, (self.end,))[0]
            cards = max(0, after.topcard - topcard)
            allowed = timer(INSURING) + SECONDS_AFTER_CARD * cards + self.beat
            if end - start > allowed:
                faults.append(f"seat {seat}'s turn lasted {end - start:.0f} game seconds, more "
                              f"than its {allowed}")
        return faults

    def seats_dealt(self):
        return sum(1 for s in range(5) if self.first.data[2 * s])

    def bound(self, next_phase):
        cards = 0
        if self.func == TURNS:
            after = next_phase.first if next_phase else self.last
            cards = max(0, after.topcard - self.first.topcard)
        return timer(self.func, self.seats_dealt(), cards) + self.beat

    def effective_deadline(self):
        """The deadline a caller can see for this phase: the record's, or the
        phase's own timer where the record keeps an earlier phase's."""
        return min(self.deadline, self.start + timer(self.func, self.seats_dealt()))

    def __repr__(self):
        took = f"{self.end - self.start:.1f} s" if self.end is not None else "running"
        return f"{NAMES.get(self.func, self.func)}: {took}"
