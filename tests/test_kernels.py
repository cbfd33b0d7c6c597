"""The kernels: checked in process by the test binary, and whole runs
through each kernel, which must write what the portable reader writes,
byte for byte, and read points themselves.

The test binary (tests/kernels.cpp) lists the kernels and whether this
processor runs each, the portable reader last, runs the program with a
kernel forced (`legkozelebb-kernels run NAME`), and checks each kernel in
process on many thousands of chunks: every size and place of the full
stop, midpoints between floats, layouts, tokens one byte apart, a bad byte
at every place, chunks cut at every place. A kernel that this processor
cannot run is left out; a run on x86-64 that finds no vector kernel to
test fails, and on AArch64 NEON always runs.
"""

import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
import harness
from harness import EMULATOR, PROCESSOR, TEST_BINARY, result_line, transcript

CHUNK = 64 * 1024  # what the program reads at a time
# The processors with kernels, by the names that systems give them, and the
# kernel that every one of them runs.
X86_64 = ("x86_64", "amd64")
AARCH64 = ("aarch64", "arm64")
# The kernel that the processor the suite runs on must choose, where a test
# run names one: CI's runs under emulated processor models.
EXPECTED = os.environ.get("LEGKOZELEBB_EXPECTED_KERNEL", "")


def setUpModule():
    harness.require_program(TEST_BINARY)


def listed():
    """(name, whether this processor runs it) for each kernel, as the test
    binary lists them."""
    lines = subprocess.run(EMULATOR + [TEST_BINARY], stdout=subprocess.PIPE, check=True,
                           text=True).stdout.splitlines()
    return [(line.split()[0], line.endswith(" runs")) for line in lines]


def outcome(kernel, stdin, arguments=()):
    result = subprocess.run(EMULATOR + [TEST_BINARY, "run", kernel] + list(arguments),
                            input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=60, check=False)
    return result.stdout, result.stderr, result.returncode


def taken(kernel, stdin):
    """How many points the kernel read in a run from a file, and the run's
    status, standard error and the end of its standard output."""
    with tempfile.NamedTemporaryFile() as count, tempfile.TemporaryFile() as points, \
            tempfile.TemporaryFile() as out:
        points.write(stdin)
        points.seek(0)
        result = subprocess.run(EMULATOR + [TEST_BINARY, "run", kernel], stdin=points,
                                stdout=out, stderr=subprocess.PIPE, timeout=300, check=False,
                                env=dict(os.environ, LEGKOZELEBB_TAKEN=count.name))
        out.seek(max(out.seek(0, os.SEEK_END) - 64, 0))
        return int(count.read() or -1), result.returncode, result.stderr, out.read()


