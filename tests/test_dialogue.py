"""The dialogue as a user sees it: exact transcripts, bad input, prompts."""

import contextlib
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
import harness
from harness import (COMMAND, CONTINUED_UNSTOPPED, COUNT_PROMPT, CTRL_Z_MISSING_COUNT,
                     EMULATOR, LINE_BREAK, MISSING_COUNT, NATIVE, NOT_INTEGER, NOT_NATIVE,
                     SAME_TERMINAL, STOPPED_BY_KEY, STOPPED_BY_SIGNAL, TOO_FEW, TOO_MANY,
                     UTF16, WINDOWS, assert_run, comma, ctrl_z_missing, missing, not_number,
                     on_terminal, point_prompts, points_input, prompts, read_until,
                     result_line, run, run_in_pieces, too_large, transcript)

setUpModule = harness.require_program  # the suite needs the program


class Transcripts(unittest.TestCase):
    def test_literal_transcripts(self):
        # Spelled out byte for byte, so the helpers cannot hide a wrong text.
        cases = [
            (b"1\n5\n7\n",
             b"Hany pont lesz?Kerem a(z)1. pont elso koordinatajat"
             b"Kerem a(z)1. pont masodik koordinatajat"
             b"A(z) 1.pont van legkozelebb az origohoz" + LINE_BREAK),
            (b"3 3 4 1 1 -1 -1\n",
             b"Hany pont lesz?"
             b"Kerem a(z)1. pont elso koordinatajatKerem a(z)1. pont masodik koordinatajat"
             b"Kerem a(z)2. pont elso koordinatajatKerem a(z)2. pont masodik koordinatajat"
             b"Kerem a(z)3. pont elso koordinatajatKerem a(z)3. pont masodik koordinatajat"
             b"A(z) 2.pont van legkozelebb az origohoz" + LINE_BREAK),
        ]
        for stdin, expected in cases:
            with self.subTest(stdin=stdin):
                result = run(stdin)
                assert_run(self, result, expected, b"", 0, stdin)

    def test_nearest_point(self):
        # (points as typed, 1-based number of the nearest)
        cases = [
            ([(5, 7)], 1),
            ([(3, 4), (1, 1), (-1, -1)], 2),           # tie: the earlier wins
            ([(1, 0), (0, 1)], 1),                     # equal keys
            ([(2, 2), (0, -1), (0, 1)], 2),            # sign does not matter
            ([(5, 5), (4, 4), (0, 0.5)], 3),           # nearest in last place
            ([(1, 1), (0, 0), (0, 0), (0, -0.0)], 2),  # several at the origin
            ([(-3, 0), (0, 2.9)], 2),
            ([("1e2", 0), (100.5, 0)], 1),             # 1e2 reads as 100 ...
            ([("1e2", 0), (99.5, 0)], 2),              # ... not more, not less
            ([(3, 0), ("3.0", 0)], 1),                 # 3 and 3.0 are equal
            ([("+7", 0), ("-0.5", ".5"), ("5.", 0)], 2),
            ([("2.5E-3", 0), ("2.4e-3", 0)], 2),
            ([("1e-46", 0), (0, 0)], 1),   # below the smallest subnormal: 0, a tie
            ([("1e-45", 0), (0, 0)], 2),   # the smallest subnormal, not 0
            ([("3.4028235e38", 0), ("-3.4028235e38", 1)], 1),  # the largest float
            ([("16777217", 0), (16777216, 0)], 1),   # one float: a tie
            ([(0, 1)] * 12, 1),            # two-digit point numbers
            ([(0, 1)] * 1001, 1),          # three and four digits
        ]
        for points, nearest in cases:
            stdin = points_input(points)
            with self.subTest(points=points):
                result = run(stdin)
                assert_run(self, result, transcript(len(points), nearest), b"", 0, stdin)

    def test_prompts_past_the_output_buffer(self):
        # Points that no vector kernel takes (exponents): their prompts,
        # more than the output buffer's 256 KiB, are written value by
        # value, and the buffer fills and is flushed between two reads.
        count = 20000
        stdin = b"%d\n" % count + b"1e0 1e0\n" * count
        with tempfile.TemporaryFile() as file:
            file.write(stdin)
            file.seek(0)
            result = run(file)
        self.assertEqual((result.returncode, result.stderr, len(result.stdout)),
                         (0, b"", len(transcript(count, 1))))
        self.assertEqual(result.stdout, transcript(count, 1))

    def test_layout_of_input_does_not_matter(self):
        expected = transcript(3, 2)
        layouts = [
            b"3 3 4 1 1 -1 -1",                    # one line, no final line break
            b"3\n3\n4\n1\n1\n-1\n-1\n",            # one value per line: still one line out
            b"\t3\r\n3 \v 4\f1\n\n1   -1\t-1\r\n",  # every kind of whitespace
            b"  003 3 4 1 1 -1 -1",                # leading blanks and zeros
            b"+3 3 4 1 1 -1 -1",
            b"3 3 4 1 1 -1 -1 and then 9 9 9\n",   # the rest is left unread
        ]
        for stdin in layouts:
            with self.subTest(stdin=stdin):
                result = run(stdin)
                assert_run(self, result, expected, b"", 0, stdin)

    # (stdin, the count, its nearest point or the values read (the count
    # is one) and the error line, which names the Ctrl-Z that ended the
    # input before a value)
    CTRL_Z = [
        (b"3\r\n3 4\r\n1 1\r\n-1 -1\x1a", 3, 2),      # right after the last value
        (b"3 3 4 1 1 -1 -1\r\n\x1a9 9 x\n", 3, 2),        # nothing after it is read
        (b"3\r\n3 4\r\n1 1\r\n-1\r\n\x1a", 3, (6, ctrl_z_missing(3, b"masodik"))),
        (b"2 1 2\x1a3 4\n", 2, (3, ctrl_z_missing(2, b"elso"))),
        (b"1 5\x1a7\n", 1, (2, ctrl_z_missing(1, b"masodik"))),
        (b"1 5x\x1a", 1, (1, not_number(1, b"elso"))),
        (b"\x1a3 1 1\n", 0, (0, CTRL_Z_MISSING_COUNT)),
        (b"  \r\n\x1a", 0, (0, CTRL_Z_MISSING_COUNT)),
        (b"2" + b" " * 70000 + b"1 2 3 4\x1a5 6\n", 2, 1),  # in a later chunk
        (b"2" + b" " * 70000 + b"1 2 3\x1a4\n", 2, (4, ctrl_z_missing(2, b"masodik"))),
    ]

    def test_ctrl_z_ends_the_input(self):
        # Windows ends a text at a Ctrl-Z byte, and so does every build: the
        # same file gets the same answer everywhere.
        for stdin, count, outcome in self.CTRL_Z:
            if isinstance(outcome, int):
                expected = (transcript(count, outcome), b"", 0)
            else:
                values_read, message = outcome
                expected = (prompts(count, values_read), message, 1)
            with self.subTest(stdin=stdin[:40]):
                result = run(stdin)
                assert_run(self, result, *expected, stdin)


