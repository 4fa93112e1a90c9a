#!/usr/bin/env bash
# At a terminal the program starts at its prompt as always; a first line uci
# still switches it to the Universal Chess Interface, which then plays and
# quits like under a GUI. Runs the program on a pseudo-terminal (Python's
# standard library); skipped where there is none.
command -v python3 > /dev/null || { echo "python3 is not installed; skipped"; exit 77; }
exec python3 - "$1" <<'PYTHON'
import os, pty, select, sys, time

program = sys.argv[1]
try:
    pid, fd = pty.fork()
except OSError:
    print("no pseudo-terminal; skipped")
    sys.exit(77)
if pid == 0:
    os.execv(program, [program])

seen = b""
def wait_for(text, seconds):
    global seen
    end = time.time() + seconds
    while text not in seen and time.time() < end:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                seen += os.read(fd, 4096)
            except OSError:
                break
    if text not in seen:
        print("no %r after %s s; the terminal showed:\n%s" % (text, seconds, seen.decode(errors="replace")))
        sys.exit(1)

wait_for(b"White (1) : ", 5)
os.write(fd, b"uci\n")
wait_for(b"uciok", 5)
os.write(fd, b"position startpos moves e2e4\ngo depth 3\n")
wait_for(b"bestmove ", 5)
os.write(fd, b"quit\n")
end = time.time() + 5
while time.time() < end:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        sys.exit(0 if os.WIFEXITED(status) and os.WEXITSTATUS(status) == 0 else 1)
    time.sleep(0.1)
print("the program did not end after quit")
os.kill(pid, 9)
sys.exit(1)
PYTHON
