#!/usr/bin/env bash
# Under the engine protocol the engine thinks only when it plays: not in
# force mode, not at the start of a new game before the first move, not once
# the game is over (result), even with pondering on (hard). In between it
# ponders, and it answers ping at once while it does.
. "$(dirname "$0")/live_session.sh"
start_program "$1" -x
send "protover 2"
send "new"
send "hard"
send "ping 1"
wait_for "pong 1" 5 || exit 1
expect_idle "a new game" 2 200 || exit 1
send "force"
send "e2e4"
send "ping 2"
wait_for "pong 2" 5 || exit 1
expect_idle "force mode" 2 200 || exit 1

# A game: the engine replies, then ponders on the opponent's time.
send "new"
send "hard"
send "st 1"
send "e2e4"
wait_for "move " 10 || exit 1
sleep 0.5
# On a loaded machine a thinking thread may get only part of a core: any of
# three one-second windows with a fifth of a core busy shows the pondering.
pondered=0
for window in 1 2 3; do
  before=$(cpu_ms)
  sleep 1
  if [ $(( $(cpu_ms) - before )) -ge 200 ]; then pondered=1; break; fi
done
if [ "$pondered" = 0 ]; then echo "no pondering on the opponent's time"; exit 1; fi
sent=$(now)
send "ping 3"
wait_for "pong 3" 3 || exit 1
took=$(ms_since "$sent")
if [ "$took" -gt 1000 ]; then echo "pong took $took ms while pondering"; exit 1; fi

# The front end ends the game: the engine neither ponders nor moves.
send "result 1-0 {Black resigns}"
send "ping 4"
wait_for "pong 4" 5 || exit 1
expect_idle "after the result" 2 200 || exit 1
moves=$(grep -c "^move " "$work/out")
send "d2d4"
send "ping 5"
wait_for "pong 5" 5 || exit 1
sleep 1
if [ "$(grep -c "^move " "$work/out")" != "$moves" ]; then echo "moved after the result"; cat "$work/out"; exit 1; fi
finish || { echo "exit status $?"; exit 1; }