class BadInput(unittest.TestCase):
    # (stdin, values read before the bad one, count as read or 0, stderr line)
    CASES = [
        (b"", 0, 0, MISSING_COUNT),
        (b" \n\t\r\n", 0, 0, MISSING_COUNT),
        (b"3.5 1 2 3 4 5 6", 0, 0, NOT_INTEGER),  # never count 3, coordinate .5
        (b"1e1", 0, 0, NOT_INTEGER),
        (b"2x 1 2 3 4", 0, 0, NOT_INTEGER),
        (b"0x10", 0, 0, NOT_INTEGER),
        (b"+-3", 0, 0, NOT_INTEGER),
        (b"-", 0, 0, NOT_INTEGER),
        (b"harom", 0, 0, NOT_INTEGER),
        (b"\xc3\xa9", 0, 0, NOT_INTEGER),
        (b"0", 0, 0, TOO_FEW),
        (b"-0", 0, 0, TOO_FEW),
        (b"-1 5 7", 0, 0, TOO_FEW),
        (b"-2147483649", 0, 0, TOO_FEW),
        (b"-99999999999999999999999999", 0, 0, TOO_FEW),
        (b"2147483648", 0, 0, TOO_MANY),
        (b"99999999999999999999999999 1 1", 0, 0, TOO_MANY),
        (b"1", 1, 1, missing(1, b"elso")),
        (b"2 1 2 3", 4, 2, missing(2, b"masodik")),
        (b"2147483647 1 2", 3, 2147483647, missing(2, b"elso")),
        (b"2000000000 1 2 3 4", 5, 2000000000, missing(3, b"elso")),  # a count that lies
        (b"1 1,5 2", 1, 1, comma(1, b"elso")),      # the decimal comma ...
        (b"1 2 -0,25", 2, 1, comma(1, b"masodik")),
        (b"1 ,5 2", 1, 1, comma(1, b"elso")),
        (b"1 +,5 2", 1, 1, comma(1, b"elso")),
        (b"1 1.000,5 2", 1, 1, comma(1, b"elso")),  # ... after a thousands dot
        (b"1 1.5,3 2", 1, 1, comma(1, b"elso")),    # values separated by commas
        (b"1 1e2,5 2", 1, 1, comma(1, b"elso")),
        (b"1 1.,5 2", 1, 1, comma(1, b"elso")),
        (b"1 .,5 2", 1, 1, not_number(1, b"elso")),  # not where no number stands
        (b"1 1e,5 2", 1, 1, not_number(1, b"elso")),
        (b"2,5 1 2 3 4", 0, 0, NOT_INTEGER),        # a count has no fraction
        (b"1 7x 2", 1, 1, not_number(1, b"elso")),
        # The bytes just above the digits, which a digit test by subtraction
        # could take for 10 and more.
        (b"2\n1: 0\n3 4\n", 1, 2, not_number(1, b"elso")),
        (b"2\n1; 0\n3 4\n", 1, 2, not_number(1, b"elso")),
        (b"1:", 0, 0, NOT_INTEGER),
        (b"1 1e1: 2", 1, 1, not_number(1, b"elso")),
        (b"1 1.5: 2", 1, 1, not_number(1, b"elso")),
        (b"1 1.5.5 2", 1, 1, not_number(1, b"elso")),
        (b"1 0x10 2", 1, 1, not_number(1, b"elso")),
        (b"1 1e 2", 1, 1, not_number(1, b"elso")),
        (b"1 1e+ 2", 1, 1, not_number(1, b"elso")),
        (b"1 e5 2", 1, 1, not_number(1, b"elso")),
        (b"1 . 2", 1, 1, not_number(1, b"elso")),
        (b"1 +.e1 2", 1, 1, not_number(1, b"elso")),
        (b"1 ++1 2", 1, 1, not_number(1, b"elso")),
        (b"1 +-1 2", 1, 1, not_number(1, b"elso")),
        (b"1 inf 2", 1, 1, not_number(1, b"elso")),
        (b"1 -infinity 2", 1, 1, not_number(1, b"elso")),
        (b"1 nan 2", 1, 1, not_number(1, b"elso")),
        (b"1 1\x002", 1, 1, not_number(1, b"elso")),
        (b"2 1 2 3 5\xff", 4, 2, not_number(2, b"masodik")),
        (b"1 1e39 2", 1, 1, too_large(1, b"elso")),
        (b"1 2 -1e39", 2, 1, too_large(1, b"masodik")),
        (b"1 3.4028236e38 2", 1, 1, too_large(1, b"elso")),  # rounds to infinity
        (b"1 1e400 2", 1, 1, too_large(1, b"elso")),
        (b"1 1" + b"0" * 100 + b" 2", 1, 1, too_large(1, b"elso")),
    ]

    def test_bad_input_table(self):
        for stdin, values_read, count, message in self.CASES:
            with self.subTest(stdin=stdin):
                result = run(stdin)
                expected_stdout = prompts(count, values_read)
                assert_run(self, result, expected_stdout, message, 1, stdin)


BOM = b"\xef\xbb\xbf"
TEXT = "3\r\n3 4\r\n1 1\r\n-1 -1\r\n"  # as Notepad saves it


class ByteOrderMarks(unittest.TestCase):
    """Files as editors on Windows save them: UTF-8 with a byte-order mark is
    read as if the mark were not there; UTF-16 is refused with a hint."""

    # (stdin, stdout, stderr, exit status)
    CASES = [
        (BOM + TEXT.encode(), transcript(3, 2), b"", 0),
        (BOM + b"\n 3 3 4 1 1 -1 -1", transcript(3, 2), b"", 0),
        (BOM + BOM + b"1 5 7", COUNT_PROMPT, NOT_INTEGER, 1),   # one mark, no more
        (b" " + BOM + b"1 5 7", COUNT_PROMPT, NOT_INTEGER, 1),  # at the very start only
        (b"1 " + BOM + b"5 7", prompts(1, 1), not_number(1, b"elso"), 1),
        (b"\xef\xbb1 5 7", COUNT_PROMPT, NOT_INTEGER, 1),      # a mark cut short
        (b"\xef", COUNT_PROMPT, NOT_INTEGER, 1),
        (b"\xff\xfe" + TEXT.encode("utf-16-le"), COUNT_PROMPT, UTF16, 1),
        (b"\xfe\xff" + TEXT.encode("utf-16-be"), COUNT_PROMPT, UTF16, 1),
        (b"\xff\xfe", COUNT_PROMPT, UTF16, 1),
        (b"\xff3", COUNT_PROMPT, NOT_INTEGER, 1),
        (b"\xfe\xfe", COUNT_PROMPT, NOT_INTEGER, 1),
    ]

    def test_marks(self):
        for stdin, stdout, stderr, status in self.CASES:
            with self.subTest(stdin=stdin[:12]):
                result = run(stdin)
                assert_run(self, result, stdout, stderr, status, stdin)

    def test_marks_split_between_reads(self):
        for stdin, stdout, stderr, status in self.CASES[:2] + self.CASES[5:9]:
            for split in range(1, min(4, len(stdin))):
                pieces = [stdin[:split], stdin[split:]]
                with self.subTest(pieces=[piece[:8] for piece in pieces]):
                    result, _ = run_in_pieces(pieces)
                    assert_run(self, result, stdout, stderr, status, stdin)


