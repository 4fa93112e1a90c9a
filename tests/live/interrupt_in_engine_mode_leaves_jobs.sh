#!/usr/bin/env bash
# Under -x an interrupt only ever stops a search, as the xboard protocol
# expects: a book add running when interrupts arrive compiles every game of
# its file. (At a prompt for a person the same interrupt stops the job.)
. "$(dirname "$0")/live_session.sh"
games=40000
awk -v n=$games 'BEGIN { for (i = 0; i < n; i++)
  printf "[White \"Kasparov\"]\n[Black \"Karpov\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n\n" }' \
  > "$work/games.pgn"
cd "$work" || exit 1
start_program "$1" -x -e
send "book add games.pgn"
send "ping 1"  # its answer comes after the whole job, and flushes the output
for _ in 1 2 3 4 5; do
  sleep 0.05
  kill -INT "$program_pid"
done
wait_for "pong 1" 30 || exit 1
if grep -q "Stopped after" "$work/out"; then echo "the interrupt stopped the job:"; cat "$work/out"; exit 1; fi
grep -qF "Games compiled: $games" "$work/out" || { echo "not every game was compiled:"; cat "$work/out"; exit 1; }
finish || { echo "exit status $?"; exit 1; }
