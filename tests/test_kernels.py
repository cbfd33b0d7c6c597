"""Bulk input read through each vector kernel and through the portable
reader alone: the same output, byte for byte, whatever the input.

A native x86-64 build makes, beside the program, a build forced to each
kernel and one to none (legkozelebb-portable, the reference), and
legkozelebb-kernels, which lists the kernels and whether this processor
runs each, and checks that each reads plain points whole. A kernel that
this processor cannot run is left out; a run that finds no kernel to test
fails. The values' floats are compared through the nearest point: each
probe is a point of the value itself and one of the float it must read as,
both ways round, so that a value read even one float off changes the
answer.
"""

import os
import random
import subprocess
import sys
import unittest
from decimal import Decimal
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
from harness import BINARY, EMULATOR, transcript
from test_exactness import exact_text, nearest_float32

BUILDS = os.path.dirname(os.path.abspath(BINARY))
LISTER = os.path.join(BUILDS, "legkozelebb-kernels")
CHUNK = 64 * 1024  # what the program reads at a time


def build(name):
    return os.path.join(BUILDS, "legkozelebb-" + name)


def runnable_kernels():
    """The kernels this processor runs, by name, as legkozelebb-kernels
    lists them; fails where there are none to test."""
    if not os.path.isfile(LISTER):
        raise AssertionError(
            "no kernel builds beside %s: a native x86-64 build makes them "
            "(cmake -S . -B build && cmake --build build)" % BINARY)
    listed = subprocess.run([LISTER], stdout=subprocess.PIPE, check=True, text=True).stdout
    names = [line.split()[0] for line in listed.splitlines() if line.endswith(" runs")]
    if not names:
        raise AssertionError("this processor runs none of the kernels:\n" + listed)
    return names


RUNNABLE = {}


def setUpModule():
    RUNNABLE.update((name, build(name)) for name in runnable_kernels())


def outcome(path, stdin):
    result = subprocess.run(EMULATOR + [path], input=stdin, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60, check=False)
    return result.stdout, result.stderr, result.returncode


def token(rng, size, dot=None, sign=""):
    """A plain decimal of `size` bytes after its sign, a full stop at `dot`."""
    digits = [rng.choice("0123456789") for _ in range(size)]
    if dot is not None:
        digits[dot] = "."
    return sign + "".join(digits)


def short_midpoints(rng, count):
    """Midpoints between two floats that a decimal of at most 15 bytes
    writes exactly, and the decimals a last digit away: a product off by an
    ulp would round them to the wrong float."""
    found = []
    while len(found) < count:
        exponent = rng.randint(-14, 23)  # the spacing of the floats is 2^exponent
        low = Fraction(rng.randrange(1 << 23, 1 << 24)) * Fraction(2) ** exponent
        half = low + Fraction(2) ** exponent / 2
        text = format(Decimal(half.numerator) / Decimal(half.denominator), "f")
        if len(text) > 15:
            continue
        last = Decimal(1).scaleb(Decimal(text).as_tuple().exponent)
        for value in (Decimal(text), Decimal(text) - last, Decimal(text) + last):
            found.append(format(value, "f"))
    return found


def probes():
    rng = random.Random(24)
    texts = []
    for size in range(1, 18):  # past the kernels' 15 bytes
        for dot in sorted({None, 0, size // 2, size - 1}, key=str):
            texts.append(token(rng, size, dot, rng.choice(["", "-", "+"])))
    texts += short_midpoints(rng, 40)
    texts += ["0", "-0", "+0", "-0.0", ".5", "5.", "+.5", "-5.", "0001.5", "000000000000001",
              "0.00000000000001", "-.00000000000001", "999999999999999", "99999999999999.9",
              "9007199254740993", "1234567890123456789", "1e38", "3.4028235e38",
              "1.17549435e-38", "1e-45", "1.5E+3", "7e0"]
    return texts


class Kernels(unittest.TestCase):
    def assert_alike(self, stdin, reference=None):
        """Every kernel's build writes what the portable reader's writes (and
        that is `reference` where given)."""
        expected = outcome(build("portable"), stdin)
        if reference is not None:
            self.assertEqual(expected, reference, "the portable reader on %r" % stdin[:200])
        for name, path in RUNNABLE.items():
            self.assertEqual(outcome(path, stdin), expected,
                             "%s kernel on %r" % (name, stdin[:200]))

    def test_plain_points_are_taken_whole(self):
        # Outputs alike would hide a kernel that declines every point, as
        # the portable reader then reads them: legkozelebb-kernels checks
        # that each takes plain points whole, and writes their prompts.
        checked = subprocess.run([LISTER, "check"], stderr=subprocess.PIPE, text=True,
                                 check=False)
        self.assertEqual((checked.returncode, checked.stderr), (0, ""))

    def test_values_read_as_the_same_floats(self):
        for text in probes():
            if not any(c.isdigit() for c in text):  # no number at all
                self.assert_alike(("1\n%s 0\n" % text).encode())
                continue
            value = nearest_float32(Fraction(Decimal(text)))
            if value is None:
                continue
            exact = exact_text(value)
            with self.subTest(text=text):
                for first, second in ((text, exact), (exact, text)):
                    stdin = ("2\n%s %s\n%s %s\n" % (first, first, second, second)).encode()
                    self.assert_alike(stdin, (transcript(2, 1), b"", 0))

    def test_layouts(self):
        rng = random.Random(7)
        separators = [" ", "  ", "\t", "\n", "\r\n", " \r\n", "\n\n", " " * 40]
        for layout in range(12):
            count = 3000
            parts = [str(count), "\n"]
            for _ in range(2 * count):
                size = rng.choice([1, 2, 5, 9, 10, 11, 14, 15, 16, 19])
                dot = rng.choice([None, rng.randrange(size)])
                text = token(rng, size, dot, rng.choice(["", "-", "+"]))
                if rng.random() < 0.02:
                    text += rng.choice(["e5", "E-3", "e+12"])
                parts += [text, separators[layout % 4] if layout < 4 else rng.choice(separators)]
            stdin = "".join(parts).encode()
            with self.subTest(layout=layout):
                self.assert_alike(stdin)

    def test_tokens_one_byte_apart(self):
        # As many tokens as 64 bytes can start, one in every two bytes, with
        # a bad one among them now and then.
        rng = random.Random(9)
        count = 5000
        values = [rng.choice("0123456789") for _ in range(2 * count)]
        self.assert_alike(("%d %s\n" % (count, " ".join(values))).encode())
        for bad in range(1, 2 * count, 997):
            values[bad] = rng.choice(["+", "-", ".", "x"])
            self.assert_alike(("%d %s\n" % (count, " ".join(values))).encode())

    def test_values_across_the_end_of_a_chunk(self):
        # A point, or one of its values, cut by the end of a 64 KiB read.
        for cut in range(0, 40):
            head = b"5\n1.5 -2.25\n"
            point = b"-123.456789 987.654321\n"
            fill = CHUNK - cut - len(head)
            stdin = head + b" " * fill + point * 3 + b"0.5 0.25\n"
            with self.subTest(cut=cut):
                self.assert_alike(stdin, (transcript(5, 5), b"", 0))

    def test_a_bad_byte_anywhere(self):
        points = b"".join(b"%d.%d -%d.5\n" % (k * 37, k, k) for k in range(1, 9))
        head = b"8\n"
        for position in range(len(points)):
            for bad in (b"x", b"\x00", b","):
                stdin = head + points[:position] + bad + points[position + 1:]
                with self.subTest(position=position, bad=bad):
                    self.assert_alike(stdin)


if __name__ == "__main__":
    unittest.main()