class Prompts(unittest.TestCase):
    """Every prompt must be on screen before the program waits for its answer."""

    POINTS = [(3, 4), (1, 1), (-1, -1)]

    def expected_exchange(self):
        """(prompt text, answer) in dialogue order."""
        exchange = [(b"Hany pont lesz?", b"3")]
        for number, (x, y) in enumerate(self.POINTS, start=1):
            first, second = point_prompts(number)
            exchange += [(first, str(x).encode()), (second, str(y).encode())]
        return exchange

    def answer_each_prompt(self, read_fd, write, line_break):
        seen = bytearray()
        for prompt, answer in self.expected_exchange():
            seen = read_until(read_fd, seen, prompt)
            write(answer + b"\n")
        return read_until(read_fd, seen, result_line(2).replace(b"\n", line_break))

    def test_over_pipes(self):
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        with harness.ending(process):
            def write(data):
                process.stdin.write(data)
                process.stdin.flush()
            seen = self.answer_each_prompt(process.stdout.fileno(), write, b"\n")
            process.stdin.close()
            self.assertEqual(process.wait(timeout=10), 0)
            self.assertEqual(bytes(seen), transcript(3, 2))

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_on_a_terminal(self):
        for typed_ahead in (False, True):
            with self.subTest(typed_ahead=typed_ahead), on_terminal() as terminal:
                process, controller = terminal.process, terminal.controller
                def write(data):
                    os.write(controller, data)
                if typed_ahead:  # every value on one line, after the first prompt
                    seen = read_until(controller, bytearray(), b"Hany pont lesz?")
                    write(b"3 3 4 1 1 -1 -1\n")
                    seen = read_until(controller, seen, b"origohoz\r\n")
                    # Each later prompt is shown with its answer, on a line
                    # of its own.
                    expected = COUNT_PROMPT + b"".join(
                        prompt + answer + b"\r\n"
                        for prompt, answer in self.expected_exchange()[1:]) + on_screen(2)
                else:
                    seen = self.answer_each_prompt(controller, write, b"\r\n")
                    # The terminal turns the line break into CR LF.
                    expected = transcript(3, 2).replace(b"\n", b"\r\n")
                self.assertEqual(process.wait(timeout=10), 0)
                self.assertEqual(bytes(seen), expected)


def in_a_file(data):
    """A temporary regular file that holds `data`, at its start."""
    file = tempfile.TemporaryFile()
    file.write(data)
    file.seek(0)
    return file


class Arguments(unittest.TestCase):
    """The program takes no arguments but --help or --version alone: given
    any other, it reads nothing, names the first that it does not take on
    standard error, and exits 2."""

    # (arguments, the error line)
    CASES = [
        (["pontok.txt"], harness.arguments(b"pontok.txt")),
        (["-h"], harness.arguments(b"-h")),
        (["--HELP"], harness.arguments(b"--HELP")),
        (["--version="], harness.arguments(b"--version=")),
        (["pontok.txt", "tobb.txt"], harness.arguments(b"pontok.txt")),
        (["pontok.txt", "--help"], harness.arguments(b"pontok.txt")),
        ([""], harness.arguments(b"")),
        (["a\nb\x1b[2J"], harness.arguments(b"a?b?[2J")),  # no line breaks, no escapes
        # Cut short to keep the line within 80 columns: 12 fit, or 9 and
        # the mark.
        (["a" * 12], harness.arguments(b"a" * 12)),
        (["a" * 13], harness.arguments(b"a" * 9 + b"...")),
        (["a" * 100], harness.arguments(b"a" * 9 + b"...")),
        (["/home/user/Documents/pontok.txt"], harness.arguments(b"/home/use...")),
        (["\r" * 20], harness.arguments(b"?" * 9 + b"...")),
        # --help and --version stand alone: what follows is named.
        (["--help", "pontok.txt"], harness.beside(b"--help", b"pontok.txt")),
        (["--help", "x", "y"], harness.beside(b"--help", b"x")),
        (["--version", "--help"], harness.beside(b"--version", b"--help")),
        (["--help", "--help"], harness.beside(b"--help", b"--help")),
        # 22 columns beside --version, 25 beside --help.
        (["--version", "a\r" * 50], harness.beside(b"--version", b"a?" * 9 + b"a...")),
        (["--version", "b" * 22], harness.beside(b"--version", b"b" * 22)),
        (["--help", "b" * 25], harness.beside(b"--help", b"b" * 25)),
        (["--help", "b" * 26], harness.beside(b"--help", b"b" * 22 + b"...")),
    ]
    # Cut short between UTF-8's characters, never inside one (Windows passes
    # arguments in its own code page).
    # A character is a column, whatever its bytes.
    LONG = [(["\u00e9" * 12], harness.arguments("\u00e9".encode() * 12)),
            (["\u00e9" * 40], harness.arguments("\u00e9".encode() * 9 + b"...")),
            (["a" + "\u00e9" * 40], harness.arguments(b"a" + "\u00e9".encode() * 8 + b"...")),
            (["\u20ac" * 21], harness.arguments("\u20ac".encode() * 9 + b"...")),
            (["a" + "\U0001F600" * 21],
             harness.arguments(b"a" + "\U0001F600".encode() * 8 + b"...")),
            (["--help", "\u20ac" * 30], harness.beside(b"--help", "\u20ac".encode() * 22 + b"...")),
            ] if not WINDOWS else []

    def test_arguments_are_refused(self):
        for arguments, line in self.CASES + self.LONG:
            with self.subTest(arguments=arguments):
                result = subprocess.run(COMMAND + arguments, input=b"1 5 5\n",
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        timeout=30, check=False)
                assert_run(self, result, b"", line, 2)

    def test_help_and_version(self):
        # Alone, each writes its text on standard output, reads nothing and
        # exits 0: the version is the project's, the help fits 80 columns.
        outcomes = {}
        for option in ("--help", "--version"):
            result = subprocess.run(COMMAND + [option], input=b"1 5 5\n",
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    timeout=30, check=False)
            self.assertEqual((result.stderr, result.returncode), (b"", 0), option)
            outcomes[option] = result.stdout
        self.assertEqual(outcomes["--version"],
                         b"legkozelebb " + harness.VERSION.encode() + LINE_BREAK)
        self.assertEqual(outcomes["--help"], harness.HELP)

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_refused_at_a_terminal_without_waiting(self):
        controller, terminal = pty.openpty()
        try:
            result = subprocess.run(COMMAND + ["pontok.txt"], stdin=terminal,
                                    stdout=terminal, stderr=subprocess.PIPE, timeout=10,
                                    check=False)
        finally:
            os.close(terminal)
            os.close(controller)
        self.assertEqual((result.stderr, result.returncode),
                         (harness.arguments(b"pontok.txt"), 2))


@unittest.skipIf(WINDOWS and EMULATOR, "wine tells no two handles of one file or pipe apart "
                 "from two files (its CompareObjectHandles answers no)")
class OneLog(unittest.TestCase):
    """Standard output and standard error in one file or one pipe (2>&1):
    an error line starts a line of the log, its line break on standard
    error; apart, each holds its own lines only."""

    # (standard input, the log, the exit status)
    CASES = [
        (b"2 1 1", prompts(2, 3) + LINE_BREAK + missing(2, b"elso"), 1),
        (b"1 x 2", prompts(1, 1) + LINE_BREAK + not_number(1, b"elso"), 1),
        (b"-1", COUNT_PROMPT + LINE_BREAK + TOO_FEW, 1),
        (b"1 5 7", transcript(1, 1), 0),
    ]

    def test_one_file_and_one_pipe(self):
        for stdin, log, status in self.CASES:
            for how in ("file", "pipe"):
                with self.subTest(stdin=stdin, how=how), tempfile.TemporaryFile() as file:
                    result = subprocess.run(
                        COMMAND, input=stdin,
                        stdout=file if how == "file" else subprocess.PIPE,
                        stderr=subprocess.STDOUT, timeout=30, check=False)
                    file.seek(0)
                    written = file.read() if how == "file" else result.stdout
                    self.assertEqual((written, result.returncode), (log, status))

    def test_apart(self):
        result = run(b"2 1 1")
        self.assertEqual((result.stdout, result.stderr), (prompts(2, 3), missing(2, b"elso")))

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_typed_into_one_log(self):
        # Typed at a terminal into one log, typos and all: each error line
        # starts a line of the log, and ends it, so that no empty line
        # stands between two of them; each prompt is in it once.
        typed = b"x\n-1\n1\n1,5\ny\n5 7\n"
        with tempfile.TemporaryFile() as log, on_terminal(
                stdout=log, stderr=log, typed_ahead=typed) as terminal:
            self.assertEqual(terminal.process.wait(timeout=10), 0)
            log.seek(0)
            self.assertEqual(log.read(), COUNT_PROMPT + b"\n" + NOT_INTEGER + TOO_FEW + first(1)
                             + b"\n" + comma(1, b"elso") + not_number(1, b"elso") + second(1)
                             + result_line(1))


