"""Runs the legkozelebb binary and spells out the dialogue it must write.

The binary comes from the LEGKOZELEBB environment variable, which CTest sets.
"""

import os
import subprocess

BINARY = os.environ.get("LEGKOZELEBB", "../build/legkozelebb")
SANITIZED = os.environ.get("LEGKOZELEBB_SANITIZE", "OFF").upper() in ("ON", "1", "TRUE", "YES")

COUNT_PROMPT = b"Hany pont lesz?"


def point_prompts(point):
    """The two prompts for point number `point` (1-based)."""
    number = str(point).encode()
    return (b"Kerem a(z)" + number + b". pont elso koordinatajat",
            b"Kerem a(z)" + number + b". pont masodik koordinatajat")


def prompts(count, values_read=None):
    """Everything written before the program waits for value number
    `values_read` + 1 (the count is value 0); all prompts when None."""
    wanted = 2 * count + 1 if values_read is None else values_read + 1
    out = [COUNT_PROMPT]
    for point in range(1, (wanted + 1) // 2 + 1):
        out.extend(point_prompts(point))
    return b"".join(out[:wanted])


def result_line(point):
    return b"A(z) " + str(point).encode() + b".pont van legkozelebb az origohoz\n"


def transcript(count, nearest):
    return prompts(count) + result_line(nearest)


def run(stdin, timeout=30, stdout=subprocess.PIPE, **kwargs):
    """Runs the program on `stdin`, bytes or a file to read from; returns
    the CompletedProcess."""
    source = dict(input=stdin) if isinstance(stdin, bytes) else dict(stdin=stdin)
    return subprocess.run([BINARY], stdout=stdout, stderr=subprocess.PIPE,
                          timeout=timeout, check=False, **source, **kwargs)


def points_input(points, separator=" "):
    """The input text for a list of (x, y) pairs, coordinates as given."""
    tokens = [str(len(points))]
    for x, y in points:
        tokens += [str(x), str(y)]
    return (separator.join(tokens) + "\n").encode()


def describe(stdin, result):
    """A readable failure message: the input, and what the program did."""
    shown = stdin if len(stdin) <= 400 else stdin[:400] + b"..."
    return ("\ninput:  %r\nstatus: %d\nstdout: %r\nstderr: %r"
            % (shown, result.returncode, result.stdout[-300:], result.stderr))
