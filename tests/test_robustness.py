"""Hostile input and failing resources: the program answers, never crashes."""

import fcntl
import os
import pty
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
import harness
from harness import (BINARY, COMMAND, COUNT_PROMPT, INPUT_ERROR, LINE_BREAK, MEMORY_ERROR,
                     NATIVE, NOT_INTEGER, NOT_NATIVE, OUTPUT_ERROR, SANITIZED, assert_run,
                     describe, missing, not_number, points_input, prompts, result_line, run,
                     run_in_pieces, run_many, too_large, transcript)

setUpModule = harness.require_program  # the suite needs the program

SEEDS = [
    b"3 3 4 1 1 -1 -1\n",
    b"1\n5\n7\n",
    b"2\n1e2 -0.5\n.5 5.\n",
    b"4\t+7 2.5E-3 0 0\r\n-0 1 3.4028235e38 -1e-45\n",
    b"2 1e-30 0 1e-31 0",
]

ALPHABET = (b"0123456789+-.,eExabinfz"
            b"\x00\x7f\x80\xc3\xa9\xff"
            b" \t\n\r\v\f")


def mutate(rng, data):
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        position = rng.randint(0, len(data))
        operation = rng.randrange(3)
        byte = rng.choice(ALPHABET)
        if operation == 0 or not data:
            data.insert(position, byte)
        elif operation == 1:
            del data[min(position, len(data) - 1)]
        else:
            data[min(position, len(data) - 1)] = byte
    return bytes(data)


def check_outcome(test, stdin, result):
    """Either a whole dialogue with its result, or prompts and one error line."""
    explain = describe(stdin, result)
    asked = result.stdout.count(b"Kerem a(z)")
    if result.returncode == 0:
        test.assertEqual(result.stderr, b"", explain)
        count = asked // 2
        test.assertGreaterEqual(count, 1, explain)
        head = prompts(count)
        test.assertTrue(result.stdout.startswith(head), explain)
        nearest = result.stdout[len(head):]
        test.assertIn(nearest, [result_line(k) for k in range(1, count + 1)], explain)
    else:
        test.assertEqual(result.returncode, 1, explain)
        test.assertTrue(result.stderr.startswith(b"Hiba: "), explain)
        test.assertEqual(result.stderr.count(b"\n"), 1, explain)
        test.assertTrue(result.stderr.endswith(LINE_BREAK), explain)
        test.assertEqual(result.stdout, prompts(asked, asked), explain)