class LineWidths(unittest.TestCase):
    """Every error and warning line fits a terminal of 80 columns with point
    numbers of four digits, as the help does: a longer one breaks inside a
    word at the screen's edge."""

    def test_lines_fit_80_columns(self):
        before = b"9999" + b" 0" * (2 * 9998 + 1)  # up to point 9999's second value
        lines = [MISSING_COUNT, NOT_INTEGER, TOO_FEW, TOO_MANY, UTF16, CTRL_Z_MISSING_COUNT,
                 harness.INPUT_ERROR, harness.OUTPUT_ERROR, harness.MEMORY_ERROR]
        for tail in (b"", b" \x1a", b" 1,5", b" x", b" 1e39"):
            lines.append(run(before + tail).stderr)
        with in_a_file(before + b" 0 0") as file:
            lines.append(run(file).stderr)
        for arguments in (["pontok.txt"], ["--version", "--help"], ["a" * 200],
                          ["/home/user/Documents/pontok.txt"], ["--help", "a" * 200],
                          ["--version", "a" * 200]):
            lines.append(subprocess.run(COMMAND + arguments, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, timeout=30).stderr)
        self.assertEqual(sum(line.count(b"\n") for line in lines), len(lines))
        self.assertEqual([line for line in lines if len(line) - len(LINE_BREAK) > 80], [])
        self.assertEqual(len({line for line in lines if b"9999" in line}), 6)


class PointsPastTheCount(unittest.TestCase):
    """A regular file that holds more than the count's points: the answer
    stands, and a line on standard error says that the input goes on. A
    pipe is read no further."""

    # (the input, the count, the nearest point, whether it goes on)
    CASES = [
        (b"3\n3 4\n1 1\n-1 -1\n0 0\n", 3, 2, True),   # the count is out of date
        (b"1 5 7 x", 1, 1, True),                      # anything but whitespace
        (b"1 5 7\n\n \t\r\n", 1, 1, False),
        (b"1 5 7", 1, 1, False),
        (b"1 5 7\n\x1a8 9\n", 1, 1, False),             # Ctrl-Z ends the input
        (b"1 5 7" + b" " * 70000 + b"8 9", 1, 1, True),  # in a later chunk
    ]

    def test_a_file_that_goes_on(self):
        for stdin, count, nearest, goes_on in self.CASES:
            with self.subTest(stdin=stdin[:40]), in_a_file(stdin) as file:
                result = run(file)
                assert_run(self, result, transcript(count, nearest),
                           harness.goes_on(count) if goes_on else b"", 0, stdin)

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_warning_off_the_screen(self):
        # Standard output the screen and standard error a pipe: the warning
        # goes into the pipe as it is, and the screen keeps the dialogue.
        self.assertEqual(run_redirected("file", "tty", "pipe", b"1 5 7 8 9"),
                         (0, transcript(1, 1).replace(b"\n", b"\r\n"), None,
                          harness.goes_on(1)))

    def test_a_pipe_is_read_no_further(self):
        stdin = b"3\n3 4\n1 1\n-1 -1\n0 0\n"
        result = run(stdin)
        assert_run(self, result, transcript(3, 2), b"", 0)

    @unittest.skipIf(WINDOWS and EMULATOR, "as in OneLog")
    def test_in_one_log(self):
        stdin = b"1 5 7 8 9\n"
        with in_a_file(stdin) as source, tempfile.TemporaryFile() as log:
            subprocess.run(COMMAND, stdin=source, stdout=log, stderr=subprocess.STDOUT,
                           timeout=30, check=True)
            log.seek(0)
            self.assertEqual(log.read(), prompts(1) + LINE_BREAK + harness.goes_on(1)
                             + result_line(1))


def first(point):
    return point_prompts(point)[0]


def second(point):
    return point_prompts(point)[1]


def on_screen(point):
    """The result line as a terminal shows it."""
    return result_line(point).replace(b"\n", b"\r\n")


class Corrections(unittest.TestCase):
    """At a terminal a bad value is reported and asked for again; from a file
    or a pipe the first bad value ends the run."""

    # (what, [(typed, then on standard output, then on standard error)],
    #  exit status, (standard output, standard error) over a pipe)
    CASES = [
        ("a decimal comma, then a full stop",
         [(b"1\n", first(1), b""),
          (b"1,5\n", first(1), comma(1, b"elso")),
          (b"1.5\n", second(1), b""),
          (b"2\n", on_screen(1), b"")],
         0, (COUNT_PROMPT + first(1), comma(1, b"elso"))),
        ("every kind of bad count",
         [(b"3.5\n", COUNT_PROMPT, NOT_INTEGER),
          (b"0\n", COUNT_PROMPT, TOO_FEW),
          (b"-2\n", COUNT_PROMPT, TOO_FEW),
          (b"2147483648\n", COUNT_PROMPT, TOO_MANY),
          (b"1\n", first(1), b""),
          # 7 was typed before its prompt: it is shown after it, on its line.
          (b"5 7\n", second(1) + b"7\r\n" + on_screen(1), b"")],
         0, (COUNT_PROMPT, NOT_INTEGER)),
        ("a bad value typed ahead, and values after it on its line",
         [(b"2\n", first(1), b""),
          # 7x was typed before its prompt: it is shown after it.
          (b"1 7x 3 4\n", second(1) + b"7x\r\n" + second(1), not_number(1, b"masodik")),
          (b"1e39 9\n", second(1), too_large(1, b"masodik")),
          (b"2\n", first(2), b""),
          (b"-,5 0\n", first(2), comma(2, b"elso")),
          (b"0 0\n", second(2) + b"0\r\n" + on_screen(2), b"")],
         0, (COUNT_PROMPT + first(1) + second(1), not_number(1, b"masodik"))),
        ("end of input after an error",
         [(b"1\n", first(1), b""),
          (b"x\n", first(1), not_number(1, b"elso")),
          (b"\x04", b"\r\n", missing(1, b"elso"))],  # Ctrl-D on an empty line
         1, (COUNT_PROMPT + first(1), not_number(1, b"elso"))),
    ]

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_at_a_terminal(self):
        for what, steps, status, _ in self.CASES:
            with self.subTest(what), on_terminal(stderr=subprocess.PIPE) as terminal:
                errors = terminal.process.stderr.fileno()
                terminal.shows(COUNT_PROMPT)
                for typed, stdout, stderr in steps:
                    # What each typing shows on each stream, from there on.
                    terminal.screen = bytearray()
                    terminal.step(typed)
                    shown = terminal.shows(stdout) if stdout else b""
                    self.assertEqual(shown, stdout, "after %r" % typed)
                    told = read_until(errors, bytearray(), stderr) if stderr else b""
                    self.assertEqual(bytes(told), stderr, "after %r" % typed)
                self.assertEqual(terminal.process.wait(timeout=10), status)
                self.assertEqual(terminal.process.stderr.read(), b"")

    def test_over_a_pipe(self):
        for what, steps, _, outcome in self.CASES:
            stdin = b"".join(typed for typed, _, _ in steps).replace(b"\x04", b"")
            with self.subTest(what):
                result = run(stdin)
                assert_run(self, result, *outcome + (1,), stdin)

    # (what, typed at the first coordinate's prompt, the screen after it:
    # standard output and error on the terminal)
    SCREENS = [
        ("a bad value typed ahead", b"1 x\n",
         second(1) + b"x\n" + not_number(1, b"masodik") + second(1)),
        ("a bad value typed after its prompt", b"x\n",
         not_number(1, b"elso") + first(1)),
        ("end of input after a prompt", b"\x04",
         b"\n" + missing(1, b"elso")),
        # Enter on an empty line asks again: that prompt's line is ended.
        ("Enter, then end of input", b"\n\x04", first(1) + b"\n" + missing(1, b"elso")),
    ]

    @unittest.skipUnless(NATIVE, NOT_NATIVE)
    def test_error_line_starts_a_line_of_its_own(self):
        # Echo is off, so a line typed after a prompt shows no line break of
        # its own here; on a real screen its Enter ends the prompt's line.
        for what, typed, screen in self.SCREENS:
            expected = screen.replace(b"\n", b"\r\n")
            with self.subTest(what), on_terminal(stderr=SAME_TERMINAL) as terminal:
                terminal.play(self, [(None, COUNT_PROMPT), (b"2\n", first(1)),
                                     (typed, expected)])


