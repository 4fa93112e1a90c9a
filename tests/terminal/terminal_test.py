"""Tests of the program at a terminal: the start-up hint, Ctrl-C stopping a
long book add, line editing, history and command completion.

    terminal_test.py PROGRAM CASE [--libedit]

CASE is one of the functions named in CASES. --libedit says the program was
built with line editing; without it the editing cases skip (exit 77).
"""
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_session import SKIP, Session, check, fail  # noqa: E402

PROMPT = "White (1) : "
BANNER = "Tarvok Chess 0.1\nAdjusting HashSize to 1024 slots\n"


def start(program, work, *args):
    env = {"HOME": work, "TERM": "xterm", "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C"}
    return Session([program, "-e", *args], work, env)


def through_a_pipe(program, work, keys):
    run = subprocess.run([program, "-e"], input=keys.encode(), cwd=work, capture_output=True, timeout=60,
                         env={"HOME": work, "PATH": os.environ.get("PATH", "/usr/bin:/bin")})
    return run.stdout.decode(errors="replace")


def write_games(path, count, seed=0):
    """`count` short games of strong players, so every one goes into the book."""
    lines = ["1. e4 e5 2. Nf3 Nc6 3. Bb5 a6", "1. d4 d5 2. c4 e6 3. Nc3 Nf6", "1. e4 c5 2. Nf3 d6 3. d4 cxd4",
             "1. c4 e5 2. Nc3 Nf6 3. Nf3 Nc6", "1. Nf3 d5 2. g3 Nf6 3. Bg2 e6"]
    results = ["1-0", "0-1", "1/2-1/2"]
    with open(path, "w") as f:
        for i in range(count):
            r = results[(i + seed) % 3]
            f.write('[White "Kasparov"]\n[Black "Karpov"]\n[Result "%s"]\n\n%s %s\n\n' % (r, lines[(i * 7 + seed) % 5], r))


def book_records(path):
    """The records of book.dat as a set, after checking the file is whole: a
    header whose count matches the records that follow it."""
    with open(path, "rb") as f:
        data = f.read()
    check(len(data) >= 9 and data[:5] == bytes([0x42, 0x23, 0x08, 0x15, 0x03]), "book.dat has no header")
    count = struct.unpack(">I", data[5:9])[0]
    check((len(data) - 9) % 14 == 0 and (len(data) - 9) // 14 == count,
          "book.dat is not whole: %d bytes for %d records" % (len(data), count))
    return {data[i + 6:i + 14] for i in range(9, len(data), 14)}


def startup_hint(program, work, libedit):
    s = start(program, work)
    s.wait_for("Tarvok Chess 0.1\r\nType 'help' for the list of commands.\r\nAdjusting HashSize")
    s.wait_for(PROMPT)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")
    out = through_a_pipe(program, work, "quit\n")
    check(out.startswith(BANNER), "through a pipe the start-up changed:\n" + out)


def interrupt_book_add(program, work, libedit):
    write_games(os.path.join(work, "small.pgn"), 12)
    big = 500000
    write_games(os.path.join(work, "big.pgn"), big, seed=1)
    s = start(program, work)
    at = s.wait_for(PROMPT)
    s.send("book add small.pgn\r")
    at = s.wait_for("Duplicates not added", after=at)
    at = s.wait_for(PROMPT, after=at)
    before = book_records(os.path.join(work, "book.dat"))

    s.send("book add big.pgn\r")
    # The progress line: drawn at once, redrawn no sooner than a second later.
    at = s.wait_for("Games read: ", after=at)
    first_drawn = time.monotonic()
    started = at
    at = s.wait_for("Games read: ", after=at)
    gap = time.monotonic() - first_drawn
    check(gap > 0.8, "the progress line was redrawn after %.2f s" % gap)
    s.send("\x03")
    pressed = time.monotonic()
    at = s.wait_for("Stopped after ", after=at)
    took = time.monotonic() - pressed
    end = s.wait_for(" games", after=at)
    games = int(s.screen[at:end - len(" games")])
    check(0 < games < big, "stopped after %d of %d games" % (games, big))
    check(took < 3, "the job took %.1f s to stop" % took)
    # Blanked before the job's last words.
    shown = s.screen[started:at]
    last_line = shown.rfind(b"Games read: ")
    check(b"\r" + b" " * 16 in shown[last_line:], "the progress line was not blanked:\n%r" % shown[last_line:])
    at = s.wait_for("Games compiled: %d" % games, after=at)
    at = s.wait_for(PROMPT, after=at)
    after = book_records(os.path.join(work, "book.dat"))
    check(before <= after, "the positions of the first book were lost")
    check(not os.path.exists(os.path.join(work, "book.dat.tmp")), "the build's temporary file was left")

    # The prompt works, with the new book; Ctrl-C with no job running changes
    # nothing.
    s.send("bk\r")
    at = s.wait_for("book moves", after=at)
    at = s.wait_for(PROMPT, after=at)
    s.send("\x03")
    time.sleep(0.2)
    s.send("help st\r")
    at = s.wait_for("st SECONDS", after=at)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")
    print("stopped after %d games, %.2f s after Ctrl-C" % (games, took))


