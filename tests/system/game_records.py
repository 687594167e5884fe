"""Reads the game's shared records from the data files and the journals
beside them, as the nodes see them: a snapshot that the running nodes may
change a moment later, so tests poll it. A journal holds the changes since
its last checkpoint, which the data file takes only then (keyed/journal.h
has its format).

Data file: records of a fixed length, record n at byte n * length, record 0
the header; a free record has a zero key length. Layouts: store/game_record.h
(table, 300 bytes), store/player_record.h (player, 126 bytes) and
store/chat_record.h (chat, 55 bytes).
"""

import os
import struct
import subprocess
import time
import zlib

TABLE_LENGTH, PLAYER_LENGTH, CHAT_LENGTH = 300, 126, 55


def _read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return b""


def _with_journal(data, journal):
    """`data` with the data file's images of the journal's whole entries
    written over it, in order, up to the first thing that is not one."""
    if len(journal) < 16 or journal[:8] != b"TOLVJNL3":
        return data
    generation, = struct.unpack_from("<I", journal, 8)
    data = bytearray(data)
    at = 16
    while at + 28 <= len(journal):
        entry_generation, size, count, data_length, index_length = \
            struct.unpack_from("<IIIHH", journal, at)
        if (entry_generation != generation or size < 28 or at + size > len(journal)
                or journal[at + size - 8:at + size] != b"COMMITTD"
                or struct.unpack_from("<I", journal, at + size - 12)[0]
                != zlib.crc32(journal[at:at + size - 12])):
            break
        image = at + 16
        for _ in range(count):
            tag = journal[image]
            recno, = struct.unpack_from("<i", journal, image + 1)
            length = data_length if tag == 0 else index_length
            if tag == 0:
                start = recno * length
                if len(data) < start + length:
                    data.extend(bytes(start + length - len(data)))
                data[start:start + length] = journal[image + 5:image + 5 + length]
            image += 5 + length
        at += size
    return bytes(data)


def _file_bytes(path):
    """The data file's bytes as the nodes see them, read with its journal
    until two reads in a row agree: a record caught in the middle of a
    node's write is never taken for one it wrote."""
    journal_path = path[:-len(".dat")] + ".jnl"
    last = None
    while True:
        both = (_read(path), _read(journal_path))
        if both == last:
            return _with_journal(*both)
        last = both


def _records(path, length):
    data = _file_bytes(path)
    for n in range(1, len(data) // length):
        rec = data[n * length:(n + 1) * length]
        if rec[4]:  # a key length: the record is in use
            yield rec


class Table:
    def __init__(self, rec):
        self.raw = bytes(rec)
        self.chairs = list(struct.unpack_from("<5h", rec, 6))
        self.bets = list(struct.unpack_from("<5h", rec, 16))
        self.cards = list(rec[26:36])  # the dealer's hand
        self.data = list(rec[36:46])   # the deal: seat i's cards at 2i-1, 2i (from 1)
        self.topcard, = struct.unpack_from("<h", rec, 61)
        self.func = rec[63]
        self.blackjack = rec[64]
        self.actions = list(rec[65:70])
        self.saveact = list(rec[70:75])
        self.impulse = list(struct.unpack_from("<4i", rec, 75))
        self.shoe = bytes(rec[91:299])  # SHOE[1] first

    @property
    def deadline(self):
        return self.impulse[0]


class Player:
    def __init__(self, rec):
        self.number, = struct.unpack_from("<h", rec, 7)
        self.name = rec[10:10 + rec[9]].decode("cp437")
        self.alias = rec[41:41 + rec[40]].decode("cp437")
        self.money, = struct.unpack_from("<i", rec, 71)
        self.cards = list(rec[79:89])
        self.cards2 = list(rec[89:99])
        self.status, self.status2, self.split = rec[109], rec[110], rec[111]
        self.insurance, = struct.unpack_from("<i", rec, 112)
        self.timeon, = struct.unpack_from("<h", rec, 116)
        self.stamp, = struct.unpack_from("<i", rec, 118)


class Chat:
    def __init__(self, rec):
        self.counter = rec[9]
        self.line1 = rec[12:12 + rec[11]].decode("cp437")
        self.line2 = rec[34:34 + rec[33]].decode("cp437")


def table(game_dir, number=1):
    """Table `number`'s record, or None when the table has none."""
    key = bytes([1, 32 + number])
    for rec in _records(game_dir.data_path("Jack1.dat"), TABLE_LENGTH):
        if rec[4:6] == key:
            return Table(rec)
    return None


def table_limit(game_dir, number=1):
    """The limit the master record keeps for table `number` (1..10)."""
    for rec in _records(game_dir.data_path("Jack1.dat"), TABLE_LENGTH):
        if rec[4:6] == b"\x01 ":
            return struct.unpack_from("<h", rec, 16 + 2 * (number - 1))[0]
    return None


def players(game_dir):
    """Every player record by name."""
    return {p.name: p for p in (Player(r) for r in
                                _records(game_dir.data_path("Player.dat"), PLAYER_LENGTH))}


def chat(game_dir, sender, receiver, table=1):
    """The last message from seat `sender` to seat `receiver`, or None."""
    key = bytes([3, 32 + table, 32 + sender, 32 + receiver])
    for rec in _records(game_dir.data_path("Chat.dat"), CHAT_LENGTH):
        if rec[4:8] == key:
            return Chat(rec)
    return None


def wait_until(condition, what, timeout=15):
    """Polls `condition` until it gives something true; returns that."""
    end = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


PUT_SHOE = os.environ.get("TOLV_PUT_SHOE", "put_shoe")


def put_shoe(game, shoe, top=1, table=1):
    """Puts a known shoe into the table record through the store (under the
    table's lock), so that the next cards dealt are SHOE[top] on."""
    done = subprocess.run([PUT_SHOE, "-T", str(table), "-t", str(top), game.path,
                           *map(str, shoe)],
                          capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise AssertionError(f"put_shoe failed: {done.stderr}")