def run_redirected(stdin, stdout, stderr, given):
    """Runs the program with each standard stream on a pseudo-terminal
    ("tty", echo off), a file ("file") or a pipe ("pipe"). `given` is what
    standard input holds, or what is typed at the terminal. Returns the exit
    status, what the terminal shows (its line breaks as CR LF), and what
    went into standard output and standard error where they are not the
    terminal (None where they are)."""
    controller, terminal = pty.openpty()
    attributes = termios.tcgetattr(terminal)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    with contextlib.ExitStack() as stack:
        stack.callback(os.close, controller)
        streams, readers = [], []
        for number, kind in enumerate((stdin, stdout, stderr)):
            if kind == "tty":
                streams.append(terminal)
                readers.append(None)
            elif kind == "file":
                file = stack.enter_context(tempfile.TemporaryFile())
                if number == 0:
                    file.write(given)
                    file.seek(0)
                streams.append(file)
                readers.append(file)
            else:
                read_end, write_end = os.pipe()
                stack.callback(os.close, read_end)
                if number == 0:
                    os.write(write_end, given)
                    os.close(write_end)
                    streams.append(read_end)
                else:
                    streams.append(write_end)  # closed once the program has it
                readers.append(read_end)
        # Typed ahead, before the program starts: the same run each time.
        if stdin == "tty":
            os.write(controller, given)
        process = subprocess.Popen(COMMAND, stdin=streams[0], stdout=streams[1],
                                   stderr=streams[2], start_new_session=True)
        os.close(terminal)
        for number in (1, 2):
            if isinstance(streams[number], int) and streams[number] != terminal:
                os.close(streams[number])  # the program holds the write end
        screen = bytearray()
        while True:
            ready, _, _ = select.select([controller], [], [], 0.2)
            chunk = b""
            if ready:
                try:
                    chunk = os.read(controller, 4096)
                except OSError:  # the program has ended
                    pass
            screen += chunk
            if not chunk and process.poll() is not None:
                break
        status = process.wait(timeout=10)
        written = []
        for reader in readers[1:]:
            if reader is None:
                written.append(None)
            elif isinstance(reader, int):
                written.append(os.read(reader, 1 << 20))
            else:
                reader.seek(0)
                written.append(reader.read())
        return status, bytes(screen), written[0], written[1]


@unittest.skipUnless(NATIVE, NOT_NATIVE)
class ErrorLinesOnTheScreen(unittest.TestCase):
    """An error line starts a line of the screen whatever is redirected, and
    no line break meant for the screen goes into a file or a pipe."""

    BAD = b"2 1 2 3 x\n"
    SHORT = b"2 1 2 3"
    ASKED = prompts(2, 4)
    # (stdin, stdout, stderr, what it holds or is typed, the exit status,
    # the screen, standard output, standard error where not on the screen)
    CASES = [
        ("file", "tty", "tty", BAD, 1, ASKED + b"\n" + not_number(2, b"masodik"), None, None),
        ("file", "tty", "tty", SHORT, 1, ASKED + b"\n" + missing(2, b"masodik"), None, None),
        ("pipe", "tty", "tty", SHORT, 1, ASKED + b"\n" + missing(2, b"masodik"), None, None),
        ("file", "tty", "file", BAD, 1, ASKED + b"\n", None, not_number(2, b"masodik")),
        ("pipe", "tty", "pipe", SHORT, 1, ASKED + b"\n", None, missing(2, b"masodik")),
        ("file", "file", "tty", BAD, 1, not_number(2, b"masodik"), ASKED, None),
        ("file", "pipe", "pipe", SHORT, 1, b"", ASKED, missing(2, b"masodik")),
        # Typed, the last value followed by Ctrl-D, not Enter.
        ("tty", "file", "tty", b"2\n1 2\n3\x04\x04", 1, b"\n" + missing(2, b"masodik"), ASKED,
         None),
        ("tty", "pipe", "tty", b"2\n1 2\n3\x04\x04", 1, b"\n" + missing(2, b"masodik"), ASKED,
         None),
        ("tty", "file", "file", b"2\n1 2\n3\x04\x04", 1, b"", ASKED, missing(2, b"masodik")),
        # Typed, the last line ended with Enter: the screen's line is ended.
        ("tty", "file", "tty", b"2\n1 2\n3\n\x04", 1, missing(2, b"masodik"), ASKED, None),
        # Typed ahead, and both typed and shown on the screen: each answer
        # is shown after its prompt.
        ("tty", "tty", "file", b"2\n1 2\n3\x04\x04", 1, COUNT_PROMPT + b"2\n" + first(1) + b"1\n"
         + second(1) + b"2\n" + first(2) + b"3\n" + second(2) + b"\n", None,
         missing(2, b"masodik")),
        # Typed, with standard output in a file or a pipe and the screen on
        # standard error: a bad value handed over with Ctrl-D, its error
        # line ending the screen's line and the correction typed after it
        # read; empty lines and a typo, each prompt once in the output and
        # no line break of the screen's there; the input ended on a line
        # typed with no Enter, which standard error, the screen, ends.
        ("tty", "file", "tty", b"2\n1,5\x041.5\n2\n3\n4\n", 0, b"\n" + comma(1, b"elso"),
         transcript(2, 1), None),
        ("tty", "pipe", "tty", b"2\n1,5\x041.5\n2\n3\n4\n", 0, b"\n" + comma(1, b"elso"),
         transcript(2, 1), None),
        ("tty", "file", "tty", b"\n\n2\n\n1 2\n \t\n3\n\n4\n", 0, b"", transcript(2, 1), None),
        ("tty", "pipe", "tty", b"\n\n2\n\n1 2\n \t\n3\n\n4\n", 0, b"", transcript(2, 1), None),
        ("tty", "file", "tty", b"2\n1 x\n2\n3 4\n", 0, not_number(1, b"masodik"),
         transcript(2, 1), None),
        ("tty", "pipe", "tty", b"2\n1 x\n2\n3 4\n", 0, not_number(1, b"masodik"),
         transcript(2, 1), None),
        ("tty", "file", "tty", b"2\n1 2\n3 4\x04\x04", 0, b"\n", transcript(2, 1), None),
        ("tty", "pipe", "tty", b"2\n1 2\n3 4\x04\x04", 0, b"\n", transcript(2, 1), None),
    ]

    def test_redirections(self):
        for stdin, stdout, stderr, given, status, screen, out, err in self.CASES:
            with self.subTest(stdin=stdin, stdout=stdout, stderr=stderr, given=given):
                result = run_redirected(stdin, stdout, stderr, given)
                self.assertEqual(result, (status, screen.replace(b"\n", b"\r\n"), out, err))


