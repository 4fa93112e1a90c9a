#!/usr/bin/env bash
# While the engine thinks on the opponent's time, a line typed is handled at
# once: the ponder search stops, the command runs, the next prompt comes.
. "$(dirname "$0")/live_session.sh"
start_program "$1"
send "hash"
wait_for "Hashing on" 5 || exit 1
sleep 1  # the engine ponders the start position now
sent=$(now)
send "null off"
wait_for "Null moves off" 3 || exit 1
took=$(ms_since "$sent")
if [ "$took" -gt 2000 ]; then echo "the answer took $took ms"; exit 1; fi
finish || { echo "exit status $?"; exit 1; }
