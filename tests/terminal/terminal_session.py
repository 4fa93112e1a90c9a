"""The program on a pseudo-terminal, as a person at a terminal meets it.

A Session starts the program as the foreground job of a new pseudo-terminal
(so the interrupt key, Ctrl-C, reaches it as it does in a shell), writes keys
to it and waits for text on its screen. Where no pseudo-terminal can be had
the tests skip (exit status 77).
"""
import os
import select
import signal
import struct
import sys
import time

SKIP = 77

try:
    import fcntl
    import pty
    import termios
except ImportError:  # not a POSIX system
    print("no pseudo-terminals here")
    sys.exit(SKIP)


class Session:
    def __init__(self, argv, cwd, env):
        try:
            pid, fd = pty.fork()
        except OSError as error:
            print("cannot open a pseudo-terminal:", error)
            sys.exit(SKIP)
        if pid == 0:
            try:
                os.chdir(cwd)
                os.execve(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        self.screen = b""
        self.status = None

    def send(self, keys):
        os.write(self.fd, keys.encode() if isinstance(keys, str) else keys)

    def _read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # the program has ended and closed the terminal
            data = b""
        if not data:
            return None
        self.screen += data
        return True

    def wait_for(self, text, seconds=10, after=0):
        """Waits until the screen holds `text` at or beyond offset `after`;
        returns the offset just behind it. Fails the test otherwise."""
        want = text.encode() if isinstance(text, str) else text
        deadline = time.monotonic() + seconds
        while True:
            at = self.screen.find(want, after)
            if at >= 0:
                return at + len(want)
            left = deadline - time.monotonic()
            if left <= 0 or self._read(min(left, 0.2)) is None:
                fail("no %r on the screen after %s s; the screen was:\n%s" % (text, seconds, self.text()))

    def text(self):
        return self.screen.decode(errors="replace")

    def finish(self, seconds=10):
        """Waits for the program to end; returns its exit status."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self._drain()
                os.close(self.fd)
                return os.waitstatus_to_exitcode(status)
            self._read(0.1)
        os.kill(self.pid, signal.SIGKILL)
        os.waitpid(self.pid, 0)
        fail("the program did not end; the screen was:\n" + self.text())

    def _drain(self):
        while self._read(0.05):
            pass


def fail(message):
    print(message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