def with_empty_lines(where, lines):
    """The dialogue of count 2 and the points (1, 2), (3, 4) typed a value
    a line, with `lines` (typed, as each is) before the value numbered
    `where` (the count is 0), and what the screen shows after each line."""
    values = [b"2", b"1", b"2", b"3", b"4"]
    asked = [COUNT_PROMPT, first(1), second(1), first(2), second(2), on_screen(1)]
    steps = [(None, COUNT_PROMPT)]
    for number, value in enumerate(values):
        if number == where:
            steps += [(line, asked[number]) for line in lines]
        steps.append((value + b"\n", asked[number + 1]))
    return steps


@unittest.skipUnless(NATIVE, NOT_NATIVE)
class TerminalLines(unittest.TestCase):
    """At a terminal, what the program writes starts where the person looks:
    Enter on a line that holds no value asks again, and nothing is glued to
    a value typed without Enter."""

    # (what, typed before the program starts, [(typed, or None for
    # nothing, then the screen)], exit status)
    SESSIONS = [
        ("%d empty Enters before value %d" % (enters, where), b"",
         with_empty_lines(where, [b"\n"] * enters), 0)
        for where in (0, 1, 2) for enters in (1, 2, 3)
    ] + [
        ("blanks and a tab before the count", b"", with_empty_lines(0, [b"  \t \n"]), 0),
        ("blanks before the last value", b"", with_empty_lines(4, [b" \n", b"\t\n"]), 0),
        ("an empty Enter after a corrected typo", b"", [
            (None, COUNT_PROMPT),
            (b"1\n", first(1)),
            (b"x\n", not_number(1, b"elso") + first(1)),
            (b"\n", first(1)),
            (b"5 7\n", second(1) + b"7\n" + on_screen(1))], 0),
        # Typed ahead, the lines were echoed before the prompts: the last
        # prompt stands on the screen, and is not asked again.
        ("typed-ahead lines with an empty line among them", b"2\n1 2\n\n3\n\n4\n", [
            (None, COUNT_PROMPT + b"2\n" + first(1) + b"1\n" + second(1) + b"2\n" + first(2)
             + b"3\n" + second(2) + b"4\n" + on_screen(1))], 0),
        # Pasted after the first prompt: the answers of the later prompts
        # were on the screen before them, and are shown after them again.
        ("three lines pasted at the first prompt", b"", [
            (None, COUNT_PROMPT),
            (b"2\n1 1\n2 2\n", first(1) + b"1\n" + second(1) + b"1\n" + first(2) + b"2\n"
             + second(2) + b"2\n" + on_screen(1))], 0),
        # The line after an empty one is there when the prompt is asked
        # again: it is that prompt's answer.
        ("an empty Enter and a line typed at once", b"", [
            (None, COUNT_PROMPT),
            (b"\n1\n", COUNT_PROMPT + b"1\n" + first(1)),
            (b"5 7\n", second(1) + b"7\n" + on_screen(1))], 0),
        ("an empty Enter after typed-ahead lines", b"2\n1 2\n", [
            (None, COUNT_PROMPT + b"2\n" + first(1) + b"1\n" + second(1) + b"2\n" + first(2)),
            (b"\n", first(2)),
            (b"0 0\n", second(2) + b"0\n" + on_screen(2))], 0),
        # A value, then Ctrl-D, which hands it over with no Enter: the
        # cursor stands after the value.
        ("a value and Ctrl-D, then the result line", b"", [
            (None, COUNT_PROMPT), (b"1\n", first(1)), (b"5\n", second(1)),
            (b"7\x04\x04", b"\r\n" + on_screen(1))], 0),
        ("a value and Ctrl-D, then the next prompt and an error line", b"", [
            (None, COUNT_PROMPT), (b"2\n", first(1)),
            (b"1\x04\x04", b"\r\n" + second(1) + b"\r\n" + missing(1, b"masodik"))], 1),
        ("a value and Ctrl-D on the count", b"", [
            (None, COUNT_PROMPT), (b"1\x04\x04", b"\r\n" + first(1) + b"\r\n" +
                                   missing(1, b"elso"))], 1),
        ("a value and Ctrl-D, then Enter", b"", [
            (None, COUNT_PROMPT), (b"1\n", first(1)), (b"5\n", second(1)),
            (b"7\x04", b""), (b"\n", on_screen(1))], 0),
        # The screen shows what is read: an answer typed ahead that Ctrl-D
        # left open is shown with no line break, so that digits typed next
        # join it on the screen as they join the value (45, not 4).
        ("an open answer typed ahead, and digits that join it", b"", [
            (None, COUNT_PROMPT), (b"2\n", first(1)),
            (b"3 4\x04", b"\n" + second(1) + b"4"), (b"5\n", first(2)),
            (b"3\n", second(2)), (b"44.9\n", on_screen(2))], 0),
        # The error line ends the screen's line: what is typed after it
        # is the answer to the prompt asked again, and none of it is lost.
        ("an open answer typed ahead that is bad", b"", [
            (None, COUNT_PROMPT), (b"2\n", first(1)),
            (b"3 4x\x04", b"\n" + second(1) + b"4x\n" + not_number(1, b"masodik")
             + second(1)),
            (b"0\n", first(2)), (b"0 0\n", second(2) + b"0\n" + on_screen(2))], 0),
        # Only the rest of the bad value's own line is dropped: the piece
        # after it, typed before the error line showed, answers the prompt
        # asked again, and is shown after it.
        ("a bad value handed over with Ctrl-D and the next piece, typed ahead", b"x\x041\n", [
            (None, COUNT_PROMPT + b"x\n" + NOT_INTEGER + COUNT_PROMPT + b"1\n" + first(1)),
            (b"5 7\n", second(1) + b"7\n" + on_screen(1))], 0),
        ("a bad value handed over with Ctrl-D, then its correction", b"", [
            (None, COUNT_PROMPT), (b"2\n", first(1)),
            (b"1,5\x04", b"\n" + comma(1, b"elso") + first(1)),
            (b"1.5\n", second(1)), (b"2\n", first(2)), (b"3\n", second(2)),
            (b"4\n", on_screen(1))], 0),
        # An answer typed ahead and left open by Ctrl-D is drawn again
        # after a stop, as digits typed next join it.
        ("an open answer typed ahead, stopped and continued", b"", [
            (None, COUNT_PROMPT), (b"1\n", first(1)),
            (b"1 3\x04", b"\n" + second(1) + b"3"),
            (STOPPED_BY_SIGNAL, b"\n" + second(1) + b"3"),
            (b"\n", on_screen(1))], 0),
        ("values in pieces ended by Ctrl-D, then Enter: no empty line", b"", [
            (None, COUNT_PROMPT), (b"1\n", first(1)), (b"3\x04", b""),
            (b" 4\x04", b"\n" + second(1) + b"4"), (b"\n", on_screen(1))], 0),
        # Stopped from elsewhere and continued: the program cannot tell
        # the stop from none, and draws the prompt again on a new line,
        # with what was typed after it, writing over nothing.
        ("stopped and continued at a prompt", b"", [
            (None, COUNT_PROMPT), (STOPPED_BY_SIGNAL, b"\n" + COUNT_PROMPT),
            (b"1\n", first(1)), (b"5 7\n", second(1) + b"7\n" + on_screen(1))], 0),
        ("stopped and continued in a value typed with Ctrl-D", b"", [
            (None, COUNT_PROMPT), (b"2\n", first(1)), (b"12\x04", b""),
            (STOPPED_BY_SIGNAL, b"\n" + first(1) + b"12"),
            (b"3 0\n", second(1) + b"0\n" + first(2)),
            (b"100 0\n", second(2) + b"0\n" + on_screen(2))], 0),
        # A byte-order mark only at the input's first byte, whatever was
        # typed ahead: after a blank, the count is bad either way.
        ("a mark after a blank, typed ahead", b" \xef\xbb\xbf1 1 1\n", [
            (None, COUNT_PROMPT + b"\xef\xbb\xbf1\n" + NOT_INTEGER + COUNT_PROMPT),
            (b"1\n", first(1)), (b"5 7\n", second(1) + b"7\n" + on_screen(1))], 0),
        # The reader remembers that it has read before: a mark after a bad
        # count asked again is a bad byte, not a mark.
        ("a mark after a bad count asked again", b"", [
            (None, COUNT_PROMPT), (b"x\n", NOT_INTEGER + COUNT_PROMPT),
            (b"\xef\xbb\xbf1\n", NOT_INTEGER + COUNT_PROMPT),
            (b"1\n", first(1)), (b"0 0\n", second(1) + b"0\n" + on_screen(1))], 0),
        ("a mark after a blank, typed after the prompt", b"", [
            (None, COUNT_PROMPT), (b" \xef\xbb\xbf1 1 1\n", NOT_INTEGER + COUNT_PROMPT),
            (b"1\n", first(1)), (b"5 7\n", second(1) + b"7\n" + on_screen(1))], 0),
    ]

    def test_sessions(self):
        for what, ahead, steps, status in self.SESSIONS:
            with self.subTest(what), \
                    on_terminal(stderr=SAME_TERMINAL, typed_ahead=ahead) as terminal:
                expected = terminal.play(self, steps, line_breaks=True)
                self.assertEqual(terminal.process.wait(timeout=10), status)
                self.assertEqual(terminal.shows(expected), expected)


