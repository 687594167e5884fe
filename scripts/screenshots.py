#!/usr/bin/python3
"""Captures the key screens from real nodes and renders them to PNG.

Five callers meet at one table on a fresh game directory (CP437, as a BBS
terminal gets it), two of them write to each other while the table is held
between rounds, and they play two rounds dealt from known shoes with fixed
bets, so every bank in the pictures is the same each run: in the first a
caller doubles on 11 and the dealer draws to 18; in the second the dealer's
ace up offers insurance and a pair of eights is split. At each key moment
the bytes a node sent since it last cleared the screen are kept as an .ans
file, exactly as sent, and Debian's `ansilove` renders it; the high-score
bulletin the nodes write on leaving is rendered as it stands (its banks
include the minutes each caller played, which the accelerated clock counts
as the machine allows).

The fifth caller's terminal speaks RIP: its opening scene and the table at
its turn in the first round are kept as .rip files, every byte the node sent
up to then (a RIP screen is drawn over, never cleared), and with
--rip-render RENDER the RIPscrip renderer RENDER (an independent RIP
terminal in headless Chromium) draws each into a PNG.

    scripts/screenshots.py BUILD_DIR OUT_DIR [--rip-render RENDER]

scripts/screenshots.sh regenerates the pictures in docs/pictures/.
"""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
arguments = argparse.ArgumentParser(description="Captures the key screens as pictures.")
arguments.add_argument("build_dir")
arguments.add_argument("out_dir")
arguments.add_argument("--rip-render", help="the RIPscrip renderer that draws the RIP pictures")
options = arguments.parse_args()
build_dir, out_dir = os.path.abspath(options.build_dir), os.path.abspath(options.out_dir)
os.environ.setdefault("TOLV_BIN", os.path.join(build_dir, "tolvane"))
os.environ.setdefault("TOLV_OVR", os.path.join(build_dir, "TOLVANE.OVR"))
os.environ.setdefault("TOLV_PUT_SHOE", os.path.join(build_dir, "tests", "system", "put_shoe"))
os.environ.setdefault("TOLV_TABLE_TOOL",
                      os.path.join(build_dir, "tests", "system", "table_store_tool"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "system"))

import game_records  # noqa: E402  (these need the settings above)
from table_store import TableStore  # noqa: E402
from test_table import Clock  # noqa: E402
from tolv_harness import GameDir, Node  # noqa: E402

CLEAR = b"\x1b[2J"
CALLERS = [("Ann Able", "Ann"), ("Bob Baker", "Bobby"), ("Cy Cole", "Cy"),
           ("Di Dunn", "Di"), ("Ed Eton", "Eddie")]
ANN, BOB, CY, DI, ED = range(5)


def cards(text):
    """Card bytes from names such as "9S TD AH": rank A 2..9 T J Q K, then
    the suit; a card byte is its rank plus 13 for each suit before its own."""
    suits, ranks = "CDHS", "A23456789TJQK"
    return [ranks.index(name[0]) + 1 + 13 * suits.index(name[1]) for name in text.split()]


# The deal goes seat 1 to 5, the dealer's hole card, seat 1 to 5, the
# dealer's up card; then the cards the turns draw, then the dealer's.
#
# First round, the dealer shows a six: Ann (16) hits a three and stands,
# Bobby stands on 17, Cy doubles on 11 and draws a nine, Di (14) hits a four
# and stands, Eddie stands on 12; the dealer turns a ten and draws a two to
# 18. Ann wins, Bobby and Eddie lose, Di pushes, Cy's double pays.
SHOE_DOUBLE = cards("9S KC 6D TH 4H TD 7H 7S 5C 4S 8D 6S 3D 9H 4C 2H")
BETS_DOUBLE = (10, 25, 20, 40, 15)
TURNS_DOUBLE = {ANN: "HS", BOB: "S", CY: "D", DI: "HS", ED: "S"}
# Second round, the dealer shows an ace over a seven: insurance is offered;
# Cy has a blackjack; Ann splits her eights (a three to the first hand, a
# ten to the second), stands on the second hand's 18 and hits the first
# hand's 11 to 20.
SHOE_SPLIT = cards("8C TS AH 9D 7C 7D 8D 9C KS 7H 5D AS 3S TC 9H")
BETS_SPLIT = (10, 25, 20, 20, 20)
TURNS_SPLIT = {ANN: "PSHS", BOB: "S", CY: "", DI: "S", ED: "S"}
# What a node sends when it asks: an ANSI node (colour codes sit between the
# key letter and its word), or the RIP node's buttons and bet entry.
ASKS = {"ansi": ("go on", "m hit", "Place your bet,"), "rip": ("Go on", "Hit", "Your bet (")}
RIP_CALLER = ED
# The RIP node's opening ends by asking the terminal for the face icons.
RIP_OPENING_END = b"!|1F010000FACE01.ICN"


