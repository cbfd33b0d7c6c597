"""Runs the legkozelebb binary and spells out the dialogue it must write.

CTest sets the environment: LEGKOZELEBB, the binary; LEGKOZELEBB_EMULATOR,
what runs a binary built for another system (wine for a Windows build), or
nothing; LEGKOZELEBB_PLATFORM, the system the binary was built for. Run by
hand, from any directory, the tests take build/legkozelebb at the top of the
source tree. A suite that runs the program calls require_program() first,
which says how to build one where there is none.
"""

import array
import fcntl
import os
import shlex
import subprocess
import sys
import tempfile
import termios
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.environ.get("LEGKOZELEBB", os.path.join(TOP, "build", "legkozelebb"))


def require_program():
    """Fails, saying how to build one, where there is no program to test."""
    if not os.path.isfile(BINARY):
        raise AssertionError(
            "no program to test at %s: build it with 'cmake -S . -B build && "
            "cmake --build build' at %s, or name one with LEGKOZELEBB=path"
            % (BINARY, TOP))


SANITIZED = os.environ.get("LEGKOZELEBB_SANITIZE", "OFF").upper() in ("ON", "1", "TRUE", "YES")
EMULATOR = shlex.split(os.environ.get("LEGKOZELEBB_EMULATOR", ""))
COMMAND = EMULATOR + [BINARY]
# A binary run by an emulator has none of this system's own facilities:
# pseudo-terminals, /proc, /dev/full, resource limits.
NATIVE = not EMULATOR
NOT_NATIVE = "needs a binary native to this system: %s" % " ".join(EMULATOR)
WINDOWS = os.environ.get("LEGKOZELEBB_PLATFORM", "") == "Windows"
# Windows ends the result line and the error lines with CR LF.
LINE_BREAK = b"\r\n" if WINDOWS else b"\n"
# Wine's notes on what it does not implement would mix with the error lines.
os.environ.setdefault("WINEDEBUG", "-all")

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
    return b"A(z) " + str(point).encode() + b".pont van legkozelebb az origohoz" + LINE_BREAK


def transcript(count, nearest):
    return prompts(count) + result_line(nearest)


# The error lines for bad or missing values.
MISSING_COUNT = b"Hiba: a bemenet veget ert, hianyzik a pontok szama." + LINE_BREAK
NOT_INTEGER = b"Hiba: a pontok szama nem egesz szam." + LINE_BREAK
TOO_FEW = b"Hiba: legalabb egy pont kell." + LINE_BREAK
TOO_MANY = b"Hiba: a pontok szama tul nagy (legfeljebb 2147483647)." + LINE_BREAK
UTF16 = b"Hiba: a bemenet UTF-16 kodolasu; mentse UTF-8 vagy ANSI kodolassal." + LINE_BREAK
INPUT_ERROR = b"Hiba: a bemenet olvasasa nem sikerult." + LINE_BREAK
OUTPUT_ERROR = b"Hiba: a kimenet irasa nem sikerult." + LINE_BREAK
MEMORY_ERROR = b"Hiba: nincs eleg memoria." + LINE_BREAK


def arguments(first):
    """The line for a call with arguments, `first` as the line shows it."""
    return (b'Hiba: a program nem fogad argumentumot (kapott: "' + first
            + b'"); a pontokat a bemenetere varja, peldaul: legkozelebb < pontok.txt'
            + LINE_BREAK)


def goes_on(count):
    """The warning for a file that goes on after the count's points."""
    return (b"Figyelem: a bemenet a(z) %d. pont utan is folytatodik; a pontok szama "
            b"szerint csak %d pont lett beolvasva.%s" % (count, count, LINE_BREAK))


def missing(point, which):
    return b"Hiba: a bemenet veget ert, hianyzik a(z) %d. pont %s koordinataja.%s" % (
        point, which, LINE_BREAK)


# The same, where a Ctrl-Z byte ended the input.
CTRL_Z_MISSING_COUNT = (b"Hiba: a bemenet egy Ctrl-Z karakternel veget ert, hianyzik a pontok "
                        b"szama." + LINE_BREAK)


def ctrl_z_missing(point, which):
    return (b"Hiba: a bemenet egy Ctrl-Z karakternel veget ert, hianyzik a(z) %d. pont %s "
            b"koordinataja.%s" % (point, which, LINE_BREAK))


def not_number(point, which):
    return b"Hiba: a(z) %d. pont %s koordinataja nem szam.%s" % (point, which, LINE_BREAK)


def comma(point, which):
    """A coordinate given with a decimal comma."""
    return (b"Hiba: a(z) %d. pont %s koordinataja nem szam "
            b"(tizedespontot irjon, ne vesszot).%s" % (point, which, LINE_BREAK))


def too_large(point, which):
    return b"Hiba: a(z) %d. pont %s koordinataja tul nagy.%s" % (point, which, LINE_BREAK)


def run(stdin, timeout=30, stdout=subprocess.PIPE, **kwargs):
    """Runs the program on `stdin`, bytes or a file to read from; returns
    the CompletedProcess."""
    source = dict(input=stdin) if isinstance(stdin, bytes) else dict(stdin=stdin)
    return subprocess.run(COMMAND, stdout=stdout, stderr=subprocess.PIPE,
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
    rusage; /proc tells the program's own. None once it has ended."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return None


def run_in_pieces(pieces, timeout=120, peak="VmHWM"):
    """Runs the program with its input written piece by piece: after each
    piece but the last, the test waits until the program has read all of it,
    so that a value can be split between two reads. A piece is bytes, or
    (unit, size): `size` bytes of `unit` repeated, written a block at a time.
    Returns the CompletedProcess and the program's peak memory in KiB (the
    /proc field `peak`), read before the last piece is written (None if it
    had ended, or runs in an emulator)."""
    deadline = time.monotonic() + timeout
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        process = subprocess.Popen(COMMAND, stdin=subprocess.PIPE, stdout=out, stderr=err)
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
                if number == len(pieces) - 2 and process.poll() is None and NATIVE:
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
        result = subprocess.CompletedProcess(COMMAND, returncode, out.read(), err.read())
        return result, measured
