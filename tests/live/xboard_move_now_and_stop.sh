#!/usr/bin/env bash
# While the engine searches for its own move under the engine protocol, "?"
# makes it move at once; force and new make it stop without a move; quit
# ends it at once; ping is answered after the move.
. "$(dirname "$0")/live_session.sh"
start_program "$1" -x
send "protover 2"
send "easy"
send "st 30"
send "go"
sleep 1
sent=$(now)
send "?"
wait_for "move " 3 || exit 1
took=$(ms_since "$sent")
if [ "$took" -gt 1000 ]; then echo "the move came $took ms after ?"; exit 1; fi

for stop in force new; do
  send "new"
  send "st 30"
  send "go"
  sleep 1
  sent=$(now)
  send "$stop"
  send "ping $stop"
  wait_for "pong $stop" 3 || exit 1
  took=$(ms_since "$sent")
  if [ "$took" -gt 1000 ]; then echo "$stop took $took ms"; exit 1; fi
done
if [ "$(grep -c '^move ' "$work/out")" != 1 ]; then echo "a move after force or new:"; cat "$work/out"; exit 1; fi

# ping while the engine thinks: the move first, then the answer.
send "new"
send "st 2"
send "go"
sleep 0.5
send "ping 9"
wait_for "pong 9" 5 || exit 1
if ! sed -n '/^move /,$p' "$work/out" | tail -n +2 | sed -n '/^move /,$p' | grep -q "pong 9"; then
  echo "pong before the move:"; cat "$work/out"; exit 1
fi

send "new"
send "st 30"
send "go"
sleep 1
sent=$(now)
send "quit"
exec 3>&-
wait "$program_pid" || { echo "exit status $?"; exit 1; }
took=$(ms_since "$sent")
if [ "$took" -gt 1000 ]; then echo "quit took $took ms"; exit 1; fi
