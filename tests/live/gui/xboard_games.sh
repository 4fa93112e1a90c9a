#!/usr/bin/env bash
# Plays games in the real xboard under a virtual X server, the program
# against an opponent over the xboard protocol, and checks xboard's debug
# log: no illegal move, no protocol error, no loss on time.
#
#   xboard_games.sh PROGRAM OPPONENT GAMES first|second ponder|noponder [TC]
#
# OPPONENT is an xboard-protocol engine command (fairymax, phalanx). The
# games are left in $GUI_OUT (default: a temporary folder): games.pgn and
# xboard.debug. Exits 77 when xboard, Xvfb or the opponent is missing.
set -u
program=$1 opponent=$2 games=$3 seat=$4 ponder=$5 tc=${6:-0:30}
PATH=$PATH:/usr/games
for tool in xboard xvfb-run "${opponent%% *}"; do
  command -v "$tool" > /dev/null || { echo "no $tool"; exit 77; }
done
if [ -n "${GUI_OUT:-}" ]; then
  out=$GUI_OUT
  mkdir -p "$out"
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

if [ "$seat" = first ]; then
  first="$program -x" second=$opponent
else
  first=$opponent second="$program -x"
fi
if [ "$ponder" = ponder ]; then ponder_flag=-ponder; else ponder_flag=-xponder; fi

cd "$out" || exit 1
# A whole game at 0:30 lasts about a minute; each game gets three. xboard
# and its X server run in a process group of their own, so that a hung
# session can be ended whole.
setsid xvfb-run -a xboard -fcp "$first" -fd "$out" -scp "$second" -sd "$out" \
  -secondComputerString "" -tc "$tc" -mg "$games" -sgf "$out/games.pgn" -xexit -noGUI $ponder_flag \
  -debug -nameOfDebugFile "$out/xboard.debug" > "$out/xboard.out" 2>&1 &
session=$!
limit=$(( games * 180 + 60 )) waited=0
while kill -0 "$session" 2> /dev/null && [ "$waited" -lt "$limit" ]; do sleep 1; waited=$(( waited + 1 )); done
if kill -0 "$session" 2> /dev/null; then
  echo "xboard still running after $limit s"
  kill -KILL -- -"$session" 2> /dev/null
  wait "$session"
  tail -5 "$out/xboard.debug"
  exit 1
fi
wait "$session"
status=$?
[ $status -eq 0 ] || { echo "xboard ended with status $status"; tail -20 "$out/xboard.out"; exit 1; }

played=$(grep -c '^\[Result ' "$out/games.pgn" 2>/dev/null || echo 0)
fail=0
if [ "$played" -ne "$games" ]; then echo "$played of $games games in the PGN"; fail=1; fi
# What the program told xboard that xboard holds against it (the opponent's
# own complaints are its business), and xboard's verdicts on the games.
if [ "$seat" = first ]; then tag='<first :'; else tag='<second:'; fi
if grep -nE "^[0-9]+ $tag (Illegal move|Error \(|tellusererror)" "$out/xboard.debug"; then fail=1; fi
if grep -niE 'illegal|on time|forfeit|false (draw|win|claim|result)|disconnect|crash' "$out/games.pgn"; then
  fail=1
fi
grep -h '^\[Result \|^\[White \|^\[Black \|^\[Termination ' "$out/games.pgn" | paste - - - - 2>/dev/null
grep -ho '{[^}]*}[[:space:]]*\(1-0\|0-1\|1/2-1/2\|\*\)[[:space:]]*$' "$out/games.pgn"
exit $fail
