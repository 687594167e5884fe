"""A strict reader of the RIPscrip 1.54 lines a RIP node sends.

The rules are those of the screen unit's own reader (screens/rip/rip_check.h):
a line ending in an odd number of backslashes continues on the next; every
(joined) line that carries a RIP command starts with "!|"; each command is
"|", level digits, a command character, fixed-width MegaNum parameters
(x < 640, y < 350, colours < 16; "P", "p" and "l" take a point count 2..512
and that many points) and for some commands a text of printable ASCII in
which "\\" escapes only "\\", "|" and "!" and a bare "!" is a fault; after a
command comes "|" or the line end.

Lines without "!|" are the caller's echo or plain text and are not RIP; a
line that has "!|" anywhere but at its start is a fault (a RIP terminal only
reads a command at the start of a line).
"""

X, Y, C = (2, 640), (2, 350), (2, 16)
N1, N2, N3, N4, N5, N6, N8 = (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0), (8, 0)

# name: (parameters, has text, polygon)
COMMANDS = {
    "*": ([], False, False), "e": ([], False, False), "E": ([], False, False),
    "H": ([], False, False), ">": ([], False, False), "#": ([], False, False),
    "w": ([N2, N2, N2, N2, N1, N1], False, False), "v": ([X, Y, X, Y], False, False),
    "g": ([N2, N2], False, False), "c": ([C], False, False), "Q": ([N2] * 16, False, False),
    "a": ([C, N2], False, False), "W": ([N2], False, False), "m": ([X, Y], False, False),
    "T": ([], True, False), "@": ([X, Y], True, False), "Y": ([N2, N2, N2, N2], False, False),
    "X": ([X, Y], False, False), "L": ([X, Y, X, Y], False, False),
    "R": ([X, Y, X, Y], False, False), "B": ([X, Y, X, Y], False, False),
    "C": ([X, Y, N2], False, False), "O": ([X, Y, N2, N2, N2, N2], False, False),
    "o": ([X, Y, N2, N2], False, False), "A": ([X, Y, N2, N2, N2], False, False),
    "V": ([X, Y, N2, N2, N2, N2], False, False), "I": ([X, Y, N2, N2, N2], False, False),
    "i": ([X, Y, N2, N2, N2, N2], False, False),
    "Z": ([X, Y, X, Y, X, Y, X, Y, N2], False, False),
    "P": ([], False, True), "p": ([], False, True), "l": ([], False, True),
    "F": ([X, Y, C], False, False), "=": ([N2, N4, N2], False, False),
    "S": ([N2, C], False, False), "s": ([N2] * 9, False, False),
    "1M": ([N2, X, Y, X, Y, N1, N1, N5], True, False), "1K": ([], False, False),
    "1B": ([N2, N2, N2, N4] + [N2] * 10 + [N6], False, False),
    "1U": ([X, Y, X, Y, N2, N1, N1], True, False), "1I": ([X, Y, N2, N1, N2], True, False),
    "1C": ([X, Y, X, Y, N1], False, False), "1P": ([X, Y, N2, N1], False, False),
    "1W": ([N1], True, False), "1T": ([X, Y, X, Y, N2], False, False),
    "1t": ([N1], True, False), "1E": ([], False, False), "1D": ([N3, N2], True, False),
    "1\x1b": ([N1, N3], True, False), "1G": ([X, Y, X, Y, N2, N2], False, False),
    "1R": ([N8], True, False), "1F": ([N2, N4], True, False),
}


def _digit(c):
    if "0" <= c <= "9":
        return ord(c) - ord("0")
    if "A" <= c <= "Z":
        return ord(c) - ord("A") + 10
    return -1


