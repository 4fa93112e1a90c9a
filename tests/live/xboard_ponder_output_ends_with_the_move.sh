#!/usr/bin/env bash
# A front end sends time, otim and the opponent's move together while the
# engine ponders. Once they are sent, the engine reports nothing more about
# the position before the move: the ponder search stops without a last
# line, and no new one starts between time, otim and the move; only the
# search of the engine's reply prints its settings and lines.
. "$(dirname "$0")/live_session.sh"
start_program "$1" -x
send "protover 2"
send "new"
send "hard"
send "post"
send "level 40 0:30 0"
send "time 3000"
send "otim 3000"
send "e2e4"
wait_for "move " 20 || exit 1
# Waits until the output holds N moves of the engine.
wait_for_moves() {
  local n=$1 since
  since=$(now)
  while [ "$(grep -c '^move ' "$work/out")" -lt "$n" ]; do
    [ "$(ms_since "$since")" -lt 30000 ] || { echo "no move $n"; cat "$work/out"; return 1; }
    sleep 0.1
  done
}

for round in 1 2; do
  sleep 1  # the engine ponders the position after its move
  mark=$(wc -l < "$work/out")
  printf 'time 2900\notim 2900\n%s\n' "$(sed -n "$round"p <<< $'g1f3\nb1c3')" >&3
  wait_for_moves $(( round + 1 )) || exit 1
  after=$(tail -n +$(( mark + 1 )) "$work/out" | sed '/^move /q')
  headers=$(grep -c '^# Root' <<< "$after")
  first=$(head -1 <<< "$after")
  if [ "$headers" != 1 ] || [ "${first:0:6}" != "# Root" ]; then
    echo "round $round: after the move was sent, expected one search header first:"; echo "$after"; exit 1
  fi
done
finish || { echo "exit status $?"; exit 1; }
