#!/usr/bin/python3
"""Captures the key screens from real nodes and renders them to PNG.

Five callers meet at one table on a fresh game directory (CP437, as a BBS
terminal gets it), two of them write to each other while the table is held
between rounds, and they play a round dealt from a known shoe: an ace up
for the insurance offer, a pair of eights to split. At each key moment the bytes a node sent since it last
cleared the screen are kept as an .ans file, exactly as sent, and Debian's
`ansilove` renders it; the high-score bulletin the nodes write on leaving
is rendered as it stands.

    scripts/screenshots.py BUILD_DIR OUT_DIR

scripts/screenshots.sh regenerates the pictures in docs/pictures/.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
build_dir, out_dir = (os.path.abspath(a) for a in sys.argv[1:3])
os.environ.setdefault("TOLV_BIN", os.path.join(build_dir, "tolvane"))
os.environ.setdefault("TOLV_OVR", os.path.join(build_dir, "TOLVANE.OVR"))
os.environ.setdefault("TOLV_PUT_SHOE", os.path.join(build_dir, "tests", "system", "put_shoe"))
os.environ.setdefault("TOLV_TABLE_TOOL",
                      os.path.join(build_dir, "tests", "system", "table_store_tool"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "system"))

import game_records  # noqa: E402  (these need the settings above)
from table_store import TableStore  # noqa: E402
from test_rounds import A, K, suit2  # noqa: E402
from test_table import Clock  # noqa: E402
from tolv_harness import GameDir, Node  # noqa: E402

CLEAR = b"\x1b[2J"
CALLERS = [("Ann Able", "Ann"), ("Bob Baker", "Bobby"), ("Cy Cole", "Cy"),
           ("Di Dunn", "Di"), ("Ed Eton", "Eddie")]
# The deal goes seat 1 to 5, the dealer, seat 1 to 5, the dealer: eights
# for seat 1, a blackjack for seat 3, the dealer's ace up on a seven; then
# the cards the split hands draw.
SHOE = [8, 10, A, 10, 9, 7, suit2(8), 9, K, 6, 2, suit2(A), 3, 10, 5, 5]
# What an ANSI node sends when it asks (colour codes sit between the key
# letter and its word).
OFFERS, TURN, SPLIT, BET = "go on", "m hit", "m split", "Place your bet,"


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


def play_round(reader, split=None, until=None):
    """Answers every offer with "go on" and every turn with "stand" (the
    first turn that offers a split with `split`) until `until()` holds or, without
    it, until every node asks for the next bet."""
    pending_split = [split] if split else []
    asked_to_bet = set()

    def step():
        for i, node in enumerate(reader.nodes):
            if reader.find(i, OFFERS):
                node.type("G")
            if reader.find(i, TURN):
                node.pump(0.2)  # the rest of the question
                if pending_split and reader.find(i, SPLIT):
                    pending_split.pop()(node)
                else:
                    node.type("S")
            if not until and reader.find(i, BET):
                asked_to_bet.add(i)
        if until:
            return until()
        return len(asked_to_bet) == len(reader.nodes)

    reader.wait(step)


def screen_bytes(node):
    """What the caller sees now: the bytes since the node last cleared it."""
    raw = bytes(node.raw)
    return raw[raw.rfind(CLEAR):] if CLEAR in raw else raw


def render(name, ansi):
    ans = os.path.join(out_dir, name + ".ans")
    with open(ans, "wb") as out:
        out.write(ansi)
    png = os.path.join(out_dir, name + ".png")
    subprocess.run(["ansilove", "-q", "-c", "80", "-o", png, ans], check=True,
                   stdout=subprocess.DEVNULL)
    print(png)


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


def main():
    os.makedirs(out_dir, exist_ok=True)
    game = GameDir(Charset="CP437", BBSName="The Lucky Seven BBS")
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
            os.replace(game.door32(name=name, node=number), drop)
            nodes.append(Node(game, args=[f"/D{drop}"], clock=clock.setting))

        for node in nodes:
            node.wait_for("Press any key to continue")
        settle(nodes[:1])
        render("title", screen_bytes(nodes[0]))

        for node, (_, alias) in zip(nodes, CALLERS):
            node.type("k")
            node.wait_for("Welcome to the Tolvane").type("Y")
            node.wait_for("Your alias:").type(alias + "\r")
            node.wait_for("Take a seat at this table?")
        for node in nodes:
            node.type("Y")
        chat(game, nodes)
        table.hold_between_rounds(int(clock.now()))  # the betting begins
        for node in nodes:
            node.wait_for("Place your bet,", timeout=60)

        # Four bets are in, the fifth caller still thinks; the second
        # caller reads the help meanwhile, then the fifth sits out.
        for node, bet in zip(nodes[:4], ("10\r", "25\r", "5\r", "50\r")):
            node.type(bet)
        for node in nodes[:4]:
            node.wait_for("Bets are in.", timeout=30)
        reader = Reader(nodes)
        settle(nodes)
        render("table", screen_bytes(nodes[4]))
        nodes[1].type("?")
        nodes[1].wait_for("HOW TO PLAY BLACKJACK")
        settle(nodes[1:2])
        render("help", screen_bytes(nodes[1]))
        nodes[1].type("k")  # the help ends
        nodes[4].type("0\r")  # the fifth caller sits this round out
        play_round(reader)

        # The next round comes from the known shoe: the ace up offers
        # insurance, seat 1 splits its eights, every hand stands.
        game_records.put_shoe(game, SHOE)
        for node, bet in zip(nodes, ("10\r", "25\r", "5\r", "50\r", "20\r")):
            node.type(bet)
        reader.wait(lambda: reader.find(3, OFFERS), timeout=60)
        reader.seen[3] -= len(OFFERS)
        settle(nodes)
        render("insurance", screen_bytes(nodes[3]))
        bob_bank = game_records.players(game)["BOB BAKER"].money

        def split(node):
            node.type("P")
            settle(nodes, 2)
            render("split", screen_bytes(node))

        play_round(reader, split,
                   lambda: game_records.players(game)["BOB BAKER"].money != bob_bank)
        settle(nodes, 2)
        render("settlement", screen_bytes(nodes[1]))
        play_round(reader)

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
    finally:
        for node in nodes:
            if not node.ended:
                node.hang_up()
        game.remove()


if __name__ == "__main__":
    main()
