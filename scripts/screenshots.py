#!/usr/bin/python3
"""Captures the key screens from real nodes and renders them to PNG.

Five callers meet at one table on a fresh game directory (CP437, as a BBS
terminal gets it). At each key moment the bytes a node sent since it last
cleared the screen are kept as an .ans file, exactly as sent, and Debian's
`ansilove` renders it; the high-score bulletin the nodes write on leaving
is rendered as it stands.

    scripts/screenshots.py BUILD_DIR OUT_DIR

scripts/screenshots.sh regenerates the pictures in docs/pictures/.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
build_dir, out_dir = (os.path.abspath(a) for a in sys.argv[1:3])
os.environ.setdefault("TOLV_BIN", os.path.join(build_dir, "tolvane"))
os.environ.setdefault("TOLV_OVR", os.path.join(build_dir, "TOLVANE.OVR"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "system"))

from tolv_harness import GameDir, Node  # noqa: E402  (needs the settings above)

CLEAR = b"\x1b[2J"
CALLERS = [("Ann Able", "Ann"), ("Bob Baker", "Bobby"), ("Cy Cole", "Cy"),
           ("Di Dunn", "Di"), ("Ed Eton", "Eddie")]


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


def main():
    os.makedirs(out_dir, exist_ok=True)
    game = GameDir(Charset="CP437", BBSName="The Lucky Seven BBS")
    nodes = []
    try:
        for number, (name, _) in enumerate(CALLERS, start=1):
            folder = os.path.join(game.path, f"node{number}")
            os.mkdir(folder)
            drop = os.path.join(folder, "DOOR32.SYS")
            os.replace(game.door32(name=name, node=number), drop)
            nodes.append(Node(game, args=[f"/D{drop}"]))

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
        for node in nodes:
            node.wait_for("Place your bet,", timeout=60)

        # Four bets are in, the fifth caller still thinks.
        for node, bet in zip(nodes[:4], ("10\r", "25\r", "5\r", "50\r")):
            node.type(bet)
        for node in nodes[:4]:
            node.wait_for("Bets are in.", timeout=30)
        settle(nodes)
        render("table", screen_bytes(nodes[4]))

        nodes[1].type("?")
        nodes[1].wait_for("HOW TO PLAY BLACKJACK")
        settle(nodes[1:2])
        render("help", screen_bytes(nodes[1]))

        nodes[1].type("k")  # the help ends
        nodes[4].type("0\r")  # the fifth caller sits the round out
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
