"""Whole rounds through the real programs: scripted callers on seats 2 and
4 play rounds dealt from known shoes (put into the table record while it
takes bets), and after each round every caller's bank must be the figure
the rules give. The nodes and the accelerated clock are shared by all the
rounds of a test, as callers who stay at the table share them."""

import sys
import time
import unittest

import game_records
from game_records import wait_until
from test_table import CallersAtATable

# Card bytes: 1 an ace, 2..10 their pips, 11..13 jack, queen, king; 13 more
# is the same rank of the next suit.
A, J, Q, K = 1, 11, 12, 13


def suit2(card):
    return card + 13


# What an ANSI caller's screen shows when it is asked something.
BET = "Place your bet,"
BET_RIP = "Your bet ("
OFFERS = "G go on"        # the insurance step: go on, surrender (insurance)
INSURANCE = "I insurance"
TURN = "H hit"            # the turn: hit, stand (double) (split)
DOUBLE = "D double"
SPLIT = "P split"

# RIP sound lines.
FANFARE = "!|1\x1b0000$MUSIC$\r\n"
ALARM = "!|1\x1b0000$ALARM$\r\n"


class RoundTable(CallersAtATable):
    """Callers playing whole rounds, answered as each prompt comes."""

    def pump_all(self):
        for c in self.callers:
            if not c.node.ended:
                c.node.pump(0)

    def wait_text(self, caller, text, timeout=30):
        """Waits until `text` comes to `caller` after what was read before;
        every node is read meanwhile so none blocks on its line."""
        return caller.expect_text(text, timeout, pump=self.pump_all)

    def answer(self, caller, prompt, key):
        self.wait_text(caller, prompt).type(key)

    def banks(self):
        return {name: p.money for name, p in game_records.players(self.game).items()}

    def expect_banks(self, expected):
        try:
            wait_until(lambda: (self.pump_all() or
                                all(self.banks().get(n) == m for n, m in expected.items())),
                       "the round's settlement", timeout=30)
        except AssertionError:
            self.assertEqual({n: self.banks().get(n) for n in expected}, expected)

    def start_round(self, shoe, bets, top=1, table=1):
        """Every caller at its bet prompt, the shoe in place from SHOE[top]
        on (None: the table's own shoe), the bets typed."""
        for c in bets:
            self.wait_text(c, BET if self.mode == "ansi" else BET_RIP, timeout=60)
        if shoe is not None:
            self.put_shoe(shoe, top, table)
        for c, bet in bets.items():
            c.type(f"{bet}\r")

    def put_shoe(self, shoe, top=1, table=1):
        game_records.put_shoe(self.game, shoe, top, table)

    def ann_and_bob(self):
        """Ann sits down in seat 1, then Bob in seat 2."""
        ann, bob = self.caller("Ann Able"), self.caller("Bob Baker")
        for c in (ann, bob):
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated")
        self.assertEqual(self.seats()[:2], [ann.number(), bob.number()])
        return ann, bob

    def seats_two_and_four(self):
        """Four callers sit down; those in seats 1 and 3 leave again."""
        al, bob, cy, dee = (self.caller(n) for n in ("Al Ames", "Bob Baker", "Cy Cole", "Di Dee"))
        for c in (al, bob, cy, dee):
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
            wait_until(lambda: c.name in game_records.players(self.game) and
                       c.number() in self.seats(), f"{c.name} seated")
        for c in (al, cy):
            self.wait_text(c, BET, timeout=60).type("X")
            c.leaves()
        wait_until(lambda: self.seats()[0] == 0 and self.seats()[2] == 0, "seats 1 and 3 free")
        return bob, dee


    def answer_prompts(self, callers, type_keys=lambda caller, keys: caller.type(keys)):
        """One look at each caller's screen: it goes on at the offers and
        stands at its turn. True once every caller is asked for the next bet."""
        for c in callers:
            asked = [(at, text, key) for at, text, key in ((c.find(OFFERS), OFFERS, "G"),
                                                           (c.find(TURN), TURN, "S")) if at >= 0]
            if asked:
                at, text, key = min(asked)
                c.past(at, text)
                type_keys(c, key)
        return all(c.find(BET) >= 0 for c in callers)

    def play_along(self, callers):
        """Each caller goes on at the offers and stands at its turn, as soon
        as asked, until every caller is asked for the next bet. Returns, per
        phase the table left, whether it left before its deadline."""
        left_in_time = {}
        last = None
        while True:
            self.pump_all()
            t = game_records.table(self.game)
            if t and last and t.func != last.func:
                ok = self.clock.now() < last.deadline
                left_in_time[last.func] = left_in_time.get(last.func, True) and ok
            last = t or last
            if self.answer_prompts(callers):
                return left_in_time
            time.sleep(0.02)


