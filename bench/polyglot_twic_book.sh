#!/usr/bin/env bash
# Builds a Polyglot book from a PGN collection with Debian's polyglot
# make-book (every move of every game, -min-game 1) and runs polyglotbench on
# it; then the same on a large synthetic book.
#
#   bench/polyglot_twic_book.sh BUILD_DIR [GAMES.pgn]
#
# GAMES.pgn defaults to /work/shared/data/twic0920.pgn.
set -eu
build=${1:?usage: $0 BUILD_DIR [GAMES.pgn]}
games=${2:-/work/shared/data/twic0920.pgn}
polyglot=$(command -v polyglot || echo /usr/games/polyglot)
[ -x "$polyglot" ] || { echo "polyglot is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
"$polyglot" make-book -pgn "$games" -bin "$work/games.bin" -min-game 1 > "$work/make.log" 2>&1
echo "polyglot make-book: $(grep -c . "$work/make.log" >/dev/null; tail -n 4 "$work/make.log" | head -n 1),"\
     "$(stat -c %s "$work/games.bin") bytes in $(echo "$(date +%s.%N) - $start" | bc) s"
"$build/polyglotbench" "$work/games.bin"
echo
"$build/polyglotbench"