@unittest.skipUnless(NATIVE, NOT_NATIVE)
class StoppedAndContinued(unittest.TestCase):
    """Stopped and continued, the screen shows again what will be read."""

    def session(self, steps, columns=80, ends=False, **terminal):
        """Runs `steps` at a pseudo-terminal (typed, None for nothing, or
        STOPPED_BY_SIGNAL, STOPPED_BY_KEY or CONTINUED_UNSTOPPED), each
        followed by what the terminal must then have shown; returns the exit
        status."""
        with on_terminal(stderr=SAME_TERMINAL, columns=columns, **terminal) as session:
            session.play(self, steps)
            return session.process.wait(timeout=10) if ends else None

    def test_typed_text_redrawn_off_the_screen(self):
        # Standard output in a file: the text handed over with Ctrl-D is
        # drawn again on standard error, where the person looks, for it
        # joins what is typed next (123, not 3): at the start of the line
        # after the stop key, on a new one after another stop.
        for stop, redrawn in ((STOPPED_BY_KEY, b"\r12"), (STOPPED_BY_SIGNAL, b"\r\n12")):
            with self.subTest(redrawn=redrawn), tempfile.TemporaryFile() as out:
                status = self.session([(b"2\n", b""), (b"12\x04", b""), (stop, redrawn),
                                       (b"3 0\n100 0\n", b"")],
                                      stdout=out, ends=True, own_group=True)
                out.seek(0)
                self.assertEqual((status, out.read()), (0, transcript(2, 2)))

    def test_only_the_open_line_redrawn_off_the_screen(self):
        # Blanks handed over with Ctrl-D, then Enter, end a line: only the
        # 7 typed after it stands on the screen's line.
        with tempfile.TemporaryFile() as out:
            self.session([(b"  \x04", b""), (b"\n", b""), (b"7\x04", b""),
                          (STOPPED_BY_KEY, b"\r7")], stdout=out, own_group=True)

    def test_redrawn_writing_over_nothing(self):
        # 36 columns of prompt and 5 typed, at 40, so that the text takes
        # two rows. After the stop key the shell wrote below, and the text
        # is drawn at the start of the new line; after a stop from
        # elsewhere, or none, the program cannot tell what the screen and
        # the terminal hold, and draws it on a new line: it never moves up
        # or clears, which would erase the shell's rows or what the
        # terminal still holds typed.
        for name, stop, start in (("the stop key", STOPPED_BY_KEY, b"\r"),
                                  ("SIGSTOP", STOPPED_BY_SIGNAL, b"\r\n"),
                                  ("no stop", CONTINUED_UNSTOPPED, b"\r\n")):
            with self.subTest(name):
                self.session([(None, COUNT_PROMPT), (b"2\n", first(1)), (b"12345\x04", b""),
                              (stop, start + first(1) + b"12345")],
                             columns=40, own_group=True)

    def test_typed_text_beyond_what_is_kept(self):
        # 4,096 bytes typed in two pieces are drawn again whole; one more,
        # and the 4,096 with a mark that there is more: never as a shorter
        # value than will be read.
        for extra, redrawn in ((b"", b""), (b"0", b"...")):
            typed = [b"0." + b"0" * 2046, b"0" * 2048 + extra]
            with self.subTest(bytes=sum(map(len, typed))):
                self.session([(None, COUNT_PROMPT), (b"1\n", first(1)),
                              (typed[0] + b"\x04", b""),
                              (typed[1] + b"\x04", b""),
                              (STOPPED_BY_SIGNAL, b"\r\n" + first(1) + b"0." + b"0" * 4094
                               + redrawn)],
                             columns=5000)


