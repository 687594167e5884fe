"""A busy casino: callers beyond the five seats of table 1 open and join
further tables, each table plays, chats and empties on its own, and a full
house turns the next caller away. Real nodes on one game directory; seats
of other tables are held by table_store_tool where only their being taken
matters."""

import unittest

import game_records
import rip_check
from game_records import wait_until
from table_store import TableStore
from test_rounds import OFFERS, TURN, RoundTable
from test_table import TEXTS



class Tables(RoundTable):
    def setUp(self):
        super().setUp()
        self.store = TableStore(self.game, self.clock.setting)
        self.holders = []

    def tearDown(self):
        for holder in self.holders:
            holder.stdin.close()
            holder.wait(timeout=30)
        super().tearDown()

    def hold_seats(self, table, first_player, count):
        """`count` seats of `table` taken by players whose nodes run."""
        self.holders.append(self.store.seat(table, first_player, count))

    def seats_at(self, table):
        t = game_records.table(self.game, table)
        return t.chairs if t else None

    def sit(self, name, key=None, table=1, new=True):
        """A caller (`new`: enrols): with `key` the tables are shown and the
        key chooses."""
        c = self.caller(name).arrive(name.split()[0] if new else None)
        if key is not None:
            c.expect_text(TEXTS[self.mode]["floor"], pump=self.pump_all).type(key)
        c.expect("join").type("Y")
        wait_until(lambda: (self.pump_all() or
                            c.number() in (self.seats_at(table) or [])), f"{name} at table {table}")
        return c

    def rip_fields(self, caller):
        return rip_check.mouse_fields(bytes(caller.node.raw).replace(b"\r\r\n", b"\r\n"))


class AnsiTablesTest(Tables, unittest.TestCase):
    mode = "ansi"

    def test_a_sixth_caller_opens_table_two_plays_chats_there_and_it_goes_when_empty(self):
        first_five = [self.sit(n) for n in ("Al Ames", "Bo Berg", "Cy Cole", "Di Dunn", "Ed Eng")]
        self.assertNotIn(0, self.seats_at(1))
        for c in first_five:
            self.assertEqual(c.find(TEXTS["ansi"]["floor"], 0), -1,
                             f"{c.name} was shown the tables while only table 1 had room")

        flo = self.caller("Flo Fox").arrive("Flo")
        flo.expect_text(TEXTS["ansi"]["floor"], pump=self.pump_all)
        screen = "\n".join(flo.node.screen.display)
        self.assertRegex(screen, r"Table 1\s+5 of 5 seats taken\s+limit 100\s+full")
        self.assertRegex(screen, r"N\s+Table 2\s+a new table")
        flo.type("1")  # table 1 is full: not a choice
        flo.expect("sorry")
        flo.leaves()
        self.assertIsNone(self.seats_at(2))

        flo = self.sit("Flo Fox", key="n", table=2, new=False)
        self.assertEqual(self.seats_at(2), [flo.number(), 0, 0, 0, 0])
        self.start_round([10, 9, 9, 8], {flo: 20}, table=2)  # 19 against 17
        self.answer(flo, OFFERS, "G")
        self.answer(flo, TURN, "S")
        self.expect_banks({"FLO FOX": 120})

        gus = self.caller("Gus Gale").arrive("Gus")
        gus.expect_text(TEXTS["ansi"]["floor"], pump=self.pump_all)
        self.assertRegex("\n".join(gus.node.screen.display), r"2\s+Table 2\s+1 of 5 seats taken")
        gus.type("2").expect("join").type("Y")
        wait_until(lambda: self.pump_all() or self.seats_at(2)[:2] == [flo.number(), gus.number()],
                   "Gus beside Flo at table 2")

        # A message between the two seats of table 2 stays at table 2.
        self.wait_text(gus, "C chat")
        gus.type("C1hello table two\r\r")
        def stored(table):
            m = game_records.chat(self.game, 2, 1, table=table)
            return m and m.line1.startswith("hello table two")
        wait_until(lambda: self.pump_all() or stored(2), "the message stored for table 2")
        self.assertFalse(stored(1))
        self.wait_text(flo, "hello table two")
        for c in first_five:
            self.assertEqual(c.find("hello table two", 0), -1, f"{c.name} saw table 2's chat")

        # Table 2 empties while table 1 plays on: its record goes, and the
        # next newcomer opens table 2 again.
        for c in (flo, gus):
            c.type("X")
            c.leaves()
        wait_until(lambda: self.pump_all() or self.seats_at(2) is None, "table 2 deleted")
        self.assertNotIn(0, self.seats_at(1))
        hal = self.sit("Hal Hart", key="N", table=2)
        self.assertEqual(self.seats_at(2), [hal.number(), 0, 0, 0, 0])

    def test_the_sysop_changes_the_limit_of_the_table_chosen(self):
        self.hold_seats(1, 100, 5)
        jane = self.caller("Jane Doe").arrive("Jane")  # TOLV.CTL names her the sysop
        jane.expect("floor").type("N")
        jane.expect("limit").type("Y").expect("new limit").type("5000\r")
        wait_until(lambda: game_records.table_limit(self.game, 2) == 5000, "table 2's new limit")
        self.assertEqual(game_records.table_limit(self.game, 1), 100)
        jane.expect("join").type("Y")
        wait_until(lambda: (self.seats_at(2) or [0])[0] == jane.number(), "Jane at table 2")

    def test_a_full_house_turns_the_next_caller_away(self):
        for table in range(1, 11):
            self.hold_seats(table, 100 + 5 * table, 5)
        late = self.caller("Lu Late").arrive("Lu")
        late.expect_text(TEXTS["ansi"]["floor"])
        screen = "\n".join(late.node.screen.display)
        self.assertRegex(screen, r"Table 10\s+5 of 5 seats taken\s+limit 100\s+full")
        self.assertNotIn("a new table", screen)
        late.expect("sorry")
        late.leaves()
        self.assertFalse(late.saw("join"))
        for table in range(1, 11):
            self.assertNotIn(late.number(), self.seats_at(table))