class Reader:
    """Finds what each node sent after what was found before (or after it
    was made)."""

    def __init__(self, nodes):
        self.nodes = nodes
        self.seen = [len(node.raw) for node in nodes]

    def find(self, i, text):
        at = bytes(self.nodes[i].raw).decode("latin-1").find(text, self.seen[i])
        if at >= 0:
            self.seen[i] = at + len(text)
        return at >= 0

    def wait(self, condition, timeout=90):
        """Reads every node until `condition()` holds."""
        end = time.time() + timeout
        while not condition():
            if time.time() > end:
                raise AssertionError("the round did not go on:\n" + self.nodes[0].text())
            for node in self.nodes:
                node.pump(0.02)


def play_round(reader, turns, hooks=None):
    """Answers every offer with "go on" and each node's turns with the keys
    of turns[node] in order, until every node asks for the next bet.
    hooks[(node, "offer" or "turn", n)] is called with the node before its
    n-th such question (from 0) is answered."""
    hooks = hooks or {}
    asked = {(i, kind): 0 for i in range(len(reader.nodes)) for kind in ("offer", "turn")}
    keys = {i: list(turns.get(i, "")) for i in range(len(reader.nodes))}
    asked_to_bet = set()

    def answer(i, kind, key):
        node = reader.nodes[i]
        hook = hooks.get((i, kind, asked[(i, kind)]))
        if hook:
            hook(node)
        asked[(i, kind)] += 1
        node.type(key)

    def step():
        for i in range(len(reader.nodes)):
            offers, turn, bet = ASKS["rip" if i == RIP_CALLER else "ansi"]
            if reader.find(i, offers):
                answer(i, "offer", "G")
            if reader.find(i, turn):
                if not keys[i]:
                    raise AssertionError(f"seat {i + 1} asked to play once more:\n"
                                         + reader.nodes[i].text())
                answer(i, "turn", keys[i].pop(0))
            if reader.find(i, bet):
                asked_to_bet.add(i)
        return len(asked_to_bet) == len(reader.nodes)

    reader.wait(step)


def screen_bytes(node):
    """What the caller sees now: the bytes since the node last cleared it."""
    raw = bytes(node.raw)
    return raw[raw.rfind(CLEAR):] if CLEAR in raw else raw


def screen_before_last(node):
    """What the caller saw just before the node last cleared the screen."""
    raw = bytes(node.raw)
    last = raw.rfind(CLEAR)
    return raw[raw.rfind(CLEAR, 0, last):last]


def shows_every_seat(node, own):
    """Waits until the node labels every other seat with its number and
    alias, then for one more beat, which draws what the seats did last."""
    labels = [f"{seat} {alias}" for seat, (_, alias) in enumerate(CALLERS, start=1)
              if seat != own + 1]
    end = time.time() + 30
    while not all(label in node.text() for label in labels):
        if time.time() > end or not node.pump(0.05):
            raise AssertionError("the seats are not shown:\n" + node.text())
    beats(node, 1)


def render(name, ansi):
    ans = os.path.join(out_dir, name + ".ans")
    with open(ans, "wb") as out:
        out.write(ansi)
    png = os.path.join(out_dir, name + ".png")
    subprocess.run(["ansilove", "-q", "-c", "80", "-o", png, ans], check=True,
                   stdout=subprocess.DEVNULL)
    print(png)