@unittest.skipUnless(NATIVE and shutil.which("bash"), NOT_NATIVE + ", or no bash")
class JobControl(unittest.TestCase):
    """The program as a job of a real shell, bash with job control at a
    pseudo-terminal that echoes, as a person meets it: nothing is drawn
    while the program runs in the background, and after fg from any stop
    the screen is drawn again on a line of its own, erasing nothing."""

    @contextlib.contextmanager
    def shell(self, columns=40):
        """bash on a pseudo-terminal of its own (its controlling terminal),
        with no line editing: its prompt is "$ "."""
        controller, terminal = pty.openpty()
        fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "PS1": "$ ",
                       "TERM": "dumb", "HOME": tempfile.gettempdir()}
        bash = subprocess.Popen(["bash", "--norc", "--noprofile", "--noediting", "-i"],
                                stdin=terminal, stdout=terminal, stderr=terminal,
                                env=environment, start_new_session=True,
                                preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(terminal)
        self.screen = read_until(controller, bytearray(), b"$ ")
        try:
            yield bash, controller
        finally:
            bash.kill()
            bash.wait()
            os.close(controller)

    def type(self, controller, typed, shown):
        """Types `typed` and reads until the terminal shows `shown`; returns
        what it showed since the typing."""
        start = len(self.screen)
        os.write(controller, typed)
        self.screen = read_until(controller, self.screen, shown)
        return bytes(self.screen[start:])

    def program(self, bash):
        """The program, the shell's one child, once it runs."""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with open("/proc/%d/task/%d/children" % (bash.pid, bash.pid)) as children:
                pids = children.read().split()
            if pids:
                return int(pids[0])
            time.sleep(0.01)
        raise AssertionError("the shell started no program")

    def start(self, bash, controller, count=b"1\n"):
        """The program started, its count given, the first prompt shown and
        12 handed over with Ctrl-D; returns its process id."""
        self.type(controller, " ".join(COMMAND).encode() + b"\n", COUNT_PROMPT)
        self.type(controller, count, first(1))
        pid = self.program(bash)
        self.type(controller, b"12\x04", b"12")
        self.wait(pid, "S")
        return pid

    @staticmethod
    def wait(pid, state):
        """Waits until the program is asleep ("S") or stopped ("T")."""
        harness.reaching(types.SimpleNamespace(pid=pid), state, "reach " + state)

    def finish(self, controller, typed=b"3 4\n"):
        """The rest typed: 12 and 3 make 123, the result line follows, and
        the shell's prompt."""
        shown = self.type(controller, typed, on_screen(1) + b"$ ")
        self.assertIn(second(1) + b"4\r\n", shown)

    def test_stop_key_then_bg_then_fg(self):
        with self.shell() as (bash, controller):
            pid = self.start(bash, controller)
            self.type(controller, b"\x1a", b"$ ")  # Ctrl-Z: the shell's prompt
            # In the background the program draws nothing over the shell's
            # line; its read there stops it again.
            shown = self.type(controller, b"bg\n", b"&\r\n$ ")
            self.wait(pid, "T")
            time.sleep(0.1)
            ready, _, _ = select.select([controller], [], [], 0)
            self.assertEqual((ready, shown.count(b"Kerem")), ([], 0))
            # At fg: on the line after the shell's, from its start.
            shown = self.type(controller, b"fg\n", first(1) + b"12")
            self.assertTrue(shown.endswith(b"\r\n\r" + first(1) + b"12"), shown)
            self.finish(controller)

    def test_started_in_the_background(self):
        # Its first read in the background stops it (SIGTTIN), as the shell
        # then says; at fg the prompt is drawn at the start of the line.
        with self.shell() as (bash, controller):
            self.type(controller, " ".join(COMMAND).encode() + b" &\n", COUNT_PROMPT)
            self.wait(self.program(bash), "T")
            shown = self.type(controller, b"fg\n", b"\r" + COUNT_PROMPT)
            self.assertTrue(shown.endswith(b"\r\n\r" + COUNT_PROMPT), shown)
            self.type(controller, b"1\n", first(1))
            self.finish(controller, b"123 4\n")

    def test_sigstop_then_fg(self):
        # Stopped from elsewhere: the shell tells, and takes the terminal;
        # at fg the program, which cannot tell this stop from none, draws
        # the screen on a new line, and erases nothing of the shell's.
        with self.shell() as (bash, controller):
            pid = self.start(bash, controller)
            os.kill(pid, signal.SIGSTOP)
            self.screen = read_until(controller, self.screen, b"$ ")
            shown = self.type(controller, b"fg\n", first(1) + b"12")
            self.assertTrue(shown.endswith(b"\r\n\r\n" + first(1) + b"12"), shown)
            self.assertNotIn(b"\x1b", shown)
            self.finish(controller)

    def test_continued_with_text_on_the_line(self):
        # kill -CONT with 77 typed and no Enter: the terminal still holds
        # 77, and hands it over with the next Enter; the screen is drawn on
        # a new line, and the 77 stays where it was typed.
        with self.shell(columns=100) as (bash, controller):
            pid = self.start(bash, controller, count=b"2\n")
            self.type(controller, b"77", b"77")
            os.kill(pid, signal.SIGCONT)
            shown = self.type(controller, b"", b"\r\n" + first(1) + b"12")
            self.assertEqual(shown, b"\r\n" + first(1) + b"12")
            # 12, 77 and 1: the value read is 12771, which names point 2.
            self.type(controller, b"1\n", second(1))
            self.type(controller, b"0\n20 0\n", on_screen(2))


def screen_text(raw):
    """The text that a console shows, from the bytes that wine writes to a
    terminal: cursor movements to the right become spaces, the other control
    sequences and carriage returns go."""
    text = raw.decode("ascii", "replace")
    text = re.sub(r"\x1b\](.*?)(\x07|\x1b\\)", "", text)
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)
    return text.replace("\r", "")


HOLD = "A kilepeshez nyomja meg az Enter billentyut."


@unittest.skipUnless(WINDOWS and EMULATOR, "needs the Windows build run by an emulator")
class WindowsConsole(unittest.TestCase):
    """The Windows build at a console, as wine gives one on a terminal. Wine
    gives a program started straight on a terminal a console of its own,
    as Explorer does: there the program waits for Enter before it ends, so
    that its window stays. Started through cmd it shares cmd's console, as
    from a command prompt, and ends at once."""

    # (how it is started, [(typed, or None to type nothing, the screen
    # before it)], exit status)
    SESSIONS = [
        ("own", [
            ("2", "Hany pont lesz?"),
            ("1,5", "Kerem a(z)1. pont elso koordinatajat"),
            ("1.5 x", "Hiba: a(z) 1. pont elso koordinataja: vesszo helyett pontot vagy "
                      "szokozt.\n"
                      "Kerem a(z)1. pont elso koordinatajat"),
            ("2", "Kerem a(z)1. pont masodik koordinatajatx\n"
                  "Hiba: a(z) 1. pont masodik koordinataja nem szam.\n"
                  "Kerem a(z)1. pont masodik koordinatajat"),
            ("0", "Kerem a(z)2. pont elso koordinatajat"),
            ("1", "Kerem a(z)2. pont masodik koordinatajat"),
            ("", "A(z) 2.pont van legkozelebb az origohoz\n" + HOLD),
        ], 0),
        # Enter on an empty line asks again.
        ("own", [
            ("", "Hany pont lesz?"),
            ("1", "Hany pont lesz?"),
            ("", "Kerem a(z)1. pont elso koordinatajat"),
            ("5 7", "Kerem a(z)1. pont elso koordinatajat"),
            ("", "Kerem a(z)1. pont masodik koordinatajat7\n"
                 "A(z) 1.pont van legkozelebb az origohoz\n" + HOLD),
        ], 0),
        # Ctrl-Z and Enter end the input; the Enter ended the line.
        ("own", [
            ("\x1a", "Hany pont lesz?"),
            ("", "^Z\nHiba: a bemenet veget ert, hianyzik a pontok szama.\n" + HOLD),
        ], 1),
        ("cmd", [
            ("1 5 7", "Hany pont lesz?"),
            (None, "Kerem a(z)1. pont elso koordinatajat5\nKerem a(z)1. pont masodik "
                   "koordinatajat7\nA(z) 1.pont van legkozelebb az origohoz\n"),
        ], 0),
    ]

    def test_sessions(self):
        # Wine's console edits and echoes the typed line itself, once it has
        # made the terminal raw, which it does only when the program first
        # reads: so the terminal starts raw. It also breaks lines of its own
        # at the window's width, hence a wide window.
        through_cmd = EMULATOR + ["cmd", "/c", "Z:" + os.path.abspath(COMMAND[-1]).replace("/", "\\")]
        for started, steps, status in self.SESSIONS:
            command = through_cmd if started == "cmd" else None
            with self.subTest(started=started, first=steps[0][0]), \
                    on_terminal(stderr=SAME_TERMINAL, raw=True, columns=200,
                                command=command) as terminal:
                process, controller = terminal.process, terminal.controller
                raw = bytearray()
                expected = ""
                for typed, shown in steps:
                    expected += shown
                    raw = read_until(controller, raw, expected, deadline=30,
                                     view=screen_text)
                    if typed is not None:
                        self.assertIsNone(process.poll(), "ended before %r" % typed)
                        os.write(controller, typed.encode() + b"\r")
                        if typed != "\x1a":
                            expected += typed + "\n"  # the console's echo
                raw = read_until(controller, raw, expected, deadline=30, view=screen_text)
                self.assertEqual(process.wait(timeout=30), status)
                self.assertEqual(screen_text(raw), expected)


if __name__ == "__main__":
    unittest.main()
