"""The search names the truly nearest point, checked against exact rationals."""

import math
import os
import random
import struct
import sys
import unittest
from decimal import Decimal, localcontext
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
import harness
from harness import assert_run, points_input, prompts, run_many, too_large, transcript

setUpModule = harness.require_program  # the suite needs the program


FLT_MAX = struct.unpack("<f", struct.pack("<I", 0x7F7FFFFF))[0]


def as_float32(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def to_float32(value):
    """The float nearest to a double (the double is in range)."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def bits_of(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def neighbour(value, steps):
    """The float `steps` representable values above a non-negative float."""
    return as_float32(bits_of(value) + steps)


def exact_text(value):
    """The exact decimal expansion of a float, so the program reads the
    very float that the reference uses."""
    return format(Decimal(value), "f") if value == 0 else str(Decimal(value))


def nearest(points):
    """1-based number of the first point with the smallest exact key."""
    keys = [Fraction(x) ** 2 + Fraction(y) ** 2 for x, y in points]
    return keys.index(min(keys)) + 1


def check(test, point_sets):
    """Each set of points gets the answer that exact rationals give."""
    inputs = [points_input([(exact_text(x), exact_text(y)) for x, y in points])
              for points in point_sets]
    for points, stdin, result in zip(point_sets, inputs, run_many(inputs)):
        with test.subTest(points=points):
            assert_run(test, result, transcript(len(points), nearest(points)), b"", 0, stdin)


def random_float(rng):
    """A finite float of any exponent, subnormals included, either sign."""
    while True:
        value = as_float32(rng.getrandbits(32))
        if value == value and abs(value) <= FLT_MAX:
            return value


class Exactness(unittest.TestCase):
    def test_named_cases(self):
        cases = [
            # Squares beyond single precision: the running minimum would
            # overflow to infinity and keep the first point.
            [(2e20, 0), (1e20, 0), (3e20, 0)],
            [(FLT_MAX, FLT_MAX), (FLT_MAX, neighbour(FLT_MAX, -1))],
            # Squares below single precision would flush to zero and tie.
            [(1e-30, 0), (1e-31, 0)],
            [(as_float32(1), 0), (as_float32(2), 0), (0, as_float32(1))],
            # The sum of the squares is not exact in double: 1 + 2^-60.
            [(1, 2.0 ** -30), (1, 0)],
            [(1, 2.0 ** -30), (1, 2.0 ** -31), (1, 2.0 ** -30)],
            [(2.0 ** -30, 1), (1, 2.0 ** -31)],
            # Exact ties go to the earliest, whatever the signs and order.
            [(3, 4), (5, 0), (-4, 3), (0, -5)],
            [(0.5, 0.25), (-0.25, 0.5), (0.25, -0.5)],
        ]
        check(self, cases)

    def test_near_ties_against_rationals(self):
        # Each set holds a base point and points whose keys differ from its
        # key by a few units in the last place, or not at all.
        rng = random.Random(20261215)
        cases = []
        for _ in range(150):
            x, y = random_float(rng), random_float(rng)
            if rng.random() < 0.5:  # exponents far apart
                y = to_float32(x * 2.0 ** -rng.randint(0, 40) * (1 + rng.random()))
            x, y = abs(x), abs(y)
            points = [(x, y)]
            for _ in range(rng.randint(1, 12)):
                kind = rng.randrange(4)
                if kind == 0:    # the same key: signs and swap
                    p = (rng.choice([x, -x]), rng.choice([y, -y]))
                    points.append(p if rng.random() < 0.5 else p[::-1])
                elif kind == 1:  # one coordinate an ulp or two away
                    points.append((neighbour(x, rng.randint(-2, 2)) if x > 0 else x, y))
                elif kind == 2:
                    points.append((x, neighbour(y, rng.randint(-2, 2)) if y > 0 else y))
                else:            # both moved, in opposite directions
                    points.append((neighbour(x, 1), neighbour(y, -1) if y > 0 else y))
            rng.shuffle(points)
            cases.append(points)
        check(self, cases)

    def test_wide_exponents_against_rationals(self):
        rng = random.Random(7)
        check(self, [[(random_float(rng), random_float(rng))
                      for _ in range(rng.randint(1, 40))] for _ in range(100)])


# Halfway between FLT_MAX and the next power of two: from here up, a value
# rounds to infinity.
OVERFLOW = Fraction(2 ** 128 - 2 ** 103)


def nearest_float32(q):
    """The float nearest to a rational, a tie going to the one whose last bit
    is 0; None when it rounds beyond the largest float."""
    magnitude = abs(q)
    if magnitude >= OVERFLOW:
        return None
    guess = bits_of(to_float32(min(float(magnitude), FLT_MAX)))  # a float or so off
    candidates = [as_float32(bits) for bits in (guess - 1, guess, guess + 1)
                  if 0 <= bits <= 0x7F7FFFFF]
    best = min(candidates, key=lambda f: (abs(Fraction(f) - magnitude), bits_of(f) & 1))
    return -best if q < 0 else best


def midpoint(value):
    """The rational halfway between a non-negative float and the next one,
    which is 2^128 for the largest."""
    if value == FLT_MAX:
        return OVERFLOW
    return (Fraction(value) + Fraction(neighbour(value, 1))) / 2


def plain(value):
    """A Decimal written out in full, without an exponent."""
    return format(value, "f")


def check_reads_as(test, texts):
    """The program reads each decimal as the float nearest to it, or rejects
    it when that is beyond the floats."""
    cases = []  # (the text, its float or None, the input, the outcome)
    for text in texts:
        expected = nearest_float32(Fraction(Decimal(text)))
        if expected is None:
            cases.append((text, None, points_input([(text, 0)]),
                          (prompts(1, 1), too_large(1, b"elso"), 1)))
            continue
        # Neither is nearer than the other: the first point wins both ways.
        reference = exact_text(expected)
        for points in ([(text, 0), (reference, 0)], [(reference, 0), (text, 0)]):
            cases.append((text, expected, points_input(points), (transcript(2, 1), b"", 0)))
    results = run_many([stdin for _, _, stdin, _ in cases])
    for (text, expected, stdin, outcome), result in zip(cases, results):
        with test.subTest(text=text[:40], reads_as=expected):
            assert_run(test, result, *outcome, stdin)


class Conversion(unittest.TestCase):
    """Every decimal reads as the nearest float, as exact rationals say."""

    def test_short_decimals_against_rationals(self):
        rng = random.Random(3)
        texts = []
        for _ in range(150):
            mantissa = rng.randrange(1, 10 ** rng.randint(1, 17))
            texts.append("%s%de%d" % (rng.choice("+-"), mantissa, rng.randint(-60, 30)))
        check_reads_as(self, texts)

    def test_short_decimals_that_double_rounding_gets_wrong(self):
        # Decimals of at most 16 digits that lie a hair off the midpoint
        # between two floats, so near that the nearest double is the
        # midpoint itself: rounding that to float again would pick the even
        # neighbour whichever side the decimal lies on.
        rng = random.Random(5)
        texts = []
        while len(texts) < 60:
            value = as_float32(rng.randint(bits_of(2.0 ** -20), bits_of(2.0 ** 70)))
            half = midpoint(value)
            for digits in (15, 16):
                scale = digits - 1 - math.floor(math.log10(half))
                nearest = round(half * Fraction(10) ** scale)
                for mantissa in (nearest - 1, nearest, nearest + 1):
                    decimal = Fraction(mantissa) / Fraction(10) ** scale
                    if decimal == half or float(decimal) != float(half):
                        continue
                    exact = Decimal(mantissa).scaleb(-scale)
                    texts.append("%de%d" % (mantissa, -scale) if len(texts) % 2 == 0
                                 else plain(exact))
        check_reads_as(self, texts)

    # Values that the one-pass reader takes: every count of digits up to 19
    # in the integer part and in the fraction, with and without a sign and
    # an exponent.
    @staticmethod
    def plain_values():
        rng = random.Random(11)
        values = []
        for count in range(1, 20):
            digits = "".join(rng.choice("0123456789") for _ in range(count - 1))
            digits = rng.choice("123456789") + digits
            for text in (digits, "0." + digits, digits + "." + digits[: 19 - count]):
                values.append(text)
                values.append("-" + text + "e-7")
                values.append("+" + text + "E+3")
        return values

    def test_plain_values_against_rationals(self):
        check_reads_as(self, self.plain_values())

    # Values it declines to the streaming reader, which must read them as
    # exactly: more than 19 digits, a mantissa past 2^53, powers of ten past
    # 10^22, exponents of more digits than it takes, leading zeros.
    DECLINED = [
        "12345678901234567890", "1234567890.1234567890", "0.12345678901234567891",
        "9007199254740993", "9007199254740992", "18446744073709551615",
        "1e22", "1e23", "1e-22", "1e-23", "123e21", "123e-25",
        "1e0022", "1e00022", "1.5e0000000000000000001",
        "0000000000000000000000001.5", "0.0000000000000000000000015",
    ]

    def test_declined_values_against_rationals(self):
        check_reads_as(self, self.DECLINED)

    def test_long_decimals_near_midpoints(self):
        # A midpoint written out exactly is a tie; a digit beyond the first
        # hundred and twenty decides it either way.
        rng = random.Random(8)
        values = [0.0, as_float32(1), FLT_MAX, 1.0, 3.0]
        values += [abs(random_float(rng)) for _ in range(10)]
        values += [as_float32(rng.randrange(1, 1 << 23)) for _ in range(4)]  # subnormal
        texts = []
        for value in values:
            half = Decimal(float(midpoint(value)))  # a midpoint is an exact double
            with localcontext() as context:
                context.prec = 1000
                tiny = Decimal(1).scaleb(half.adjusted() - 300)
                nearby = [half, half + tiny, half - tiny]
            around = [plain(number) for number in nearby]
            whole = around[0] if "." in around[0] else around[0] + "."
            texts += around + [whole + "0" * 200, whole + "0" * 200 + "1"]
        check_reads_as(self, texts)


if __name__ == "__main__":
    unittest.main()
