#!/usr/bin/env bash
# An interrupt while the engine thinks about its own move (a minute per move
# here) makes it play the best move found so far and return to the prompt.
# The interrupt is repeated every half second until the move comes, in case
# the first one arrived before the search had begun.
. "$(dirname "$0")/live_session.sh"
start_program "$1" -e
send "st 60"
send "go"
started=$(now)
sleep 0.5
for _ in $(seq 20); do
  kill -INT "$program_pid"
  grep -qF "My move is" "$work/out" && break
  sleep 0.5
done
wait_for "My move is" 5 || exit 1
wait_for "Black (1) : " 5 || exit 1
took=$(ms_since "$started")
if [ "$took" -gt 10000 ]; then echo "the move took $took ms"; exit 1; fi
finish || { echo "exit status $?"; exit 1; }
