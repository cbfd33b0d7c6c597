#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz target into a directory.

    python3 tests/fuzz/make_seeds.py DIR

Each seed is the target's four-byte header (how standard input behaves; see
legkozelebb_fuzz.cpp) and then the bytes of standard input: dialogues as
people and scripts give them, and the places where a reader goes wrong.
"""

import hashlib
import math
import os
import struct
import sys
from decimal import Decimal
from fractions import Fraction

WHOLE, BYTE, RANDOM, LINE = range(4)
NO_SIZE, TRUE_SIZE, LYING_SIZE, FAILING_SIZE = range(4)
CHUNK = 64 * 1024  # what the program asks of each read


def header(delivery=WHOLE, terminal=False, size=NO_SIZE, interrupts=False,
           failing_read=False, crlf=False, seed=0, screen=None, errors_on_screen=None,
           one_log=False):
    """Standard output and error are on the screen with a terminal's input,
    unless said otherwise."""
    screen = terminal if screen is None else screen
    errors_on_screen = terminal if errors_on_screen is None else errors_on_screen
    flags = (delivery | terminal << 2 | size << 3 | interrupts << 5
             | failing_read << 6 | crlf << 7)
    return bytes([flags, seed & 0xFF, seed >> 8 & 0xFF,
                  seed >> 16 & 0x1F | one_log << 5 | screen << 6 | errors_on_screen << 7])


def first_choice(seed, limit):
    """The target's first random choice below `limit` for a seed (its
    xorshift generator)."""
    state = (seed * 2654435761 + 1) & 0xFFFFFFFF
    state ^= state << 13 & 0xFFFFFFFF
    state ^= state >> 17
    state ^= state << 5 & 0xFFFFFFFF
    return state % limit


def seed_failing_read(number):
    """A seed whose failing read is read number `number` (0-based)."""
    return next(s for s in range(1, 1 << 22) if first_choice(s, 6) == number)


def float_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def from_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def exact(value):
    """The exact decimal of a float, so that it reads as that float."""
    return str(Decimal(value))


def midpoint_decimals():
    """Decimals that double rounding gets wrong: 16 digits or fewer, so near
    the midpoint between two floats that the nearest double is the midpoint
    itself; each with the float it must read as."""
    found = []
    for bits in range(float_bits(2.0 ** -20), float_bits(2.0 ** 70), 0x123457):
        low, high = from_bits(bits), from_bits(bits + 1)
        half = (Fraction(low) + Fraction(high)) / 2
        scale = 15 - math.floor(math.log10(half))
        nearest = round(half * Fraction(10) ** scale)
        for mantissa in (nearest - 1, nearest + 1):
            decimal = Fraction(mantissa) / Fraction(10) ** scale
            if float(decimal) == float(half):
                text = "%de%d" % (mantissa, -scale)
                found.append((text, low if decimal < half else high))
        if len(found) >= 8:
            return found
    return found


def seeds():
    readme = b"3\n3 4\n1 1\n-1 -1\n"
    for delivery in (WHOLE, BYTE, RANDOM, LINE):
        for terminal in (False, True):
            yield header(delivery, terminal, seed=7), readme
    # Output and error lines in one log; a file that goes on after the
    # count's points, in a log and on the screen.
    yield header(one_log=True), b"2 1 1"
    yield header(BYTE, one_log=True), b"1 x 2\n"
    yield header(size=TRUE_SIZE, one_log=True), b"1 5 7 8 9\n"
    yield header(size=TRUE_SIZE, screen=True, errors_on_screen=True), b"1 5 7\n\n 8\n"
    yield header(size=TRUE_SIZE), b"1 5 7" + b" " * CHUNK + b"x"
    yield header(LINE, size=TRUE_SIZE), b"1 5 7\n \x1a 8\n"
    yield header(size=TRUE_SIZE), readme
    yield header(size=LYING_SIZE, seed=99), b"2000000000 1 2 3 4\n"
    yield header(size=FAILING_SIZE, interrupts=True, seed=3), readme
    yield header(RANDOM, interrupts=True, seed=12345), b"3 3 4 1 1 -1 -1"
    yield header(crlf=True), b"3\r\n3 4\r\n1 1\r\n-1 -1\r\n"

    # Long numbers: a count with many leading zeros, coordinates of many
    # digits, exponents far out.
    yield header(RANDOM, seed=5), b"0" * 300 + b"2 " + b"1" * 150 + b" 0.5 " + \
        b"0." + b"0" * 130 + b"1e130 -" + b"9" * 40 + b"e-41\n"
    yield header(), b"1 1e400 0\n"
    yield header(), b"2 1e-400 0 0e999999999999999999999 0\n"
    yield header(), b"1 3.4028235677973366e38 0\n"

    # Exact midpoints: short decimals on which double rounding errs, and a
    # midpoint written out, a tie, with and without a far nonzero digit.
    for text, value in midpoint_decimals():
        reference = exact(value).encode()
        yield header(), b"2 %s 0 %s 0\n" % (text.encode(), reference)
        yield header(), b"2 %s 0 %s 0\n" % (reference, text.encode())
    half = str(Decimal(1.0 + 2.0 ** -24))  # between 1 and the float after it
    for tail in (b"", b"0" * 150 + b"1"):
        yield header(BYTE), b"2 %s%s 0 1 0\n" % (half.encode(), tail)

    # Bad bytes, commas, and a terminal that asks again.
    yield header(), b"2 1\x002 3 4\n"
    yield header(), b"\x00\x00\x00"
    yield header(), b"2 1,5 2 3 4\n"
    yield header(LINE, terminal=True), b"2\n1,5\n1.5 2\n3 4\n"
    yield header(LINE, terminal=True), b"3.5\n0\n-2\n2147483648\n1\n5 7\n"
    yield header(LINE, terminal=True), b"2\n1 7x 3 4\n1e39 9\n2\n-,5 0\n0 0\n"
    # Ctrl-D: after an Enter on an empty line, after a typed value, on a
    # prompt's line, after an error.
    yield header(LINE, terminal=True), b"3\n\n\x04"
    yield header(LINE, terminal=True), b"3\n5\x04\x04"
    yield header(LINE, terminal=True), b"3\n\x04"
    yield header(LINE, terminal=True), b"1\nx\n\x04"
    # Enter on lines that hold no value, and values typed with Ctrl-D.
    yield header(LINE, terminal=True, seed=2), b"\n\n2\n\n1 2\n \t\n3\n\n4\n"
    yield header(LINE, terminal=True, seed=5), b"1\n\nx\n\n5\x047\x04\x04"
    yield header(LINE, terminal=True, screen=False), b"\n2\n\n1 2\n\n3 4\n"
    # The screen shows what is read: an answer typed ahead that Ctrl-D left
    # open, and digits that join it; one that is bad; stopped and continued
    # in the middle of a value; a typo and a line left open with standard
    # output off the screen; a byte-order mark after a blank typed ahead.
    yield header(LINE, terminal=True, seed=5), b"2\n3 4\x045\n3\n44.9\n"
    yield header(LINE, terminal=True), b"2\n3 4x\x04\n0\n0 0\n"
    yield header(LINE, terminal=True, interrupts=True, seed=21), b"2\n12\x043 0\n100 0\n"
    yield header(LINE, terminal=True, screen=False), b"2\n1 x\n2\n3 4\n"
    yield header(LINE, terminal=True, screen=False), b"2\n1 2\n3 4\x04\x04"
    yield header(LINE, terminal=True, seed=1), b" \xef\xbb\xbf1 1 1\n1\n5 7\n"
    # A read fails: on a prompt's line, and while the rest of a line typed
    # after an error is dropped.
    yield header(LINE, terminal=True, failing_read=True,
                 seed=seed_failing_read(1)), b"2\n1 2\n"
    yield header(BYTE, terminal=True, failing_read=True,
                 seed=seed_failing_read(3)), b"\n,1\x00"
    yield header(failing_read=True, seed=seed_failing_read(0)), readme

    # Byte-order marks: UTF-8's, and UTF-16's, which ends the run.
    yield header(BYTE), b"\xef\xbb\xbf" + readme
    yield header(LINE, terminal=True), b"\xef\xbb\n2\n1 1 0 0\n"
    yield header(), b"\xff\xfe" + readme.decode().encode("utf-16-le")
    yield header(RANDOM, seed=4), b"\xfe\xff" + readme.decode().encode("utf-16-be")

    # Where the screen is: a file read with its output on the screen, error
    # lines to a file; typed values with the output in a file, then Ctrl-D
    # after a value.
    yield header(screen=True), b"2 1 2 3 x\n"
    yield header(BYTE, screen=True), b"2 1 2 3"
    yield header(screen=True, errors_on_screen=True), b"2 1 2 3"
    yield header(LINE, terminal=True, screen=False), b"2\n1 2\n3\x04\x04"
    yield header(LINE, terminal=True, errors_on_screen=False), b"2\n1 x\n3\x04\x04"
    yield header(LINE, terminal=True, screen=False), b"2\n1 x\n2 3 4\n"

    # Ctrl-Z ends the input: after the last value, one value short after
    # CR LF, in the middle of the text.
    yield header(), b"3\r\n3 4\r\n1 1\r\n-1 -1\x1a"
    yield header(crlf=True), b"3\r\n3 4\r\n1 1\r\n-1\r\n\x1a"
    yield header(RANDOM, seed=9), b"2 1 2\x1a3 4\n"
    yield header(LINE, terminal=True), b"2\n1 2\x1a\n3 4\n"

    # Enough points that the prompts fill the output buffer several times,
    # and points of unknown number that the sequences grow for.
    yield header(), b"16000 " + b"0 0 " * 16000 + b"\n"
    yield header(RANDOM, seed=17), b"3000 " + b"1 1 " * 2999 + b"0 0.5\n"
    # Typed ahead at a terminal, more than the output buffer holds.
    yield header(RANDOM, terminal=True, seed=3), b"4000 " + b"0 0 " * 4000 + b"\n"

    # Values across the end of a chunk: the count, a coordinate, its
    # exponent, a bad byte just after the chunk.
    for value, rest in ((b"12", b" " + b"1 0 " * 12 + b"\n"),
                        (b"-12.375", b" 0 5 5\n"),
                        (b"1.5e+12", b" 0 5 5\n"),
                        (b"7", b"x 0\n")):
        for cut in range(len(value) + 1):
            start = CHUNK - cut
            prefix = b"2 " if value != b"12" else b""
            text = prefix + b" " * (start - len(prefix)) + value + rest
            yield header(), text


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py DIR")
    os.makedirs(sys.argv[1], exist_ok=True)
    for head, stdin in seeds():
        data = head + stdin
        name = hashlib.sha1(data).hexdigest()
        with open(os.path.join(sys.argv[1], name), "wb") as seed:
            seed.write(data)


if __name__ == "__main__":
    main()