class RaceTests(Tables):
    def test_two_callers_race_for_the_last_seat_and_for_a_new_table(self):
        self.hold_seats(1, 200, 4)
        self.hold_seats(2, 210, 5)
        ann, bob = (self.caller(n).arrive(n.split()[0]) for n in ("Ann Able", "Bob Baker"))
        for c in (ann, bob):
            c.expect_text(TEXTS[self.mode]["floor"], pump=self.pump_all)
        if self.mode == "rip":
            self.assertEqual(sorted(self.rip_fields(ann)), ["1", "N"])
        for c in (ann, bob):
            c.type("1").expect("join")
        for c in (ann, bob):
            c.type("Y")
        seated = wait_until(lambda: self.pump_all() or
                            [c for c in (ann, bob) if c.number() in self.seats_at(1)],
                            "one of the two seated")
        self.assertEqual(len(seated), 1)
        loser = bob if seated[0] is ann else ann
        loser.expect("sorry")
        loser.leaves()
        self.assertEqual(self.seats_at(1)[4], seated[0].number())

        # Tables 1 and 2 are full: both newcomers open table 3, and sit
        # there together.
        cy, di = (self.caller(n).arrive(n.split()[0]) for n in ("Cy Cole", "Di Dunn"))
        for c in (cy, di):
            c.expect_text(TEXTS[self.mode]["floor"], pump=self.pump_all).type("N").expect("join")
        for c in (cy, di):
            c.type("Y")
        wait_until(lambda: self.pump_all() or
                   sorted(self.seats_at(3) or []) == sorted([0, 0, 0, cy.number(), di.number()]),
                   "both newcomers at the one new table")
        self.assertIsNone(self.seats_at(4))
        for c in (seated[0], cy, di):
            c.drop()
            c.check_rip()


class AnsiRaceTest(RaceTests, unittest.TestCase):
    mode = "ansi"


class RipRaceTest(RaceTests, unittest.TestCase):
    mode = "rip"


if __name__ == "__main__":
    unittest.main()
