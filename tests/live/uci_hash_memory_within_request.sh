#!/usr/bin/env bash
# The Hash option sizes the table to the megabytes asked for, and the
# program's memory stays within them: once the table has been written all
# over (a new game empties every entry of a table that was used), the
# resident memory is at least 90% of the request and at most the request
# plus 24 MB for the program itself, its move lists and pawn tables.
. "$(dirname "$0")/live_session.sh"
program=$1
start_program "$program" -u
send "uci"
wait_for "uciok" 5 || exit 1
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status"; }
# Waits until the output holds COUNT lines that start with WORD.
wait_for_count() {
  for _ in $(seq 200); do [ "$(grep -c "^$1" "$work/out")" -ge "$2" ] && return 0; sleep 0.1; done
  echo "no $1 number $2:"; cat "$work/out"; return 1
}
round=0
for megabytes in 16 100; do
  round=$((round + 1))
  send "setoption name Hash value $megabytes"
  send "position startpos"
  send "go depth 4"
  wait_for_count bestmove $round || exit 1
  send "ucinewgame"
  send "isready"
  wait_for_count readyok $round || exit 1
  rss=$(resident_kb)
  echo "Hash $megabytes MB: resident $rss KB"
  asked=$((megabytes * 1024))
  if [ "$rss" -lt $((asked * 9 / 10)) ] || [ "$rss" -gt $((asked + 24 * 1024)) ]; then
    echo "Hash $megabytes: resident $rss KB"; exit 1
  fi
done
finish || { echo "exit status $?"; exit 1; }
exit 0