def write_suite(path, count):
    """`count` quiet middle-game positions, none solved at once."""
    with open(path, "w") as f:
        for i in range(count):
            f.write('r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - bm Nc3; id "quiet %d";\n' % i)


def interrupt(s, at, stopped):
    """Ctrl-C into a running job: the job's stop message within a second or
    so, then a prompt. Returns the offset behind the prompt and the seconds
    the job took to stop."""
    s.send("\x03")
    pressed = time.monotonic()
    at = s.wait_for(stopped, after=at)
    took = time.monotonic() - pressed
    check(took < 3, "%r came %.1f s after Ctrl-C" % (stopped, took))
    return s.wait_for(") : ", after=at), took  # White (1) : or Black (1) : , whatever the job left


def interrupt_long_jobs(program, work, libedit):
    """solve, test movelist and test evalspeed end at Ctrl-C with what they
    did, and the prompt works after each. The speed tests read their files
    from ../test and TEST/ of the directory the program runs in."""
    run = os.path.join(work, "run")
    os.makedirs(os.path.join(run, "TEST"))
    os.makedirs(os.path.join(work, "test"))
    write_suite(os.path.join(run, "suite.epd"), 40)
    write_suite(os.path.join(run, "TEST", "GMG1.epd"), 20000)
    write_suite(os.path.join(work, "test", "wac.epd"), 2000)
    s = start(program, run)
    at = s.wait_for(PROMPT)
    taken = []

    # solve: the bottom row shows the count while the suite runs, and is
    # given back to the screen (scrolling region reset) when it stops.
    s.send("st 30\r")
    at = s.wait_for(PROMPT, after=at)
    s.send("solve suite.epd\r")
    at = s.wait_for("Position 1 of 40, 0 solved so far", after=at)
    time.sleep(0.5)  # the search is under way
    at, took = interrupt(s, at, "Stopped after 0 positions")
    taken.append(took)
    check(b"\x1b[r" in s.screen[s.screen.rfind(b"Position 1 of 40"):], "the bottom row was not given back")

    s.send("test movelist\r")
    at = s.wait_for("No. of moves generated", after=at)
    at, took = interrupt(s, at, "Stopped after ")
    taken.append(took)

    s.send("test evalspeed\r")
    at = s.wait_for("Time = ", after=at)
    at, took = interrupt(s, at, "Stopped after ")
    taken.append(took)
    check(b"No. of positions evaluated" in s.screen[s.screen.rfind(b"Stopped after"):], "evalspeed gave no figures")

    # The prompt still plays.
    s.send("new\rst 1\re4\r")
    at = s.wait_for("My move is", seconds=15, after=at)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")
    print("stopped %.2f s (solve), %.2f s (test movelist), %.2f s (test evalspeed) after Ctrl-C" % tuple(taken))