class RoundsTest(RoundTable, unittest.TestCase):
    mode = "ansi"

    def test_rounds_from_known_shoes(self):
        bob, dee = self.seats_two_and_four()
        names = {bob: "BOB BAKER", dee: "DI DEE"}

        # A blackjack against an ace up, and insurance lost. The deal goes
        # seat 2, seat 4, dealer, seat 2, seat 4, dealer.
        self.start_round([A, 10, 6, K, 9, suit2(A)], {bob: 10, dee: 10})
        dealt = wait_until(lambda: (t := game_records.table(self.game)) and t.func >= 3 and t,
                           "the deal")
        self.assertEqual(dealt.data, [0, 0, A, K, 0, 0, 10, 9, 0, 0])
        self.assertEqual(dealt.cards[:3], [6, suit2(A), 0])
        self.wait_text(dee, OFFERS)
        self.answer(dee, INSURANCE, "I")
        self.answer(dee, TURN, "S")
        self.expect_banks({names[bob]: 115, names[dee]: 105})  # 25 for 10; 19 beats soft 17

        # Dealer blackjack: insurance won, and every turn ends as it begins.
        self.start_round([10, 9, K, 7, 8, A], {bob: 10, dee: 10})
        self.wait_text(bob, OFFERS)
        self.answer(bob, INSURANCE, "I")
        self.answer(dee, OFFERS, "G")
        self.expect_banks({names[bob]: 115, names[dee]: 95})  # 15 back on a premium of 5
        self.assertLess(bob.find(TURN), 0)
        self.assertLess(dee.find(TURN), 0)

        # Surrender; split eights, the second hand played first.
        self.start_round([5, 8, 10, 6, suit2(8), 7, 10, 3, 8], {bob: 10, dee: 10})
        self.answer(bob, OFFERS, "S")
        self.answer(dee, OFFERS, "G")
        self.wait_text(dee, SPLIT)
        dee.type("P")
        self.answer(dee, TURN, "H")  # the second hand: 8 + 3, then an 8
        # The prompt stays on the screen as it was, the hands change: the
        # next key waits until the record shows the last one taken.
        dee_record = lambda: game_records.players(self.game)[names[dee]]  # noqa: E731
        wait_until(lambda: self.pump_all() or dee_record().cards2[2] != 0, "the hit")
        dee.type("S")  # 19
        wait_until(lambda: self.pump_all() or dee_record().split != 1, "the second hand played")
        dee.type("S")  # the first hand: 8 + 10
        self.expect_banks({names[bob]: 110, names[dee]: 115})  # both hands beat 17

        # Split aces take one card each; a double on 11.
        self.start_round([A, 6, 10, suit2(A), 5, 9, K, 5, 10], {bob: 10, dee: 10})
        self.answer(bob, OFFERS, "G")
        self.answer(dee, OFFERS, "G")
        self.wait_text(bob, SPLIT)
        bob.type("P")
        self.wait_text(dee, DOUBLE)
        dee.type("D")
        self.expect_banks({names[bob]: 110, names[dee]: 135})  # 21 and 16 against 19; 21 doubled

        # Every hand bust: the dealer draws nothing and nobody is paid.
        self.start_round([10, 10, 10, 6, 5, 5, 10, 9, 2], {bob: 10, dee: 10})
        self.answer(bob, OFFERS, "G")
        self.answer(dee, OFFERS, "G")
        self.answer(bob, TURN, "H")
        self.answer(dee, TURN, "H")
        self.expect_banks({names[bob]: 100, names[dee]: 125})
        after = wait_until(lambda: (t := game_records.table(self.game)) and t.func <= 1 and t,
                           "the next round")
        self.assertEqual(after.topcard, 9)  # two hits after the deal; no dealer card

    def test_keys_act_only_as_what_they_are_when_they_are_typed(self):
        bob, dee = self.seats_two_and_four()
        names = {bob: "BOB BAKER", dee: "DI DEE"}
        # Bob 11 (a double offered), Di 13, the dealer 17; the next card a 5
        # (Bob doubled to 16 would lose twice, Di hitting to 18 would win).
        self.start_round([5, 10, 10, 6, 3, 7, 5, 10, 10], {bob: 10, dee: 10})
        self.answer(bob, OFFERS, "g")
        self.answer(dee, OFFERS, "g")
        self.wait_text(bob, DOUBLE)
        # A key typed while another seat plays is gone by the caller's own turn.
        dee.type("h")
        typed = self.clock.now()
        wait_until(lambda: self.pump_all() or self.clock.now() > typed + 4, "a while")
        # Cursor keys in their CSI and SS3 forms, a modifier held: no moves
        # (the left arrow ends in the D of double, the right one in C).
        bob.type("\x1b[D\x1bOD\x1b[1;5D\x1b[C")
        bob_record = lambda: game_records.players(self.game)[names[bob]]  # noqa: E731
        wait_until(lambda: self.pump_all() or self.clock.now() > typed + 8, "a while")
        self.assertEqual((bob_record().status, bob_record().cards[2]), (0, 0))
        bob.type("s")
        self.answer(dee, TURN, "s")
        self.expect_banks({names[bob]: 90, names[dee]: 90})

        # The lower-case x at the turn leaves the table as the capital does.
        self.start_round([10, 10, 10, 7, 8, 7], {bob: 10, dee: 10})
        self.answer(bob, OFFERS, "g")
        self.answer(dee, OFFERS, "g")
        self.answer(bob, TURN, "x")
        bob.leaves()
        self.answer(dee, TURN, "s")
        self.expect_banks({names[dee]: 100})

    def test_the_help_and_the_chat_open_at_a_turn_whose_time_runs_on(self):
        bob, dee = self.seats_two_and_four()
        names = {bob: "BOB BAKER", dee: "DI DEE"}
        # Bob 17, Di 18, the dealer 17.
        self.start_round([10, 10, 10, 7, 8, 7], {bob: 10, dee: 10})
        self.assertIn("C chat", bob.node.screen.display[24], "the chat offered with two seats")
        self.answer(bob, OFFERS, "g")
        self.answer(dee, OFFERS, "g")
        # The help at Bob's turn: the turn ends at its time while he reads.
        self.answer(bob, TURN, "?")
        self.wait_text(bob, "HOW TO PLAY BLACKJACK")
        self.wait_text(dee, TURN, timeout=60)
        self.assertEqual(game_records.players(self.game)[names[bob]].cards[2], 0)
        bob.type("kkk")
        # The chat at Di's turn; the prompt comes back once the message is sent.
        dee.type("c")
        self.wait_text(dee, "Send a message to seat")
        self.assertNotIn("C chat", dee.node.screen.display[24], "no key of the table while choosing")
        dee.type("2hi Bob\r\r")
        self.wait_text(bob, "hi Bob")
        self.answer(dee, TURN, "s")
        self.expect_banks({names[bob]: 100, names[dee]: 110})

    def test_five_seats_acting_at_once_never_wait_for_a_deadline_and_play_across_a_reshuffle(self):
        callers = [self.caller(n) for n in ("Al Ames", "Bob Baker", "Cy Cole", "Di Dee", "Ed Eng")]
        for c in callers:
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
        wait_until(lambda: 0 not in self.seats(), "a full table", timeout=60)

        # Seventeen for every seat against the dealer's eighteen; the shoe is
        # then due for a reshuffle.
        shoe = [10, K, Q, J, 10, K, 7, 7, 7, suit2(7), suit2(7), 8]
        self.start_round(shoe, {c: 10 for c in callers}, top=160)
        first = self.clock.now()
        bytes_before = len(callers[0].node.raw)
        left_in_time = self.play_along(callers)
        game_seconds = self.clock.now() - first
        round_bytes = len(callers[0].node.raw) - bytes_before
        self.expect_banks({c.name: 90 for c in callers})
        # The phases a silent seat would hold until their time is up (the
        # pick-up has no time-out: it ends with the last seat's beat).
        for phase in (4, 5, 7):
            self.assertTrue(left_in_time.get(phase), f"phase {phase} waited for its deadline")
        print(f"\nfive seats: one round in {game_seconds:.0f} game seconds "
              f"({3600 / game_seconds:.0f} rounds an hour), "
              f"{round_bytes} bytes to one ANSI caller", file=sys.stderr)

        # The next round comes from a fresh shoe.
        self.start_round(None, {c: 10 for c in callers})
        self.play_along(callers)
        self.assertLess(game_records.table(self.game).topcard, 60)
        # Standing on whatever came: lost, pushed, won, or a blackjack paid.
        wait_until(lambda: all(self.banks()[c.name] in (80, 90, 100, 105) for c in callers),
                   "every seat settled")

    def test_a_caller_alone_plays_round_after_round(self):
        ann = self.caller("Ann Able")
        ann.arrive("Ann").expect("join").type("Y")
        self.start_round([10, 9, 9, 8], {ann: 20})  # 19 against 17
        hint = ann.node.screen.display[24]
        self.assertIn("? help", hint)
        self.assertNotIn("C chat", hint, "no chat offered to a caller alone")
        self.answer(ann, OFFERS, "G")
        self.answer(ann, TURN, "S")
        self.expect_banks({"ANN ABLE": 120})
        self.start_round([5, 10, 6, 7, 10], {ann: 20})  # 11 doubled to 21 against 17
        self.answer(ann, OFFERS, "G")
        self.answer(ann, DOUBLE, "D")
        self.expect_banks({"ANN ABLE": 160})

    def test_the_same_name_on_a_second_node_leaves_the_seated_hand_alone(self):
        ann, bob = self.ann_and_bob()
        # Ann busts on 10, 6 and a king; Bob stands on 18; the dealer's 16
        # draws a ten and busts.
        self.start_round([10, 10, 10, 6, 8, 6, K, 10], {ann: 10, bob: 10})
        self.answer(ann, OFFERS, "G")
        self.answer(bob, OFFERS, "G")
        self.answer(ann, TURN, "H")
        ann_record = lambda: game_records.players(self.game)["ANN ABLE"]  # noqa: E731
        wait_until(lambda: self.pump_all() or ann_record().cards[2] == K, "Ann's bust")
        self.wait_text(bob, TURN)

        # Ann again, on another node, while her bust hand waits for the dealer.
        again = self.caller("Ann Able")
        again.arrive()
        self.assertEqual(ann_record().cards[:4], [10, 6, K, 0], "the seated hand was wiped")
        self.assertEqual(ann_record().status, 3)
        again.expect("join").type("Y").expect("sorry")
        again.leaves()
        self.assertIn("Player already in game.", again.node.console())

        bob.type("S")
        self.expect_banks({"ANN ABLE": 90, "BOB BAKER": 110})


