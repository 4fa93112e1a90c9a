#!/usr/bin/env bash
# A person's session in the real xboard, driven with xdotool under a virtual
# X server: moves typed into the board, Machine White in mid-game, Edit
# Game with Backward x3 and a different move, Machine Black, Move Now, Hint,
# Analysis mode with moves and its exit, Edit Position with a mate to find.
# Screenshots of each step (with the Engine Output window beside the board)
# and xboard's debug log are left in OUT; the log is checked for what the
# program must never send and for the answers each step asks for.
#
#   xboard_human_session.sh PROGRAM [OUT]
#
# Exits 77 when xboard, Xvfb, xdotool or ImageMagick's import is missing.
set -u
PATH=$PATH:/usr/games
if [ "${1:-}" != --inside ]; then
  for tool in xboard xvfb-run xdotool import; do
    command -v "$tool" > /dev/null || { echo "no $tool"; exit 77; }
  done
  program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  out=${2:-}
  if [ -z "$out" ]; then out=$(mktemp -d); trap 'rm -rf "$out"' EXIT; fi
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  timeout -k 5 300 xvfb-run -a -s "-screen 0 1400x1000x24" bash "$0" --inside "$program" "$out"
  exit $?
fi
program=$2 out=$3
cd "$out" || exit 1
rm -f xboard.debug ./*.png
log=$out/xboard.debug

xboard -fcp "$program -x" -fd "$out" -tc 5 -mps 40 -ponder -debug -nameOfDebugFile "$log" \
  -settingsFile "$out/xboardrc" -saveSettingsOnExit false > "$out/xboard.out" 2>&1 &
xboard_pid=$!
trap 'kill "$xboard_pid" 2> /dev/null' EXIT

# The board window is at the top left (no window manager); keys go to the
# window under the pointer.
board() { xdotool mousemove 200 250; }
key() { board; xdotool key "$@"; sleep 0.5; }
# A move typed into the board opens xboard's type-in box.
typed() { board; xdotool type "$1"; sleep 0.3; xdotool key Return; sleep 0.5; }
shot() { import -window root "$out/$1.png"; }
engine_moves() { grep -ac '<first : move ' "$log"; }
# Waits until the program has made N moves in all, at most SECONDS.
wait_moves() {
  local n=$1 tries=$(( ${2:-30} * 4 ))
  while [ "$(engine_moves)" -lt "$n" ] && [ "$tries" -gt 0 ]; do sleep 0.25; tries=$(( tries - 1 )); done
  [ "$(engine_moves)" -ge "$n" ] || echo "step: no engine move $n"
}
line_at() { grep -an "$1" "$log" | tail -1 | cut -d: -f1; }

for _ in $(seq 1 40); do xdotool search --name "xboard" > /dev/null 2>&1 && break; sleep 0.25; done
sleep 2
key Escape
key alt+shift+o  # Engine Output, moved beside the board
output=$(xdotool search --name "Engine output" | head -1)
[ -n "$output" ] && xdotool windowmove "$output" 430 0 windowsize "$output" 900 450
sleep 0.5

# The person plays White; the program answers as Black.
typed e4;  wait_moves 1
typed Nf3; wait_moves 2
# Machine White in mid-game: the program takes White and moves.
key ctrl+w; wait_moves 3; sleep 1; shot 01_machine_white
# Edit Game, three steps back, and another move from there; then the
# program plays Black in the changed game.
key ctrl+e
key alt+Left; key alt+Left; key alt+Left; shot 02_backward_3
typed d4
key ctrl+b; wait_moves 4; shot 03_machine_black
# Move Now while the program thinks about its reply.
typed a3; sleep 2
key ctrl+m; wait_moves 5 5; shot 04_move_now
# Hint, from the Engine menu.
board; xdotool mousemove 270 13 click 1; sleep 0.7; xdotool mousemove 279 188 click 1; sleep 2; shot 05_hint
key Escape
# Analysis mode, two moves in it, and back out through Edit Game.
key ctrl+a; sleep 3; shot 06_analysis
typed h3; sleep 2
typed h6; sleep 3; shot 07_analysis_moves
key ctrl+e; sleep 1
# Edit Position: a position typed in as FEN, a mate in two for White; then
# Machine White.
key ctrl+shift+e
typed "k7/8/2K5/8/8/8/8/7R w - - 0 1"; sleep 1; shot 08_edit_position
key ctrl+w; sleep 4; shot 09_mate_score
key ctrl+q; sleep 1
kill "$xboard_pid" 2> /dev/null
wait "$xboard_pid" 2> /dev/null

fail=0
check() { if ! grep -aqE "$1" "$log"; then echo "missing: $2"; fail=1; fi; }
if grep -anE '<first : (Illegal move|Error|tellusererror)' "$log"; then fail=1; fi
check '>first : go' "go for Machine White"
check '>first : \?' "? for Move Now"
check '<first : Hint: ' "the program's hint"
check '>first : analyze' "analyze"
check '>first : exit' "exit from analysis"
check '>first : setboard k7/8/2K5/8/8/8/8/7R w' "setboard from Edit Position"
check '<first : [0-9]+ 10000[0-9] ' "a mate score"
# Move Now: the move follows the ? at once.
asked=$(grep -a '>first : ?$' "$log" | tail -1 | cut -d' ' -f1)
moved=$(awk -v t="${asked:-0}" '$2 == "<first" && $4 == "move" && $1 >= t { print $1; exit }' "$log")
if [ -n "$asked" ] && { [ -z "$moved" ] || [ $(( moved - asked )) -gt 1500 ]; }; then
  echo "Move Now: the move came ${moved:-never} (? at $asked ms)"; fail=1
fi
exit $fail