def rip_bytes(node):
    """Every RIP line the node sent so far, as sent (the pseudo-terminal's
    CR before each LF taken out)."""
    return bytes(node.raw).replace(b"\r\r\n", b"\r\n")


def keep_rip(name, rip):
    """The RIP bytes as a .rip file, drawn by draw_rip_pictures once the
    table has played: the renderer takes longer than a turn may."""
    with open(os.path.join(out_dir, name + ".rip"), "wb") as out:
        out.write(rip)


def draw_rip_pictures():
    for name in ("rip-title", "rip-table"):
        rip, png = (os.path.join(out_dir, name + ending) for ending in (".rip", ".png"))
        # Its report goes to the console: any command it could not draw shows there.
        subprocess.run([options.rip_render, rip, png, "--stretch"], check=True)
        print(png)


def rip_opening(node):
    """The RIP caller's opening scene; the terminal says at once (the node
    does not wait long) that it holds no face icons."""
    end = time.time() + 30
    while RIP_OPENING_END not in node.raw:
        if time.time() > end or not node.pump(0.05):
            raise AssertionError("no RIP opening:\n" + node.text())
    node.type("0\r")
    return rip_bytes(node)


def rip_arrives(node, alias):
    """The RIP caller past the opening, through enrolment to the seat's question."""
    node.type("k")
    for asked, answer in (("Join the casino with 100?", "Y"), ("Your gambler's name", alias + "\r"),
                          ("Take a seat at", None)):
        end = time.time() + 30
        while asked.encode() not in node.raw:
            if time.time() > end or not node.pump(0.05):
                raise AssertionError(f"{asked!r} not asked:\n" + node.text())
        if answer:
            node.type(answer)


def settle(nodes, seconds=1.0):
    """Lets the nodes draw what they are drawing."""
    for node in nodes:
        node.stays_quiet(seconds / len(nodes))


def beats(node, count):
    """Waits until the node has run `count` more beats (each shows the time left)."""
    seen = node.raw.count(b"Time left")
    end = time.time() + 30
    while node.raw.count(b"Time left") < seen + count:
        if time.time() > end or not node.pump(0.05):
            raise AssertionError("the node does not beat:\n" + node.text())


def chat(game, nodes):
    """Seats 1 and 2 write to each other; seat 1 has Bob's answer before it
    and types the next message."""
    game_records.wait_until(lambda: (t := game_records.table(game)) and 0 not in t.chairs,
                            "every seat taken", timeout=60)
    ann, bob = nodes[0], nodes[1]
    for node in (ann, bob):
        beats(node, 2)  # the node has seen the other seats
    ann.type("C2Evening, Bobby!\rFeeling lucky?\r")
    bob.wait_for("Message from seat 1:")
    bob.type("C1Always. The shoe is\rhot tonight, Ann.\r")
    ann.wait_for("Message from seat 2:")
    ann.wait_for("hot tonight, Ann.")
    ann.type("C2Then bet big")
    ann.wait_for("Then bet big")
    settle(nodes[:2])
    render("chat", screen_bytes(ann))
    ann.type("\r\r")  # sent, before the bet entry wants the keys
    bob.wait_for("Then bet big")


def leave_help(node):
    """Turns the help's pages until the table is back. A page may still be
    painting: its key prompt is waited for, not taken as the help's end."""
    end = time.time() + 30
    while "TOLVANE CASINO - " in node.text() or "HOW TO PLAY" in node.text():
        if time.time() > end or not node.pump(0.05):
            raise AssertionError("the help stays:\n" + node.text())
        if "-- press a key --" in node.text():
            page = node.text()
            node.type("k")
            while node.text() == page and time.time() < end and node.pump(0.05):
                pass


def bet(nodes, bets):
    for node, amount in zip(nodes, bets):
        node.type(f"{amount}\r")


