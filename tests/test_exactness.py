"""The search names the truly nearest point, checked against exact rationals."""

import random
import struct
import unittest
from decimal import Decimal
from fractions import Fraction

from harness import describe, points_input, run, transcript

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


def check(test, points):
    stdin = points_input([(exact_text(x), exact_text(y)) for x, y in points])
    result = run(stdin)
    test.assertEqual((result.stdout, result.returncode),
                     (transcript(len(points), nearest(points)), 0),
                     describe(stdin, result))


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
        for points in cases:
            with self.subTest(points=points):
                check(self, points)

    def test_near_ties_against_rationals(self):
        # Each set holds a base point and points whose keys differ from its
        # key by a few units in the last place, or not at all.
        rng = random.Random(20261215)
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
            with self.subTest(points=points):
                check(self, points)

    def test_wide_exponents_against_rationals(self):
        rng = random.Random(7)
        for _ in range(100):
            points = [(random_float(rng), random_float(rng))
                      for _ in range(rng.randint(1, 40))]
            with self.subTest(points=points):
                check(self, points)


if __name__ == "__main__":
    unittest.main()
