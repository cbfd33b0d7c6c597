"""Runs the legkozelebb binary and spells out the dialogue it must write.

CTest sets the environment: LEGKOZELEBB, the binary; LEGKOZELEBB_TEST_BINARY,
the test binary (tests/kernels.cpp), where one is built; LEGKOZELEBB_EMULATOR,
what runs a binary built for another system (wine for a Windows build), or
nothing; LEGKOZELEBB_PLATFORM and LEGKOZELEBB_PROCESSOR, the system and the
processor the binary was built for (this machine's where unset). Run by
hand, from any directory, the tests take build/legkozelebb at the top of the
source tree, and the test binary beside it. LEGKOZELEBB_KERNEL=NAME runs
the program through the test binary with that vector kernel forced
("portable" for none) instead. LEGKOZELEBB_MODEL names the fuzz target
built to replay its inputs, which is beside the program too.

Run as ctest runs them: python3 -c "import harness; harness.run_tests()" NAME...
"""

import array
import contextlib
import fcntl
import os
import pty
import re
import select
import shlex
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import tty
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BINARY = os.environ.get("LEGKOZELEBB", os.path.join(TOP, "build", "legkozelebb"))
TEST_BINARY = os.environ.get("LEGKOZELEBB_TEST_BINARY") or os.path.join(
    os.path.dirname(os.path.abspath(BINARY)), "legkozelebb-kernels")
KERNEL = os.environ.get("LEGKOZELEBB_KERNEL", "")
# The fuzz target built without libFuzzer, which replays inputs through the
# program and its model.
MODEL = os.environ.get("LEGKOZELEBB_MODEL") or os.path.join(
    os.path.dirname(os.path.abspath(BINARY)), "legkozelebb-model")


def _project_version():
    with open(os.path.join(TOP, "CMakeLists.txt")) as build:
        return re.search(r"project\(legkozelebb VERSION ([0-9.]+)", build.read())[1]


# The version that the program must give: the project's, where the build
# is CMake's; LEGKOZELEBB_VERSION names another (a build without CMake has
# none).
VERSION = os.environ.get("LEGKOZELEBB_VERSION") or _project_version()

SANITIZED = os.environ.get("LEGKOZELEBB_SANITIZE", "OFF").upper() in ("ON", "1", "TRUE", "YES")
EMULATOR = shlex.split(os.environ.get("LEGKOZELEBB_EMULATOR", ""))
# The program as the tests run it: the binary, or the test binary with a
# kernel forced, which runs the same dialogue.
COMMAND = EMULATOR + ([TEST_BINARY, "run", KERNEL] if KERNEL else [BINARY])
# A binary run by an emulator has none of this system's own facilities:
# pseudo-terminals, /proc, /dev/full, resource limits.
NATIVE = not EMULATOR
NOT_NATIVE = "needs a binary native to this system: %s" % " ".join(EMULATOR)
WINDOWS = os.environ.get("LEGKOZELEBB_PLATFORM", "") == "Windows"
PROCESSOR = (os.environ.get("LEGKOZELEBB_PROCESSOR") or os.uname().machine).lower()
# Windows ends the result line and the error lines with CR LF.
LINE_BREAK = b"\r\n" if WINDOWS else b"\n"
# Wine's notes on what it does not implement would mix with the error lines.
os.environ.setdefault("WINEDEBUG", "-all")


def require_program(wanted=None):
    """Ends the run, saying how to build one, where there is no program to
    test (or no test binary, where that is `wanted`)."""
    wanted = wanted or (TEST_BINARY if KERNEL else BINARY)
    if not os.path.isfile(wanted):
        sys.exit("no program to test at %s. Build it at %s with\n"
                 "  cmake -S . -B build && cmake --build build\n"
                 "or name one with LEGKOZELEBB=path." % (wanted, TOP))


def list_tests():
    """Prints what ctest runs, a line each: every class of tests in
    tests/test_*.py, or a module alone where it cannot be loaded (its test
    then fails, saying why)."""
    loader = unittest.TestLoader()
    here = os.path.dirname(os.path.abspath(__file__))
    for file in sorted(os.listdir(here)):
        if not (file.startswith("test_") and file.endswith(".py")):
            continue
        module = file[:-3]
        errors = len(loader.errors)
        try:
            suite = loader.loadTestsFromName(module)
        except Exception:  # a syntax error, say: the module's test shows it
            suite = None
        if suite is None or len(loader.errors) > errors:
            print(module)
            continue
        classes = []
        for test in _each_test(suite):
            name = "%s.%s" % (module, type(test).__name__)
            if name not in classes:
                classes.append(name)
        print("\n".join(classes))