def main():
    os.makedirs(out_dir, exist_ok=True)
    # Every screen drawn whole: a picture is the bytes sent since the last
    # clear, which only the whole drawing holds.
    game = GameDir(Charset="CP437", BBSName="The Lucky Seven BBS", ScreenDiff="No")
    clock = Clock()  # the table's beats and deadlines, six times faster
    # No bet entry takes the callers' keys while they chat.
    table = TableStore(game, clock.setting)
    table.hold_between_rounds(int(clock.now()) + 3600)
    nodes = []
    try:
        for number, (name, _) in enumerate(CALLERS, start=1):
            folder = os.path.join(game.path, f"node{number}")
            os.mkdir(folder)
            drop = os.path.join(folder, "DOOR32.SYS")
            emulation = 3 if number - 1 == RIP_CALLER else 1
            os.replace(game.door32(name=name, node=number, emulation=emulation), drop)
            nodes.append(Node(game, args=[f"/D{drop}"], clock=clock.setting))
        ansi_nodes = [node for i, node in enumerate(nodes) if i != RIP_CALLER]
        keep_rip("rip-title", rip_opening(nodes[RIP_CALLER]))

        for node in ansi_nodes:
            node.wait_for("Press any key to continue")
        settle(nodes[:1])
        render("title", screen_bytes(nodes[0]))

        for i, (node, (_, alias)) in enumerate(zip(nodes, CALLERS)):
            if i == RIP_CALLER:
                rip_arrives(node, alias)
                continue
            node.type("k")
            node.wait_for("Welcome to the Tolvane").type("Y")
            node.wait_for("Your alias:").type(alias + "\r")
            node.wait_for("Take a seat at this table?")
        for node in nodes:
            node.type("Y")
        chat(game, nodes)
        nodes[BOB].type("?")  # Bobby reads the help meanwhile
        nodes[BOB].wait_for("HOW TO PLAY BLACKJACK")
        settle(nodes[BOB:BOB + 1])
        render("help", screen_bytes(nodes[BOB]))
        leave_help(nodes[BOB])
        table.hold_between_rounds(int(clock.now()))  # the betting begins
        reader = Reader(nodes)
        asked_to_bet = set()

        def all_asked_to_bet():
            for i in range(len(nodes)):
                if reader.find(i, ASKS["rip" if i == RIP_CALLER else "ansi"][2]):
                    asked_to_bet.add(i)
            return len(asked_to_bet) == len(nodes)

        reader.wait(all_asked_to_bet, timeout=60)

        # At Cy's turn every seat holds its cards and Ann has hit; Cy's
        # screen once the dealer has drawn and Cy is paid is the settled round.
        game_records.put_shoe(game, SHOE_DOUBLE)
        bet(nodes, BETS_DOUBLE)

        def table_mid_round(node):
            shows_every_seat(node, CY)
            render("table", screen_bytes(node))

        def rip_table_mid_round(node):
            settle([node])  # the buttons of the turn are drawn
            keep_rip("rip-table", rip_bytes(node))

        play_round(reader, TURNS_DOUBLE, {(CY, "turn", 0): table_mid_round,
                                          (RIP_CALLER, "turn", 0): rip_table_mid_round})
        render("settlement", screen_before_last(nodes[CY]))

        # The dealer's ace offers Di insurance; Ann splits.
        game_records.put_shoe(game, SHOE_SPLIT)
        bet(nodes, BETS_SPLIT)

        def insurance_offered(node):
            node.wait_for("insurance")
            shows_every_seat(node, DI)
            render("insurance", screen_bytes(node))

        def split_eights(node):
            shows_every_seat(node, ANN)  # the second hand's question is on the screen
            render("split", screen_bytes(node))

        play_round(reader, TURNS_SPLIT, {(DI, "offer", 0): insurance_offered,
                                         (ANN, "turn", 1): split_eights})

        # "X" leaves the table; a key that came while a screen was still
        # being drawn may be taken by it, so it is pressed again.
        for node in nodes:
            for _ in range(6):
                node.type("X")
                if not node.stays_quiet(5):
                    break
            node.wait_exit(timeout=10)
        with open(os.path.join(game.path, "TOLVHIGH.ANS"), "rb") as bulletin:
            render("high-scores", bulletin.read())
        if options.rip_render:
            draw_rip_pictures()
    finally:
        for node in nodes:
            if not node.ended:
                node.hang_up()
        game.remove()


if __name__ == "__main__":
    main()