class Kernels(unittest.TestCase):
    def test_checked_in_process(self):
        checked = subprocess.run(EMULATOR + [TEST_BINARY, "check"], stderr=subprocess.PIPE,
                                 text=True, check=False)
        self.assertEqual((checked.returncode, checked.stderr), (0, ""))

    def test_whole_runs_alike(self):
        # The reader's chunks, the sequences written in batches and the
        # prompts around them, with each kernel the processor runs.
        kernels = [name for name, runs in listed() if runs]
        # The portable reader is the last row, and every processor runs it.
        self.assertEqual(listed()[-1], ("portable", True))
        if EXPECTED:  # a processor model named, under an emulator
            self.assertEqual(kernels[0], EXPECTED)
        elif PROCESSOR in AARCH64:
            self.assertEqual(listed(), [("neon", True), ("portable", True)])
        elif PROCESSOR in X86_64:
            self.assertNotEqual(kernels[0], "portable",
                                "this processor runs none of the vector kernels")
        else:
            self.assertEqual(listed(), [("portable", True)])
        rng = random.Random(12)
        tokens = ["%s%d.%0*d" % (rng.choice(["", "-", "+"]), rng.randrange(10 ** 6),
                                 rng.randrange(1, 9), rng.randrange(10 ** 8) % 10 ** 6)
                  for _ in range(8000)]
        tokens[5000:5002] = ["1e5", "-0,5"]  # declined mid-stream
        layouts = " ".join(tokens).encode()
        head = b"5\n1.5 -2.25\n"
        cases = [
            b"4000\n" + layouts + b"\n",
            b"4000\n" + layouts.replace(b"-0,5", b"-0.5") + b"\n",
            # A point, and one of its values, cut by the end of a read.
            head + b" " * (CHUNK - 5 - len(head)) + b"-123.456789 987.654321\n" * 3
            + b"0.5 0.25\n",
            head + b" " * (CHUNK - 14 - len(head)) + b"-123.456789 987.654321\n" * 3
            + b"0.5 0.25\n",
            b"8\n" + b"".join(b"%d.%d -%d.5\n" % (k * 37, k, k) for k in range(1, 9))
            .replace(b"148.4", b"148x4"),
        ]
        # A batch that arrives when the output buffer is nearly full: the
        # kernels decline exponents, and take the rest.
        cases.append(b"5500\n" + b"1e0 1e0\n" * 2500 + b"3 4\n" * 3000)
        for stdin in cases:
            expected = outcome("portable", stdin)
            self.assertIn(expected[2], (0, 1))
            for kernel in kernels:
                with self.subTest(kernel=kernel, stdin=stdin[:40]):
                    self.assertEqual(outcome(kernel, stdin), expected)
        self.assertEqual(outcome("portable", cases[2])[0], transcript(5, 5))
        # Each kernel read points itself: the dialogue, value by value,
        # would give the same bytes.
        for kernel in kernels:
            with self.subTest(kernel=kernel):
                self.assertGreater(taken(kernel, cases[1])[0], 3000)
                self.assertGreater(taken(kernel, cases[-1])[0], 2000)

    def test_points_that_end_at_a_rooms_end(self):
        # Room is made for the count's points at once, in huge pages of
        # 2 MiB, nothing mapped after it: 524,288 floats fill one, and
        # twice as many two. The search reads up to the last float, and no
        # further, in every kernel; the nearest is the first point.
        for count in (524288, 1048576):
            stdin = b"%d\n1 1\n" % count + b"3 4\n" * (count - 1)
            for kernel in [name for name, runs in listed() if runs]:
                with self.subTest(count=count, kernel=kernel):
                    points, status, errors, end = taken(kernel, stdin)
                    self.assertEqual((status, errors, end.endswith(result_line(1))),
                                     (0, b"", True))
                    self.assertGreater(points, count // 2)

    def test_forcing_a_kernel(self):
        # The same statuses and streams as the program; a kernel this
        # processor lacks, or a name that is none, refused apart from them.
        self.assertEqual(outcome("portable", b"", ["pontok.txt"]),
                         (b"", harness.arguments(b"pontok.txt"), 2))
        for name, runs in listed():
            if not runs:
                result = outcome(name, b"1 5 7\n")
                self.assertEqual((result[0], result[2]), (b"", 77))
                self.assertIn(b"lacks the %s kernel" % name.encode(), result[1])
        result = outcome("nonesuch", b"1 5 7\n")
        self.assertEqual((result[0], result[2]), (b"", 64))


# The system's names of the features that the program's table names.
LINUX_FLAGS = {"sse4.2": "sse4_2", "bmi": "bmi1", "avx512vbmi2": "avx512_vbmi2",
               "avx512bitalg": "avx512_bitalg"}
# AArch64's features, as bits of the word that Linux gives a program
# (AT_HWCAP, <asm/hwcap.h>): what the system, or qemu, says the processor has.
AARCH64_HWCAP = {"asimd": 1 << 1}


def found_features():
    found = subprocess.run(EMULATOR + [TEST_BINARY, "features"], stdout=subprocess.PIPE,
                           text=True, check=True).stdout.split()
    return dict(zip(found[::2], found[1::2]))


@unittest.skipUnless(sys.platform.startswith("linux"),
                     "needs the system's own account of the processor (Linux)")
class Features(unittest.TestCase):
    """The processor features that the program finds are those that the
    system says the processor has and saves the registers of: a kernel's
    needs read from a wrong place would run it where it cannot run, or
    never."""

    @unittest.skipUnless(PROCESSOR in X86_64 and not EMULATOR, "x86-64, run natively")
    def test_x86_64_as_cpuinfo_tells(self):
        with open("/proc/cpuinfo") as info:
            flags = set(next(line for line in info if line.startswith("flags")).split()[2:])
        features = found_features()
        self.assertTrue(features)
        self.assertEqual({name: "has" if LINUX_FLAGS.get(name, name) in flags else "lacks"
                          for name in features}, features)

    @unittest.skipUnless(PROCESSOR in AARCH64, "AArch64, natively or under qemu")
    def test_aarch64_as_the_auxiliary_vector_tells(self):
        # The dynamic loader shows the word that the program was given; an
        # emulator built with the same loader shows its own first.
        shown = subprocess.run(EMULATOR + [TEST_BINARY], stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True, check=True,
                               env=dict(os.environ, LD_SHOW_AUXV="1")).stdout
        words = [line.split()[1] for line in shown.splitlines()
                 if line.startswith("AT_HWCAP:")]
        self.assertTrue(words, shown)
        hwcap = int(words[-1], 16)
        features = found_features()
        self.assertEqual(set(features), set(AARCH64_HWCAP))
        self.assertEqual({name: "has" if hwcap & bit else "lacks"
                          for name, bit in AARCH64_HWCAP.items()}, features)


if __name__ == "__main__":
    unittest.main()