def _each_test(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from _each_test(test)
        else:
            yield test


def run_tests(names=None):
    """Runs tests by name, as ctest does; exits 1 where one failed, and 77,
    which ctest shows as skipped, where every one was skipped."""
    suite = unittest.defaultTestLoader.loadTestsFromNames(names or sys.argv[1:])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        sys.exit(1)
    # A module skipped whole runs no test, and counts one skip.
    sys.exit(77 if result.skipped and len(result.skipped) >= result.testsRun else 0)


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
    return (b'Hiba: nem fogad argumentumot ("' + first
            + b'"); fajlbol: legkozelebb < pontok.txt' + LINE_BREAK)


def beside(option, argument):
    """The line for --help or --version with `argument` after it."""
    return (b"Hiba: a " + option + b' mellett nem fogad mas argumentumot ("' + argument
            + b'").' + LINE_BREAK)


def goes_on(count):
    """The warning for a file that goes on after the count's points."""
    return (b"Figyelem: a bemenet a(z) %d. pont utan is folytatodik; a pontok szama %d.%s"
            % (count, count, LINE_BREAK))


def missing(point, which):
    return b"Hiba: a bemenet veget ert, hianyzik a(z) %d. pont %s koordinataja.%s" % (
        point, which, LINE_BREAK)


# The same, where a Ctrl-Z byte ended the input.
CTRL_Z_MISSING_COUNT = b"Hiba: Ctrl-Z zarta a bemenetet, hianyzik a pontok szama." + LINE_BREAK


def ctrl_z_missing(point, which):
    return (b"Hiba: Ctrl-Z zarta a bemenetet, hianyzik a(z) %d. pont %s koordinataja.%s"
            % (point, which, LINE_BREAK))


def not_number(point, which):
    return b"Hiba: a(z) %d. pont %s koordinataja nem szam.%s" % (point, which, LINE_BREAK)


def comma(point, which):
    """A coordinate with a comma after a number: a decimal comma, or values
    separated by commas."""
    return (b"Hiba: a(z) %d. pont %s koordinataja: vesszo helyett pontot vagy szokozt.%s"
            % (point, which, LINE_BREAK))


def too_large(point, which):
    return b"Hiba: a(z) %d. pont %s koordinataja tul nagy.%s" % (point, which, LINE_BREAK)


# The usage that --help writes, a line each.
HELP_LINES = [
    b"Hasznalat: legkozelebb [--help | --version]",
    b"",
    b"Megkerdezi, hany pont lesz, majd sorban minden pont ket koordinatajat, es",
    b"megnevezi az origohoz legkozelebbi pontot a sorszamaval (1-tol szamolva);",
    b"egyenlo tavolsagnal a korabbit. Az ertekek tizedes szamok, a tizedesjel",
    b"pont: 3, -0.25, 1.5e3.",
    b"",
    b"A terminalon:               legkozelebb",
    b"  Minden ertek utan nyomjon Entert; a hibas erteket ujra kerdezi.",
    b"  A bemenet vege: Ctrl-Z, majd Enter." if WINDOWS
    else b"  A bemenet vege: Ctrl-D egy sor elejen.",
    b"Fajlbol vagy csovezetekbol: legkozelebb < pontok.txt",
    b"                            parancs | legkozelebb",
    b"  Az ertekeket szokoz vagy sortores valassza el; az elso hibas ertek",
    b"  befejezi a futast.",
    b"",
    b"Kilepesi kod: 0, ha kiirta az eredmenyt; 1 hibas vagy hianyzo bemenet,",
    b"olvasasi, irasi vagy memoriahiba eseten; 2, ha mas argumentumot kapott.",
    b"",
    b"  --help     ezt a sugot irja ki",
    b"  --version  a program verziojat irja ki",
    b"",
] + ([b"Reszletesen: a README.txt a program mappajaban."] if WINDOWS else [
    b"Reszletesen: man legkozelebb (a .tar.gz kicsomagolt mappajaban:",
    b"man -l share/man/man1/legkozelebb.1.gz)."])
HELP = b"".join(line + LINE_BREAK for line in HELP_LINES)


def run(stdin, timeout=30, stdout=subprocess.PIPE, **kwargs):
    """Runs the program on `stdin`, bytes or a file to read from; returns
    the CompletedProcess."""
    source = dict(input=stdin) if isinstance(stdin, bytes) else dict(stdin=stdin)
    return subprocess.run(COMMAND, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=timeout, check=False, **source, **kwargs)


def run_many(inputs, timeout=60):
    """Runs the program on each input, as run() does through a pipe, and
    returns the CompletedProcess of each. Where there is a test binary, it
    runs them one after the other in its own process, a tenth of a
    millisecond each instead of the milliseconds of starting the program;
    where that run ends early (a crash, a hang), the inputs from the one it
    could not finish on run one process each, and the test judges that one
    as it would alone."""
    if not os.path.isfile(TEST_BINARY):
        return [run(stdin) for stdin in inputs]
    with tempfile.NamedTemporaryFile() as file:
        for stdin in inputs:
            file.write(b"%d\n" % len(stdin) + stdin)
        file.flush()
        command = EMULATOR + [TEST_BINARY, "batch", KERNEL or "auto", file.name]
        try:
            records = subprocess.run(command, stdout=subprocess.PIPE, timeout=timeout,
                                     check=False).stdout
        except subprocess.TimeoutExpired as expired:
            records = expired.stdout or b""
    results, at = [], 0
    while len(results) < len(inputs) and b"\n" in records[at:]:
        end = records.index(b"\n", at)
        status, out, err = (int(field) for field in records[at:end].split())
        if len(records) < end + 1 + out + err:
            break
        stdout = records[end + 1:end + 1 + out]
        stderr = records[end + 1 + out:end + 1 + out + err]
        results.append(subprocess.CompletedProcess(command, status, stdout, stderr))
        at = end + 1 + out + err
    return results + [run(stdin) for stdin in inputs[len(results):]]


def points_input(points, separator=" "):
    """The input text for a list of (x, y) pairs, coordinates as given."""
    tokens = [str(len(points))]
    for x, y in points:
        tokens += [str(x), str(y)]
    return (separator.join(tokens) + "\n").encode()


def describe(stdin, result):
    """A readable failure message: the input (bytes, or the pieces it came
    in), and what the program did."""
    shown = repr(stdin)
    shown = shown if len(shown) <= 400 else shown[:400] + "..."
    return ("\ninput:  %s\nstatus: %d\nstdout: %r\nstderr: %r"
            % (shown, result.returncode, result.stdout[-300:], result.stderr))


def assert_run(test, result, stdout, stderr, status, stdin=b""):
    """Asserts what a run wrote on standard output and standard error and
    its exit status; a failure shows the input and both runs."""
    test.assertEqual((result.stdout, result.stderr, result.returncode),
                     (stdout, stderr, status), describe(stdin, result))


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


def reaching(process, state, what):
    """Waits until the program's state, as /proc tells it, is `state`:
    "S", asleep, as in a read that waits for typing or a write on a full
    pipe; "T", stopped."""
    deadline = time.monotonic() + 10
    while True:
        with open("/proc/%d/stat" % process.pid) as stat:
            if stat.read().rsplit(")", 1)[1].split()[0] == state:
                return
        if time.monotonic() > deadline:
            raise AssertionError("the program did not %s" % what)
        time.sleep(0.01)


@contextlib.contextmanager
def ending(process):
    """The program, killed if it still runs when the test is done with it,
    its pipes closed."""
    try:
        yield process
    finally:
        process.kill()
        process.wait()
        for stream in (process.stdin, process.stdout, process.stderr):
            if stream:
                stream.close()


def stop(process, what, stop_signal=signal.SIGSTOP):
    """Stops the program once it waits (for `what`), and waits until it has
    stopped."""
    reaching(process, "S", what)
    os.kill(process.pid, stop_signal)
    reaching(process, "T", "stop")


def stop_and_continue(process, what):
    """Stops the program once it waits (for `what`), and continues it."""
    stop(process, what)
    os.kill(process.pid, signal.SIGCONT)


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


# ---------------------------------------------------------------------------
# Sessions at a pseudo-terminal: the one driver of every suite's terminal.
# ---------------------------------------------------------------------------

def read_until(fd, seen, wanted, deadline=10.0, view=bytes):
    """Reads from fd until view(seen) ends with `wanted`; fails on a timeout,
    which is what a prompt left in the buffer looks like."""
    end = time.monotonic() + deadline
    while not view(seen).endswith(wanted):
        remaining = end - time.monotonic()
        ready, _, _ = select.select([fd], [], [], max(remaining, 0))
        if not ready:
            raise AssertionError("waited for %r, got only %r" % (wanted, view(seen)[-200:]))
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # a terminal whose other side has closed
            chunk = b""
        if not chunk:
            raise AssertionError("output ended before %r, got %r"
                                 % (wanted, view(seen)[-200:]))
        seen += chunk
    return seen


# Standard error on the same pseudo-terminal as input and output.
SAME_TERMINAL = object()

# What a step of a session does besides typing, one vocabulary for every
# session: the program stopped by SIGSTOP (as from another window), or by
# the stop key's signal (as Ctrl-Z sends it), each then continued; or
# continued with no stop (kill -CONT).
STOPPED_BY_SIGNAL, STOPPED_BY_KEY, CONTINUED_UNSTOPPED = object(), object(), object()


class Terminal:
    """The program on a pseudo-terminal, and what it has shown there."""

    def __init__(self, process, controller):
        self.process = process
        self.controller = controller
        self.screen = bytearray()

    def waiting(self):
        """Waits until the program waits for typing: text typed after that
        is no typing ahead."""
        time.sleep(0.05)
        reaching(self.process, "S", "wait for input")

    def settled(self):
        """Waits until the program waits for typing again, or has ended."""
        time.sleep(0.05)
        deadline = time.monotonic() + 10
        while self.process.poll() is None:
            try:
                with open("/proc/%d/stat" % self.process.pid) as stat:
                    if stat.read().rsplit(")", 1)[1].split()[0] in "SZ":
                        return
            except FileNotFoundError:
                return
            if time.monotonic() > deadline:
                raise AssertionError("the program neither waited nor ended")
            time.sleep(0.01)

    def step(self, typed):
        """Types `typed`, or stops and continues the program as a step
        constant says; None does nothing."""
        if typed in (STOPPED_BY_SIGNAL, STOPPED_BY_KEY, CONTINUED_UNSTOPPED):
            time.sleep(0.05)  # what is typed after the wait is no typing ahead
            if typed is CONTINUED_UNSTOPPED:
                reaching(self.process, "S", "wait for input")
            else:
                stop(self.process, "wait for input",
                     signal.SIGSTOP if typed is STOPPED_BY_SIGNAL else signal.SIGTSTP)
            os.kill(self.process.pid, signal.SIGCONT)
        elif typed is not None:
            os.write(self.controller, typed)

    def shows(self, wanted):
        """Reads until all that the terminal showed ends with `wanted`."""
        self.screen = read_until(self.controller, self.screen, wanted)
        return bytes(self.screen)

    def play(self, test, steps, line_breaks=False):
        """Each step of `steps`, (typed, what the terminal then shows in
        addition); nothing to show waits until the program waits again.
        With `line_breaks`, "\\n" in what is shown stands for the terminal's
        "\\r\\n"."""
        expected = b""
        for typed, shown in steps:
            self.step(typed)
            if not shown:
                self.settled()
                continue
            if line_breaks:
                shown = shown.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            expected += shown
            test.assertEqual(self.shows(expected), expected, "after %r" % (typed,))
        return expected


@contextlib.contextmanager
def on_terminal(stderr=subprocess.DEVNULL, raw=False, columns=80, typed_ahead=b"",
                stdout=None, own_group=False, command=None):
    """The program with standard input and output on a pseudo-terminal, echo
    off, so that what is read back is the program's own output, as a
    Terminal; stderr=SAME_TERMINAL puts standard error there too, and
    `stdout` puts standard output elsewhere. A raw terminal passes every
    key as typed, for a program that does its own line editing and echo.
    `typed_ahead` is typed before the program starts. With `own_group`,
    the program runs in a process group of its own in the test's session,
    as a shell's job does, so that the stop key's signal stops it (a group
    that is a session of its own is orphaned, and is not stopped by it).
    `command` runs in place of the program's own."""
    controller, terminal = pty.openpty()
    if raw:
        tty.setraw(terminal)
    else:
        attributes = termios.tcgetattr(terminal)
        attributes[3] &= ~termios.ECHO
        termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    os.write(controller, typed_ahead)
    stderr = terminal if stderr is SAME_TERMINAL else stderr
    # A session of its own, as at a login: wine sets up its console only
    # on such a terminal.
    process = subprocess.Popen(command or COMMAND, stdin=terminal,
                               stdout=terminal if stdout is None else stdout, stderr=stderr,
                               start_new_session=not own_group,
                               process_group=0 if own_group else None)
    os.close(terminal)
    try:
        yield Terminal(process, controller)
    finally:
        process.kill()
        process.wait()
        os.close(controller)
        if process.stderr:
            process.stderr.close()
