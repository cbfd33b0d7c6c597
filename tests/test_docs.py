"""The README, the Windows text and the manual page name the program's error
and warning lines, the same ones, and all of them."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
from harness import (CTRL_Z_MISSING_COUNT, INPUT_ERROR, LINE_BREAK, MEMORY_ERROR,
                     MISSING_COUNT, NOT_INTEGER, OUTPUT_ERROR, TOO_FEW, TOO_MANY, UTF16,
                     arguments, beside, comma, ctrl_z_missing, goes_on, missing, not_number,
                     too_large)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The lines as the documents show them, with their example point numbers.
PROGRAM_LINES = {
    line[:-len(LINE_BREAK)].decode()
    for line in [MISSING_COUNT, NOT_INTEGER, TOO_FEW, TOO_MANY, missing(2, b"elso"),
                 CTRL_Z_MISSING_COUNT, ctrl_z_missing(3, b"elso"),
                 comma(1, b"elso"), not_number(2, b"masodik"),
                 too_large(2, b"elso"), UTF16, INPUT_ERROR, MEMORY_ERROR, OUTPUT_ERROR,
                 arguments(b"pontok.txt"), beside(b"--version", b"--help"), goes_on(3)]
}


def section(text, start, next_heading):
    """The part of `text` from the heading `start` to the next heading."""
    return text.split(start, 1)[1].split(next_heading, 1)[0]


class ErrorLines(unittest.TestCase):
    def test_readme_table(self):
        with open(os.path.join(ROOT, "README.md")) as readme:
            table = section(readme.read(), "\n## Bad input\n", "\n## ")
        self.assertEqual(set(re.findall(r"`((?:Hiba|Figyelem): [^`]*)`", table)),
                         PROGRAM_LINES)

    def test_windows_text(self):
        # Plain text for a Windows user, at most 78 columns: an error line
        # may go on in the next line.
        with open(os.path.join(ROOT, "README-windows.txt")) as text:
            lines = text.read().split("\n")
        self.assertEqual([line for line in lines if len(line) > 78 or "`" in line
                          or line.startswith("#")], [])
        flowing = " ".join(" ".join(lines).split())
        self.assertEqual({line for line in PROGRAM_LINES if line not in flowing}, set())

    def test_manual_page(self):
        with open(os.path.join(ROOT, "legkozelebb.1")) as manual:
            diagnostics = section(manual.read(), "\n.SH DIAGNOSTICS\n", "\n.SH ")
        lines = re.findall(r"^\.B ((?:Hiba|Figyelem): .*)$", diagnostics, re.M)
        self.assertEqual({line.replace("\\(dq", '"').replace("\\-", "-") for line in lines}, PROGRAM_LINES)


if __name__ == "__main__":
    unittest.main()