def history_recall(program, work, libedit):
    if not libedit:
        print("built without libedit")
        sys.exit(SKIP)
    s = start(program, work)
    at = s.wait_for(PROMPT)
    s.send("help st\r")
    at = s.wait_for("st SECONDS", after=at)
    at = s.wait_for(PROMPT, after=at)
    s.send("\x1b[A")  # up: the last line comes back, and runs again
    at = s.wait_for("help st", after=at)
    s.send("\r")
    at = s.wait_for("st SECONDS", after=at)
    at = s.wait_for(PROMPT, after=at)
    # Editing keys: Ctrl-A to the start, Ctrl-E to the end, Ctrl-W drops a word.
    s.send("elp zzz\x01h\x05\x17le\r")
    at = s.wait_for("level MOVES MINUTES INCREMENT", after=at)
    at = s.wait_for(PROMPT, after=at)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")
    with open(os.path.join(work, ".tarvokchess_history")) as f:
        kept = f.read()
    check("help st" in kept.replace("\\040", " "), "the history file lacks the line:\n" + kept)

    # The next session recalls the lines of this one: quit, then help le.
    s = start(program, work)
    at = s.wait_for(PROMPT)
    s.send("\x1b[A\x1b[A\r")
    at = s.wait_for("level MOVES MINUTES INCREMENT", after=at)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")

    # A long history keeps its last few hundred lines: the file does not grow
    # without end, and the newest lines stay.
    path = os.path.join(work, ".tarvokchess_history")
    with open(path) as f:
        header = f.readline()
    with open(path, "w") as f:
        f.write(header + "".join("depth\\040%d\n" % i for i in range(2000)))
    s = start(program, work)
    at = s.wait_for(PROMPT)
    s.send("\x1b[A\r")
    at = s.wait_for("depth 1999", after=at)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")
    with open(path) as f:
        kept = f.read().splitlines()[1:]
    check(100 <= len(kept) <= 1000, "the history file keeps %d lines" % len(kept))
    check(kept[-1] == "quit" and kept[-2] == "depth\\0401999", "the newest lines are not last: %r" % kept[-3:])
    print("the history file keeps %d lines" % len(kept))


def tab_completion(program, work, libedit):
    if not libedit:
        print("built without libedit")
        sys.exit(SKIP)
    with open(os.path.join(work, "pos.epd"), "w") as f:
        f.write('8/8/8/8/8/8/1K6/7k w - - bm Kc3; id "tabtest";\n')
    s = start(program, work)
    at = s.wait_for(PROMPT)
    # The editor redraws the completed word with cursor moves, so the proof is
    # what runs: epdl alone is no command.
    s.send("epdl\t")
    time.sleep(0.2)
    s.send("pos.epd 1\r")
    at = s.wait_for('"tabtest" : Best move = Kc3', after=at)
    at = s.wait_for(PROMPT, after=at)
    s.send("quit\r")
    check(s.finish() == 0, "quit did not end the program with status 0")


def pipe_unchanged(program, work, libedit):
    """The keys of the other cases through a pipe are plain text, as ever:
    the escape sequence of an arrow is no move, a tab is a blank."""
    with open(os.path.join(work, "pos.epd"), "w") as f:
        f.write('8/8/8/8/8/8/1K6/7k w - - bm Kc3; id "tabtest";\n')
    out = through_a_pipe(program, work, "help st\n\x1b[A\nepdl\tpos.epd 1\nquit\n")
    expected = (BANNER + "Transposition table:  Entries=1K Size=48K\nPawn hash table: Entries=0K Size=32K\n"
                + PROMPT + "st SECONDS\n Gives the program SECONDS for every move instead of a time control.\n"
                + PROMPT + "Illegal move: \x1b[A\n" + PROMPT + "Illegal move: epdl\tpos.epd 1\n" + PROMPT)
    check(out == expected, "through a pipe:\n%r\nexpected:\n%r" % (out, expected))


CASES = {f.__name__: f for f in (startup_hint, interrupt_book_add, interrupt_long_jobs, history_recall, tab_completion, pipe_unchanged)}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[2] not in CASES:
        fail("usage: terminal_test.py PROGRAM CASE [--libedit]; cases: " + " ".join(CASES))
    with tempfile.TemporaryDirectory() as work:
        CASES[sys.argv[2]](os.path.abspath(sys.argv[1]), work, "--libedit" in sys.argv[3:])