class _Line:
    def __init__(self, s, faults, commands, numbers=None):
        self.s, self.pos, self.faults, self.commands = s, 0, faults, commands
        self.numbers = numbers

    def fault(self, what):
        self.faults.append(f"{what} at {self.pos} in: {self.s!r}")
        return False

    def run(self):
        if not self.s.startswith("!|"):
            return self.fault("a RIP command not at the start of its line")
        self.pos = 1
        while self.pos < len(self.s):
            if self.s[self.pos] != "|":
                return self.fault("stray characters after a command")
            self.pos += 1
            if not self.command():
                return False
        return True

    def command(self):
        name = ""
        while self.pos < len(self.s) and self.s[self.pos].isdigit() and len(name) < 2:
            name += self.s[self.pos]
            self.pos += 1
        if self.pos >= len(self.s):
            return self.fault("command character missing")
        name += self.s[self.pos]
        self.pos += 1
        if name not in COMMANDS:
            return self.fault(f"unknown command {name!r}")
        params, text, polygon = COMMANDS[name]
        kinds = list(params)
        if polygon:
            n = self.number(N2)
            if n is None:
                return False
            if not 2 <= n <= 512:
                return self.fault(f"polygon of {n} points")
            kinds += [X, Y] * n
        values = []
        for kind in kinds:
            value = self.number(kind)
            if value is None:
                return False
            values.append(value)
        if self.numbers is not None:
            self.numbers.append((name, values))
        start = self.pos
        if text and not self.text():
            return False
        self.commands.append((name, _unescaped(self.s[start:self.pos])))
        return True

    def number(self, kind):
        width, bound = kind
        value = 0
        for _ in range(width):
            d = _digit(self.s[self.pos]) if self.pos < len(self.s) else -1
            if d < 0:
                self.fault("bad or short MegaNum")
                return None
            value = value * 36 + d
            self.pos += 1
        if bound and value >= bound:
            self.fault(f"value {value} out of range")
            return None
        return value

    def text(self):
        while self.pos < len(self.s) and self.s[self.pos] != "|":
            c = self.s[self.pos]
            if not " " <= c <= "~":
                return self.fault("non-printable byte in text")
            if c == "!":
                return self.fault("unescaped ! in text")
            if c == "\\":
                if self.pos + 1 >= len(self.s) or self.s[self.pos + 1] not in "\\|!":
                    return self.fault("bad escape in text")
                self.pos += 2
                continue
            self.pos += 1
        return True


def _unescaped(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            i += 1  # an escape pair stands for its second character
        out.append(text[i])
        i += 1
    return "".join(out)


def _read(output, numbers=None):
    """The faults in `output` (bytes or str, as the node sent it) and the
    commands of its valid lines, (name, text) each; with `numbers`, each
    command's (name, parameters) is added to it."""
    if isinstance(output, bytes):
        output = output.decode("latin-1")
    found, commands = [], []
    logical = ""
    for line in output.split("\r\n")[:-1]:  # what follows the last CR LF is unfinished
        if "\r" in line or "\n" in line:
            if "!|" in line:
                found.append(f"lone CR or LF in a RIP line: {line!r}")
            continue
        backslashes = len(line) - len(line.rstrip("\\"))
        if backslashes % 2 == 1:
            logical += line[:-1]
            continue
        logical += line
        if "!|" in logical:
            _Line(logical, found, commands, numbers).run()
        logical = ""
    return found, commands


def faults(output):
    """Every fault in `output` (bytes or str, as the node sent it)."""
    return _read(output)[0]


def areas_drawn(output):
    """The screen areas (x0, y0, x1, y1) that the drawing commands of
    `output` touch: bars, rectangles, lines, buttons and text positions."""
    numbers = []
    _read(output, numbers)
    areas = []
    for name, values in numbers:
        if name in ("B", "R", "L", "1U"):
            x0, y0, x1, y1 = values[:4]
            areas.append((min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1)))
        elif name in ("@", "m", "F"):
            areas.append((values[0], values[1], values[0], values[1]))
    return areas


def mouse_fields(output):
    """The host commands of the mouse fields and buttons a RIP terminal has
    after `output`: a reset (*) or 1K deletes them all."""
    fields = []
    for name, text in _read(output)[1]:
        if name in ("*", "1K"):
            fields = []
        elif name == "1M":
            fields.append(text)
        elif name == "1U":
            fields.append(text.rsplit("<>", 1)[-1])  # icon<>label<>host command
    return fields


def commands(output):
    """The commands of the valid lines in `output` (bytes or str, as the
    node sent it), (name, text) each."""
    return _read(output)[1]
