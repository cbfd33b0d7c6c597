"""Hostile input and failing resources: the program answers, never crashes."""

import os
import random
import resource
import subprocess
import unittest

from harness import (COUNT_PROMPT, SANITIZED, describe, prompts, result_line,
                     run)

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
        test.assertTrue(result.stderr.endswith(b"\n"), explain)
        test.assertEqual(result.stdout, prompts(asked, asked), explain)


class RandomizedInput(unittest.TestCase):
    RUNS = 3000

    def test_mutated_dialogues(self):
        rng = random.Random(4)
        outcomes = {0: 0, 1: 0}
        for _ in range(self.RUNS):
            stdin = mutate(rng, rng.choice(SEEDS))
            try:
                result = run(stdin, timeout=20)
            except subprocess.TimeoutExpired:
                self.fail("no answer within 20 s for input %r" % stdin)
            check_outcome(self, stdin, result)
            outcomes[result.returncode] += 1
        # Both kinds of outcome must be exercised, or the mutations are too
        # tame (or too wild) to test anything.
        self.assertGreater(outcomes[0], self.RUNS // 10, outcomes)
        self.assertGreater(outcomes[1], self.RUNS // 10, outcomes)


INPUT_ERROR = b"Hiba: a bemenet olvasasa nem sikerult.\n"
OUTPUT_ERROR = b"Hiba: a kimenet irasa nem sikerult.\n"
MEMORY_ERROR = b"Hiba: nincs eleg memoria.\n"


def limit_memory(megabytes):
    def apply():
        limit = megabytes * 1024 * 1024
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    return apply


class Resources(unittest.TestCase):
    def test_output_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            result = run(b"1 5 7\n", stdout=full)
        self.assertEqual((result.returncode, result.stderr), (1, OUTPUT_ERROR))
        result = run(b"1 5 7\n", stdout=None, preexec_fn=lambda: os.close(1))
        self.assertEqual((result.returncode, result.stderr), (1, OUTPUT_ERROR))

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
        self.assertEqual(
            (result.returncode, result.stderr),
            (1, b"Hiba: a bemenet veget ert, hianyzik a(z) 3. pont elso koordinataja.\n"),
            describe(stdin, result))

    @unittest.skipIf(SANITIZED, "the sanitizers reserve address space of their own")
    def test_more_points_than_memory(self):
        # An endless stream of zeros fills the memory that the limit allows.
        with subprocess.Popen(["sh", "-c", "echo 2147483647; exec yes 0"],
                              stdout=subprocess.PIPE) as source:
            result = run(source.stdout, timeout=60, stdout=subprocess.DEVNULL,
                         preexec_fn=limit_memory(64))
            source.kill()
        self.assertEqual((result.returncode, result.stderr), (1, MEMORY_ERROR))


if __name__ == "__main__":
    unittest.main()
