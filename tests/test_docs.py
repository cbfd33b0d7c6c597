"""The README, the Windows text and the manual page name the program's error
and warning lines, the same ones, and all of them."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))  # the harness, run from anywhere
from harness import (COUNT_PROMPT, CTRL_Z_MISSING_COUNT, INPUT_ERROR, LINE_BREAK, MEMORY_ERROR,
                     MISSING_COUNT, NOT_INTEGER, OUTPUT_ERROR, TOO_FEW, TOO_MANY, UTF16,
                     arguments, beside, comma, ctrl_z_missing, goes_on, missing, not_number,
                     point_prompts, result_line, too_large)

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


def _numbered(text, number=7):
    """A pattern of a program text with a point number, from the harness's."""
    return re.escape(text.decode()).replace(str(number), r"(\d+)")


# The pieces of the dialogue: the prompts and the result line, a point
# number in each but the first; and what the documents let follow a piece
# on its line: a typed value, " ..." for the rest of a line, or a gloss.
PIECES = re.compile("|".join("(?P<%s>%s)" % piece for piece in [
    ("count", re.escape(COUNT_PROMPT.decode())),
    ("first", _numbered(point_prompts(7)[0])),
    ("second", _numbered(point_prompts(7)[1])),
    ("result", _numbered(result_line(7)[:-len(LINE_BREAK)])),
]))
AFTER = re.compile(r"[-+0-9.,eE ]*|  +[A-Z].*| \.\.\.")
WORDS = ("Hany pont", "Kerem a", "legkozelebb az origohoz")


def examples():
    """The documents' examples: (document, lines of one example), from the
    README's code blocks, the manual page's examples and names of texts, and
    the Windows text's indented lines."""
    with open(os.path.join(ROOT, "README.md")) as readme:
        for block in readme.read().split("```")[1::2]:
            yield "README.md", block.split("\n")
    with open(os.path.join(ROOT, "legkozelebb.1")) as manual:
        page = manual.read().replace("\\-", "-")
    for block in re.findall(r"^\.EX\n(.*?)^\.EE", page, re.M | re.S):
        yield "legkozelebb.1", block.split("\n")
    for line in re.findall(r"^\.B (.*)$", page, re.M):
        yield "legkozelebb.1", [line]
    with open(os.path.join(ROOT, "README-windows.txt")) as text:
        for block in re.findall(r"(?:^  .*\n)+", text.read(), re.M):
            yield "README-windows.txt", [line[2:] for line in block.split("\n")]


class DialogueExamples(unittest.TestCase):
    """The documents show the dialogue as the program writes it: each line
    that holds a prompt or the result line is made of the program's texts
    and what was typed, and the points come in the dialogue's order."""

    def test_examples_spell_the_program_texts(self):
        shown = 0
        for document, lines in examples():
            order = []  # each piece's place in the dialogue
            for line in lines:
                if not any(word in line for word in WORDS) or line.startswith("$ "):
                    continue
                at = 0
                for match in PIECES.finditer(line):
                    before = line[at:match.start()]
                    if at == 0:
                        self.assertEqual(before, "", (document, line))
                    else:
                        self.assertIsNotNone(AFTER.fullmatch(before), (document, line))
                    number = int(re.search(r"\d+|$", match.group()).group() or 0)
                    order.append({"count": 0, "first": 2 * number - 1, "second": 2 * number,
                                  "result": float("inf")}[match.lastgroup])
                    at = match.end()
                    shown += 1
                self.assertNotEqual(at, 0, (document, line))
                self.assertIsNotNone(AFTER.fullmatch(line[at:]), (document, line))
            self.assertEqual(order, sorted(order), (document, lines))
        self.assertGreater(shown, 60, shown)


if __name__ == "__main__":
    unittest.main()