class MutatedDialogues(unittest.TestCase):
    """3,000 mutated dialogues, 500 for each seed."""

    RUNS = 500

    def test_mutated_dialogues(self):
        for seed in range(4, 10):
            rng = random.Random(seed)
            inputs = [mutate(rng, rng.choice(SEEDS)) for _ in range(self.RUNS)]
            outcomes = {0: 0, 1: 0}
            for stdin, result in zip(inputs, run_many(inputs)):
                check_outcome(self, stdin, result)
                outcomes[result.returncode] += 1
            # Both kinds of outcome must be exercised, or the mutations are
            # too tame (or too wild) to test anything.
            self.assertGreater(outcomes[0], self.RUNS // 10, (seed, outcomes))
            self.assertGreater(outcomes[1], self.RUNS // 10, (seed, outcomes))


@unittest.skipUnless(os.path.isfile(harness.MODEL), "no fuzz target built to replay (%s)"
                     % harness.MODEL)
class FuzzSeeds(unittest.TestCase):
    """The fuzz target's seeds replayed through the program and the target's
    model of it, which spells the texts and the screen's rules again: a
    change to one that the other does not share shows here, at every
    build, and not only where clang fuzzes."""

    def test_seeds_replayed(self):
        with tempfile.TemporaryDirectory() as seeds:
            subprocess.run([sys.executable, os.path.join(harness.TOP, "tests", "fuzz",
                                                         "make_seeds.py"), seeds], check=True)
            files = sorted(os.path.join(seeds, name) for name in os.listdir(seeds))
            result = subprocess.run(harness.EMULATOR + [harness.MODEL] + files,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    timeout=300, check=False)
        self.assertEqual((result.returncode, result.stdout),
                         (0, b"%d inputs replayed\n" % len(files)),
                         result.stderr.decode(errors="replace")[-3000:])


MIB = 1024 * 1024


def limit_memory(megabytes):
    def apply():
        limit = int(megabytes * 1024 * 1024)
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return apply


@unittest.skipUnless(NATIVE, NOT_NATIVE)
class Resources(unittest.TestCase):
    def test_output_that_cannot_be_written(self):
        # The dialogue, and the help and the version, on a full disk and on
        # standard output closed.
        for arguments in ([], ["--help"], ["--version"]):
            with self.subTest(arguments=arguments):
                with open("/dev/full", "wb") as full:
                    result = subprocess.run(COMMAND + arguments, input=b"1 5 7\n", stdout=full,
                                            stderr=subprocess.PIPE, timeout=30, check=False)
                self.assertEqual((result.returncode, result.stderr), (1, OUTPUT_ERROR))
                result = subprocess.run(COMMAND + arguments, input=b"1 5 7\n",
                                        stderr=subprocess.PIPE, timeout=30, check=False,
                                        preexec_fn=lambda: os.close(1))
                self.assertEqual((result.returncode, result.stderr), (1, OUTPUT_ERROR))

    def test_output_that_fails_before_the_input_ends(self):
        # The write error is named, not the value that is missing after it.
        with open("/dev/full", "wb") as full:
            result = subprocess.run(COMMAND, input=b"2 1 1", stdout=full,
                                    stderr=subprocess.PIPE, timeout=30, check=False)
        self.assertEqual((result.returncode, result.stderr), (1, OUTPUT_ERROR))

    def test_a_stop_costs_no_output(self):
        # Stopped and continued twice while its output waits on a full
        # pipe: the continue signal cuts the waiting write short, which
        # goes on where it stopped.
        count = 200000
        stdin = b"%d\n" % count + b"1 1\n" * count
        read_end, write_end = os.pipe()
        with tempfile.TemporaryFile() as source:
            source.write(stdin)
            source.seek(0)
            process = subprocess.Popen(COMMAND, stdin=source, stdout=write_end,
                                       stderr=subprocess.PIPE)
        os.close(write_end)
        with harness.ending(process):
            for _ in range(2):
                harness.stop_and_continue(process, "wait on the full pipe")
                time.sleep(0.2)
            with os.fdopen(read_end, "rb") as output:
                written = output.read()
            status = process.wait(timeout=60)
            errors = process.stderr.read()
        self.assertEqual((status, errors, len(written)), (0, b"", len(transcript(count, 1))))
        self.assertEqual(written, transcript(count, 1))

    def test_a_stop_costs_no_error_line(self):
        # The error line waits on a full pipe of standard error: stopped
        # and continued there, its write goes on, and the line arrives.
        read_end, write_end = os.pipe()
        filler = b"." * fcntl.fcntl(write_end, fcntl.F_GETPIPE_SZ)
        os.write(write_end, filler)
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=write_end)
        os.close(write_end)
        with harness.ending(process):
            process.stdin.write(b"x\n")
            process.stdin.close()
            harness.stop_and_continue(process, "wait on the full pipe")
            with os.fdopen(read_end, "rb") as errors:
                told = errors.read()
            status = process.wait(timeout=30)
        self.assertEqual((status, told), (1, filler + NOT_INTEGER))

    def test_a_redraw_that_cannot_be_written(self):
        # At the screen the prompt is drawn again after a continue; where
        # the terminal has gone by then, that is a write error, and named
        # so, not the end of input that the next read would find.
        controller, terminal = pty.openpty()
        process = subprocess.Popen(COMMAND, stdin=terminal, stdout=terminal,
                                   stderr=subprocess.PIPE, start_new_session=True)
        os.close(terminal)
        with harness.ending(process):
            harness.read_until(controller, bytearray(), COUNT_PROMPT)
            harness.stop(process, "wait for input")
            os.close(controller)
            os.kill(process.pid, signal.SIGCONT)
            status = process.wait(timeout=30)
            errors = process.stderr.read()
        self.assertEqual((status, errors), (1, OUTPUT_ERROR))

    def test_input_that_cannot_be_read(self):
        directory = os.open("/", os.O_RDONLY)
        try:
            cases = [("a directory", directory, None),
                     ("closed", subprocess.DEVNULL, lambda: os.close(0))]
            for name, stdin, preexec_fn in cases:
                with self.subTest(stdin=name):
                    result = run(stdin, preexec_fn=preexec_fn)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (1, COUNT_PROMPT, INPUT_ERROR))
        finally:
            os.close(directory)

    @unittest.skipIf(SANITIZED, "the sanitizers reserve address space of their own")
    def test_huge_count_costs_no_memory(self):
        stdin = b"2000000000 1 2 3 4\n"
        result = run(stdin, preexec_fn=limit_memory(64))
        self.assertEqual((result.returncode, result.stderr), (1, missing(3, b"elso")),
                         describe(stdin, result))

    @unittest.skipIf(SANITIZED, "the sanitizers reserve address space of their own")
    def test_huge_count_in_a_file_reserves_only_what_the_file_holds(self):
        # Room is made in advance for the points that the rest of a file can
        # hold, at four bytes a point, and where even that cannot be had,
        # the points come without it.
        for blanks in (8 * MIB, 48 * MIB):  # room for 2 Mi points, for 12 Mi
            with self.subTest(blanks=blanks), tempfile.TemporaryFile() as points:
                points.write(b"2000000000" + b" " * blanks + b"1 2 3 4\n")
                points.seek(0)
                result = run(points, preexec_fn=limit_memory(64))
                self.assertEqual((result.returncode, result.stderr),
                                 (1, missing(3, b"elso")))

    @unittest.skipIf(SANITIZED, "the sanitizers reserve address space of their own")
    def test_huge_count_takes_no_memory(self):
        # Waiting for its points, the program holds no memory for the two
        # billion that the count promises (16 GiB): room for them is at
        # most address space, which costs nothing until it is touched.
        result, resident = run_in_pieces([b"2000000000\n", b"1 2\n"], peak="VmHWM")
        self.assertLess(resident, 64 * 1024)
        self.assertEqual((result.returncode, result.stderr), (1, missing(2, b"elso")))

    @unittest.skipIf(SANITIZED, "the sanitizers reserve address space of their own")
    def test_more_points_than_memory(self):
        # An endless stream of zeros fills the memory that the limit allows.
        with subprocess.Popen(["sh", "-c", "echo 2147483647; exec yes 0"],
                              stdout=subprocess.PIPE) as source:
            result = run(source.stdout, timeout=60, stdout=subprocess.DEVNULL,
                         preexec_fn=limit_memory(64))
            source.kill()
        self.assertEqual((result.returncode, result.stderr), (1, MEMORY_ERROR))