class RipRoundTest(RoundTable, unittest.TestCase):
    mode = "rip"

    def test_a_blackjack_sounds_the_fanfare_a_loss_the_alarm_and_every_line_is_rip(self):
        ann, bob = self.caller("Ann Able"), self.caller("Bob Baker")
        for c in (ann, bob):
            c.arrive(c.name.split()[0].title()).expect("join").type("Y")
        wait_until(lambda: 0 not in self.seats()[:2], "two seats taken")
        self.start_round([A, 10, 10, K, 6, 9], {ann: 10, bob: 10})
        self.answer(bob, "Go on", "G")
        self.answer(bob, "Hit", "S")
        self.expect_banks({"ANN ABLE": 115, "BOB BAKER": 90})
        self.wait_text(ann, BET_RIP)
        self.wait_text(bob, BET_RIP)
        # The pseudo-terminal puts a CR before every LF it passes on.
        ann_lines = ann.output().replace("\r\r\n", "\r\n")
        bob_lines = bob.output().replace("\r\r\n", "\r\n")
        self.assertEqual(ann_lines.count(FANFARE), 2)  # the blackjack, then the payout
        self.assertNotIn(ALARM, ann_lines)
        self.assertEqual(bob_lines.count(ALARM), 1)
        self.assertNotIn(FANFARE, bob_lines)
        for c in (ann, bob):
            c.check_rip()


if __name__ == "__main__":
    unittest.main()
