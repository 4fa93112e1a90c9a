#!/usr/bin/env bash
# Under the Universal Chess Interface the engine answers isready at once
# while it searches, stop ends an infinite search with its bestmove, a ponder
# search waits for ponderhit and then plays by the clock, and movetime is a
# limit the answer never passes; the root move searched is told at most once
# a second.
. "$(dirname "$0")/live_session.sh"
start_program "$1" -u
send "uci"
wait_for "uciok" 5 || exit 1
send "position startpos moves e2e4 e7e5"
send "go infinite"
sleep 1
sent=$(now)
send "isready"
wait_for "readyok" 3 || exit 1
took=$(ms_since "$sent")
if [ "$took" -gt 1000 ]; then echo "readyok took $took ms"; exit 1; fi
if grep -q "^bestmove" "$work/out"; then echo "bestmove before stop"; cat "$work/out"; exit 1; fi
sent=$(now)
send "stop"
wait_for "bestmove" 3 || exit 1
took=$(ms_since "$sent")
if [ "$took" -gt 1000 ]; then echo "bestmove took $took ms after stop"; exit 1; fi

# Pondering: nothing before ponderhit, then a move within the clock.
send "position startpos moves e2e4 e7e5 g1f3"
send "go ponder wtime 10000 btime 10000"
sleep 1.5
if [ "$(grep -c '^bestmove' "$work/out")" -ne 1 ]; then echo "bestmove while pondering"; cat "$work/out"; exit 1; fi
sent=$(now)
send "ponderhit"
for _ in $(seq 50); do [ "$(grep -c '^bestmove' "$work/out")" -ge 2 ] && break; sleep 0.1; done
took=$(ms_since "$sent")
if [ "$(grep -c '^bestmove' "$work/out")" -ne 2 ]; then echo "no bestmove after ponderhit"; cat "$work/out"; exit 1; fi
if [ "$took" -gt 3000 ]; then echo "the move after ponderhit took $took ms"; exit 1; fi

# movetime: the bestmove within the time. The polling here adds up to 100 ms,
# and on a loaded machine starting its greps adds more: the margins are wide,
# a search that ignored the limit would still run far past them.
send "position startpos"
sent=$(now)
send "go movetime 1000"
for _ in $(seq 100); do [ "$(grep -c '^bestmove' "$work/out")" -ge 3 ] && break; sleep 0.02; done
took=$(ms_since "$sent")
if [ "$(grep -c '^bestmove' "$work/out")" -ne 3 ]; then echo "no bestmove for movetime"; cat "$work/out"; exit 1; fi
if [ "$took" -gt 1500 ] || [ "$took" -lt 500 ]; then echo "movetime 1000 answered after $took ms"; exit 1; fi
# The root move being searched is told at most once a second: a search of
# 3.5 s has room for three such lines (at 1, 2 and 3 s), one more at most for
# the rounding of the clocks.
before=$(grep -c '^info currmove' "$work/out")
send "position startpos moves d2d4 d7d5 c2c4"
send "go infinite"
sleep 3.5
send "stop"
for _ in $(seq 50); do [ "$(grep -c '^bestmove' "$work/out")" -ge 4 ] && break; sleep 0.1; done
if [ "$(grep -c '^bestmove' "$work/out")" -ne 4 ]; then echo "no bestmove after stop"; cat "$work/out"; exit 1; fi
lines=$(( $(grep -c '^info currmove' "$work/out") - before ))
if [ "$lines" -gt 4 ]; then echo "$lines currmove lines in 3.5 s"; grep '^info currmove' "$work/out"; exit 1; fi
if grep '^info currmove' "$work/out" | grep -qvE '^info currmove [a-h][1-8][a-h][1-8][qrbn]? currmovenumber [1-9][0-9]*$'; then
  echo "a malformed currmove line:"; grep '^info currmove' "$work/out"; exit 1
fi
finish || { echo "exit status $?"; exit 1; }