# Where Linux has huge pages to advise.
HUGE_PAGES = "/sys/kernel/mm/transparent_hugepage"


@unittest.skipUnless(NATIVE and sys.platform.startswith("linux"), NOT_NATIVE)
class Released(unittest.TestCase):
    """The program holds no file open past its use, and gives back every
    room it maps for the points, whole, with no call for memory that the
    system refuses: at the end of a run (strace), and while it waits at a
    terminal (/proc)."""

    COUNT = 600000  # rooms of 2.4 MB, mapped straight from the system

    @unittest.skipIf(SANITIZED, "the sanitizers map memory of their own")
    @unittest.skipUnless(shutil.which("strace"), "needs strace (apt-get install strace)")
    def test_everything_given_back_at_the_end(self):
        stdin = points_input([(3, 4)] * (self.COUNT - 1) + [(1, 1)])
        for source in ("pipe", "file"):
            with self.subTest(stdin=source), tempfile.NamedTemporaryFile() as log, \
                    tempfile.TemporaryFile() as points:
                points.write(stdin)
                points.seek(0)
                result = subprocess.run(
                    ["strace", "-f", "-qq", "-o", log.name, "-e",
                     "trace=open,openat,close,mmap,munmap,madvise"] + COMMAND,
                    stdin=points if source == "file" else None,
                    input=stdin if source == "pipe" else None,
                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                opened, rooms, calls, refused = set(), [], 0, []
                for line in log.read().decode().splitlines():
                    call = re.match(r"\d+ +(\w+)\((.*)\) += (-?\w+)", line)
                    if not call:
                        continue
                    name, args, value = call.groups()
                    # Advice for huge pages is refused only by a kernel
                    # that has none.
                    if value.startswith("-") and (name in ("mmap", "munmap") or (
                            name == "madvise" and os.path.isdir(HUGE_PAGES))):
                        refused.append(line)
                    if name in ("open", "openat") and not value.startswith("-"):
                        opened.add(int(value))
                    elif name == "close":
                        opened.discard(int(args))
                    elif name == "mmap" and "MAP_ANONYMOUS" in args and "PROT_WRITE" in args:
                        size = int(args.split(", ")[1])
                        if size >= 2 * MIB:
                            rooms.append((int(value, 16), int(value, 16) + size))
                            calls += 1
                    elif name == "munmap":
                        start = int(args.split(", ")[0], 16)
                        rooms = subtract(rooms, start, start + int(args.split(", ")[1]))
                self.assertEqual((opened, rooms), (set(), []), "open at the end, and mapped")
                self.assertEqual(refused, [])
                self.assertGreaterEqual(calls, 2)  # a room for each sequence

    def test_nothing_left_open_while_waiting(self):
        controller, terminal = pty.openpty()
        process = subprocess.Popen(COMMAND, stdin=terminal, stdout=terminal,
                                   stderr=terminal, start_new_session=True)
        os.close(terminal)
        try:
            seen = b""
            os.write(controller, b"%d\n" % self.COUNT)
            while not seen.endswith(b"elso koordinatajat"):
                seen += os.read(controller, 4096)
            descriptors = sorted(int(fd) for fd in os.listdir("/proc/%d/fd" % process.pid))
            with open("/proc/%d/maps" % process.pid) as maps:
                regions = [line.split()[0].split("-") for line in maps
                           if len(line.split()) == 5]  # anonymous: no file named
        finally:
            process.kill()
            process.wait()
            os.close(controller)
        self.assertEqual(descriptors, [0, 1, 2])
        if SANITIZED:
            return  # the sanitizers map memory of their own
        # Room for the count's points, whole huge pages aligned to one,
        # the rest of what was mapped given back.
        sizes = [int(end, 16) - int(start, 16) for start, end in regions
                 if int(start, 16) % (2 * MIB) == 0 and int(end, 16) % (2 * MIB) == 0
                 and int(end, 16) - int(start, 16) >= 2 * MIB]
        self.assertIn(sum(sizes), (0, 2 * 4 * MIB))  # 0 where the system strictly commits


def subtract(ranges, start, end):
    """The ranges [a, b) less [start, end)."""
    left = []
    for a, b in ranges:
        left += [(a, min(b, start))] if a < start else []
        left += [(max(a, end), b)] if b > end else []
    return [(a, b) for a, b in left if a < b]


def growth_input(count, special):
    """`count` points at (3, 4) but for two: (0, 2) at index `special` and
    (2, 0) after it, equally near, so the first of them must win. Points
    that a regrowth lost, doubled or shifted between the two sequences move
    the answer. Returns the count's line, the points, and the answer."""
    points = [b"3 4\n"] * count
    points[special] = b"0 2\n"
    points[special + 1] = b"2 0\n"
    return b"%d\n" % count, b"".join(points), special + 1


def grows():
    """Whether the program grows its sequences as points come, from 1,024
    points, rather than making room for the count's points at once: a
    32-bit or Windows build, or Linux told to promise no more memory than
    it has (vm.overcommit_memory 2)."""
    if not os.path.isfile(BINARY):
        return False
    with open(BINARY, "rb") as binary:
        head = binary.read(5)
    if head[:2] == b"MZ" or head == b"\x7fELF\x01":
        return True
    try:
        with open("/proc/sys/vm/overcommit_memory") as setting:
            return NATIVE and setting.read().strip() == "2"
    except OSError:
        return False


@unittest.skipUnless(grows(), "this build makes room for the count's points at once; the "
                     "test binary checks the growth itself")
class Growth(unittest.TestCase):
    """Points whose number the program cannot know in advance (a pipe, the
    count read before the points arrive), where the sequences double from
    1,024 points as they fill: the points around each doubling, up to half a
    million, the last rooms mapped from the system."""

    def test_points_around_each_regrowth(self):
        for doubling in range(10):
            room = 1024 << doubling
            for count, special in ((room, room - 2), (room + 1, room - 1),
                                   (room + 2, 0)):
                count_line, points, nearest = growth_input(count, special)
                with self.subTest(count=count, special=special):
                    result, _ = run_in_pieces([count_line, points])
                    self.assertEqual(
                        (result.stdout.count(b"Kerem a(z)"), result.stdout[-60:],
                         result.stderr, result.returncode),
                        (2 * count, (prompts(1) + result_line(nearest))[-60:], b"", 0))
        # From a file, room for all is made once.
        count_line, points, nearest = growth_input(room, room // 2)
        with tempfile.TemporaryFile() as file:
            file.write(count_line + points)
            file.seek(0)
            result = run(file)
        assert_run(self, result, transcript(room, nearest), b"", 0)


@unittest.skipUnless(NATIVE, NOT_NATIVE)
@unittest.skipIf(SANITIZED, "the sanitizers reserve address space of their own")
class LowMemory(unittest.TestCase):
    """Under every address-space limit the program either answers right or
    says that memory ran out, with status 1. Below some limit it does not
    start at all, which no program can mend: the dynamic loader fails
    (status 127), or, linked statically, the C library's own start (status
    127, or a signal). The limits where the outcome changes are found by
    bisection, and the limits around each are tried."""

    STEP = 16 * 1024  # the resolution of the limits tried
    AROUND = 3        # the steps tried either side of each change

    def outcome(self, stdin, file, limit, expected):
        """Runs under an address-space limit, from the file or through a
        pipe; checks the run and names its outcome."""
        with tempfile.TemporaryFile() as out:
            if file is not None:
                file.seek(0)
            result = run(file if file is not None else stdin, stdout=out,
                         preexec_fn=limit_memory(limit / MIB))
            out.seek(0)
            result.stdout = out.read()
        context = "%d bytes from %s, limit %d KiB: status %d, %r" % (
            len(stdin), "a file" if file else "a pipe", limit // 1024, result.returncode,
            result.stderr)
        if result.returncode == 0:
            self.assertEqual((result.stdout, result.stderr), (expected, b""), context)
            return "answer"
        if result.returncode == 1 and result.stderr == MEMORY_ERROR:
            self.assertEqual(result.stdout, expected[:len(result.stdout)], context)
            return "no memory"
        self.assertTrue(result.returncode == 127 or result.returncode < 0, context)
        self.assertEqual(result.stdout, b"", context)
        return "no start"

    def sweep(self, stdin, expected):
        with tempfile.TemporaryFile() as file:
            file.write(stdin)
            for source in (file, None):
                seen = {}

                def outcome(limit):
                    if limit not in seen:
                        seen[limit] = self.outcome(stdin, source, limit, expected)
                    return seen[limit]

                def lowest(low, high, test):
                    """The lowest limit in (low, high] where test holds, in
                    steps, where it holds at high and not at low."""
                    while high - low > self.STEP:
                        middle = (low + high) // 2 // self.STEP * self.STEP
                        low, high = (low, middle) if test(outcome(middle)) else (middle, high)
                    return high

                floor, ceiling = 16 * self.STEP, 4096 * self.STEP  # 256 KiB, 64 MiB
                self.assertEqual(outcome(ceiling), "answer")
                self.assertNotEqual(outcome(floor), "answer")
                answers = lowest(floor, ceiling, lambda what: what == "answer")
                starts = floor
                if outcome(floor) == "no start":
                    starts = lowest(floor, answers, lambda what: what != "no start")
                for change in (starts, answers):
                    for step in range(-self.AROUND, self.AROUND):
                        outcome(change + step * self.STEP)
                self.assertIn("no memory", seen.values(),
                              "no limit between the start and the answer: %r" % seen)

    def test_tiny_input(self):
        self.sweep(b"2 3 4 1 1\n", transcript(2, 2))

    def test_300000_points(self):
        count = 300_000
        count_line, points, nearest = growth_input(count, count // 3)
        self.sweep(count_line + points, transcript(count, nearest))


def feed_endlessly(prefix, unit, limit=64 * MIB):
    """Runs the program on `prefix` and then `unit` repeated until it stops
    reading or `limit` bytes have gone in; returns the CompletedProcess and
    the number of bytes that the program let the test write."""
    block = unit * (MIB // len(unit))
    with subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE) as process:
        fd = process.stdin.fileno()
        written = 0
        try:
            os.write(fd, prefix)
            while written < limit:
                written += os.write(fd, block)
        except BrokenPipeError:
            pass
        process.kill()  # when it is still reading, the test has failed
        stdout, stderr = process.communicate(timeout=30)
        return subprocess.CompletedProcess(COMMAND, process.returncode, stdout,
                                           stderr), written


def read_as(value, expected):
    """Two inputs in which `value`, a list of pieces, must read as the float
    written `expected`: neither point is nearer, so the first wins in both.
    The value's first piece comes in one read with what goes before it, so
    that the end of that read cuts the value after it has begun."""
    before = [b"2 ", b"2 " + expected + b" 0 "]
    after = [b" 0 " + expected + b" 0\n", b" 0\n"]
    head, rest = value[0], value[1:]
    if isinstance(head, bytes):
        return [[first + head] + rest + [last] for first, last in zip(before, after)]
    return [[first] + value + [last] for first, last in zip(before, after)]


class BoundedReading(unittest.TestCase):
    """A value is judged as its bytes arrive: a bad byte ends the run before
    more is read, and no value costs memory for its length."""

    # (what, input before the stream, bytes repeated without end, values
    # read before the bad one, the count as read, stderr)
    ENDLESS = [
        ("NUL bytes for the count", b"", b"\0", 0, 0, NOT_INTEGER),
        ("letters for the count", b"  ", b"harom", 0, 0, NOT_INTEGER),
        ("digits and '#' for the count", b"", b"12#", 0, 0, NOT_INTEGER),
        ("NUL bytes after a coordinate", b"2 1 2 5", b"\0", 3, 2, not_number(2, b"elso")),
        ("letters after a coordinate", b"1 1.5", b"x", 1, 1, not_number(1, b"elso")),
        ("digits and '#' for a coordinate", b"1 7 ", b"99#", 2, 1,
         not_number(1, b"masodik")),
        ("a second full stop", b"1 1.", b"5.", 1, 1, not_number(1, b"elso")),
        ("a sign after digits", b"1 15", b"-", 1, 1, not_number(1, b"elso")),
        ("digits without end, then '#'", b"1 " + b"7" * (4 * MIB) + b"#", b"7", 1, 1,
         not_number(1, b"elso")),
    ]

    def test_endless_bad_input_stops_at_once(self):
        for what, prefix, unit, values_read, count, message in self.ENDLESS:
            with self.subTest(what):
                result, written = feed_endlessly(prefix, unit)
                # What the program read, what the pipe holds, and one block
                # of the test's that was on its way.
                self.assertLess(written, 4 * MIB, "%s: read on after the bad byte" % what)
                assert_run(self, result, prompts(count, values_read), message, 1, prefix)

    N = 16 * MIB
    # (what, the pieces of one enormous value, a short text of its float
    # value or None when it is beyond the floats)
    ENORMOUS = [
        ("leading zeros of a fraction", [b"0.", (b"0", N), b"1e%d" % (N + 5)], b"10000"),
        ("trailing zeros of a fraction", [b"1.", (b"0", N)], b"1"),
        ("a trailing digit far beyond the rest", [b"1.", (b"0", N), b"1"], b"1"),
        ("nines of a fraction", [b"0.", (b"9", N)], b"1"),
        ("a long mantissa offset by its exponent", [(b"3", N), b"e-%d" % (N - 1)],
         b"3.33333325"),
        ("the same with a fraction", [b"5", (b"0", N), b".000e-%d" % N], b"5"),
        ("leading zeros of an exponent", [b"-1e", (b"0", N), b"5"], b"-100000"),
        ("an enormous exponent of zero", [b"0e", (b"9", N)], b"0"),
        ("an integer of nines", [(b"9", N)], None),
    ]

    def baseline(self):
        """The program's peak memory on a short value, measured alike."""
        _, peak = run_in_pieces([b"1 5", b" 7\n"])
        return peak

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_enormous_values_in_small_memory(self):
        baseline = self.baseline()
        for what, value, expected in self.ENORMOUS:
            with self.subTest(what):
                if expected is None:
                    cases = [([b"1 "] + value + [b" 1\n"], (prompts(1, 1), too_large(1, b"elso"), 1))]
                else:
                    cases = [(pieces, (transcript(2, 1), b"", 0))
                             for pieces in read_as(value, expected)]
                for pieces, outcome in cases:
                    result, peak = run_in_pieces(pieces)
                    assert_run(self, result, *outcome, pieces)
                    self.assertLess(peak - baseline, 1024,
                                    "%s: peak %d KiB, %d KiB on a short value"
                                    % (what, peak, baseline))

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_count_with_enormous_leading_zeros(self):
        result, peak = run_in_pieces([(b"0", self.N), b"2 3 4 1 1\n"])
        assert_run(self, result, transcript(2, 2), b"", 0)
        self.assertLess(peak - self.baseline(), 1024)

    # A value split between two reads at every place, and its float as a
    # short text: the value must read as if it had come whole.
    SPLIT = [
        (b"-12.5e+1", b"-125"),
        (b"+.5E-0", b"0.5"),
        (b"1234567890123456789012345", b"1.23456794e24"),
        (b"0.000012", b"1.2e-5"),
        (b"3" * 130 + b"e-129", b"3.33333325"),
        (b"-680.375434e-3", b"-0.680375434"),    # one pass when whole
        (b"12345678.87654321", b"12345679"),     # eight digits at a time
    ]

    def test_values_split_between_reads(self):
        for value, expected in self.SPLIT:
            for split in range(1, len(value)):
                head, rest = value[:split], value[split:]
                with self.subTest(head=head, rest=rest):
                    for pieces in read_as([head, rest], expected):
                        result, _ = run_in_pieces(pieces)
                        assert_run(self, result, transcript(2, 1), b"", 0, pieces)


if __name__ == "__main__":
    unittest.main()
