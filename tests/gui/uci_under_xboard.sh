#!/usr/bin/env bash
# The program as a UCI engine under a real GUI: xboard drives it through
# Debian's polyglot adapter, under a virtual X server, for GAMES games
# against fairymax at 40 moves in 30 seconds. Every game must end in a
# result on the board (no illegal move, time forfeit or engine failure), as
# xboard writes it to the saved PGN.
#
#   uci_under_xboard.sh PROGRAM [GAMES]     (exit 77 when a peer is missing)
set -u
program=$(readlink -f "$1")
games=${2:-4}
for tool in /usr/games/xboard /usr/games/polyglot /usr/games/fairymax /usr/bin/xvfb-run; do
  [ -x "$tool" ] || { echo "$tool is not installed; skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
timeout $((games * 240)) xvfb-run -a /usr/games/xboard -fcp "/usr/games/polyglot -noini -ec $program" \
  -scp /usr/games/fairymax -secondComputerString "" -tc 0:30 -mg "$games" -sgf out.pgn -xexit -noGUI -debug \
  > xboard.out 2>&1
status=$?
results=$(grep -c '^\[Result "\(1-0\|0-1\|1/2-1/2\)"\]' out.pgn 2>/dev/null)
grep -E '^\[(White|Black|Result) ' out.pgn 2>/dev/null
grep -E '^\{[^}]*\} (1-0|0-1|1/2-1/2)' out.pgn 2>/dev/null
if [ "$status" != 0 ]; then echo "xboard ended with status $status"; exit 1; fi
if [ "$results" != "$games" ]; then echo "$results of $games games ended with a result"; exit 1; fi
# Lost on time, an illegal move, a crashed or silent engine: xboard says so
# in the game's closing comment.
if grep -qiE '\{[^}]*(time forfeit|flag|illegal|disconnect|exited|crash|false)' out.pgn; then
  echo "a game ended by a fault:"; grep -iE '\{[^}]*(time forfeit|flag|illegal|disconnect|exited|crash|false)' out.pgn
  exit 1
fi
exit 0
