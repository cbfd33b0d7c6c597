"""Runs the legkozelebb binary and spells out the dialogue it must write.

The binary comes from the LEGKOZELEBB environment variable, which CTest sets.
"""

import array
import fcntl
import os
import subprocess
import tempfile
import termios
import time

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


# The error lines for bad or missing values.
MISSING_COUNT = b"Hiba: a bemenet veget ert, hianyzik a pontok szama.\n"
NOT_INTEGER = b"Hiba: a pontok szama nem egesz szam.\n"
TOO_FEW = b"Hiba: legalabb egy pont kell.\n"
TOO_MANY = b"Hiba: a pontok szama tul nagy.\n"


def missing(point, which):
    return b"Hiba: a bemenet veget ert, hianyzik a(z) %d. pont %s koordinataja.\n" % (
        point, which)


def not_number(point, which):
    return b"Hiba: a(z) %d. pont %s koordinataja nem szam.\n" % (point, which)


def comma(point, which):
    """A coordinate given with a decimal comma."""
    return (b"Hiba: a(z) %d. pont %s koordinataja nem szam "
            b"(tizedespontot irjon, ne vesszot).\n" % (point, which))


def too_large(point, which):
    return b"Hiba: a(z) %d. pont %s koordinataja tul nagy.\n" % (point, which)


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


def _pending(fd):
    """Bytes written to a pipe and not yet read from it."""
    count = array.array("i", [0])
    fcntl.ioctl(fd, termios.FIONREAD, count)
    return count[0]


def _peak_kib(pid, field):
    """A running process's peak memory in KiB: VmHWM resident, VmPeak
    address space. A child forked from Python reports Python's peak in its
    rusage; /proc tells the program's own."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise AssertionError("no %s for process %d" % (field, pid))


def run_in_pieces(pieces, timeout=120, peak="VmHWM"):
    """Runs the program with its input written piece by piece: after each
    piece but the last, the test waits until the program has read all of it,
    so that a value can be split between two reads. A piece is bytes, or
    (unit, size): `size` bytes of `unit` repeated, written a block at a time.
    Returns the CompletedProcess and the program's peak memory in KiB (the
    /proc field `peak`), read before the last piece is written (None if it
    had ended)."""
    deadline = time.monotonic() + timeout
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=out, stderr=err)
        measured = None
        fd = process.stdin.fileno()
        try:
            for number, piece in enumerate(pieces):
                unit, size = piece if isinstance(piece, tuple) else (piece, len(piece))
                block = unit * max(1, (1 << 20) // len(unit))
                while size > 0:
                    view = memoryview(block)[:size]
                    size -= len(view)
                    while view:
                        view = view[os.write(fd, view):]
                if number == len(pieces) - 1:
                    break
                while _pending(fd) and process.poll() is None:
                    if time.monotonic() > deadline:
                        raise AssertionError("the program stopped reading its input")
                    time.sleep(0.001)
                if number == len(pieces) - 2 and process.poll() is None:
                    measured = _peak_kib(process.pid, peak)
        except BrokenPipeError:
            pass  # the program ended before it read all of its input
        except BaseException:
            process.kill()
            raise
        finally:
            try:
                process.stdin.close()
            except BrokenPipeError:
                pass
            returncode = process.wait(timeout=max(deadline - time.monotonic(), 1))
        out.seek(0)
        err.seek(0)
        result = subprocess.CompletedProcess([BINARY], returncode, out.read(), err.read())
        return result, measured
