#!/usr/bin/env bash
# An engine about to be mated still thinks as long as in any other position
# instead of answering in a few milliseconds: with 30 s on its clock and ten
# moves to the control its share is about four seconds, of which it uses at
# least one, in both search styles under the Universal Chess Interface and
# under the xboard protocol. (Stopping on the mate as soon as it was found
# took about 0.2 s here.)
. "$(dirname "$0")/live_session.sh"
program=$1
mated="3k4/8/8/8/8/8/R7/1R4K1 b - - 0 1"  # White mates in five whatever Black does

start_program "$program" -u
send "uci"
wait_for "uciok" 5 || exit 1
send "setoption name OwnBook value false"
count=0
for style in classic modern; do
  send "setoption name Style value $style"
  send "position fen $mated"
  send "isready"
  wait_for "readyok" 5 || exit 1
  sent=$(now)
  send "go wtime 30000 btime 30000 movestogo 10"
  count=$((count + 1))
  for _ in $(seq 150); do [ "$(grep -c '^bestmove' "$work/out")" -ge "$count" ] && break; sleep 0.05; done
  took=$(ms_since "$sent")
  if [ "$(grep -c '^bestmove' "$work/out")" -lt "$count" ]; then echo "$style: no bestmove"; cat "$work/out"; exit 1; fi
  if [ "$took" -lt 1000 ] || [ "$took" -gt 7000 ]; then echo "$style: answered after $took ms"; cat "$work/out"; exit 1; fi
  if ! grep -q 'score mate -' "$work/out"; then echo "$style: the mate was not seen"; cat "$work/out"; exit 1; fi
done
finish || { echo "exit status $?"; exit 1; }

rm -f "$work/in"; mkfifo "$work/in"
start_program "$program" -x -e
send "xboard"
send "protover 2"
wait_for "done=1" 5 || exit 1
send "setboard $mated"
send "level 10 0:30 0"
send "time 3000"
send "otim 3000"
sent=$(now)
send "go"
wait_for "move " 10 || exit 1
took=$(ms_since "$sent")
if [ "$took" -lt 1000 ]; then echo "xboard: moved after $took ms"; cat "$work/out"; exit 1; fi
finish || { echo "exit status $?"; exit 1; }
exit 0
