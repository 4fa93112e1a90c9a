#!/usr/bin/env bash
# How often a player's moves lose a lot, judged by a deep search: from the
# games of a PGN file, a sample of the positions where the player named
# NAME was to move (after the opening plies the match gave both sides),
# each searched by Stockfish at full strength to a fixed depth twice:
# for its best move, and after the move played. The loss is the
# difference, with both evaluations held within +/-1000 centipawns (a
# won position stays won however it is won). Prints the share of moves that
# lose 200 centipawns or more, and the mean loss.
#
#   scripts/level-blunders.sh GAMES.pgn NAME [--samples N] [--depth D] [--skip PLIES] [--seed S]
#
# Defaults: 200 samples, depth 14, the first 8 plies skipped, seed 1. Needs
# pgn-extract (for the positions) and Stockfish (STOCKFISH, default
# /usr/games/stockfish).
set -eu
pgn=${1:?GAMES.pgn}
name=${2:?NAME}
shift 2
samples=200 depth=14 skip=8 seed=1
while [ $# -gt 0 ]; do
  case $1 in
    --samples) samples=$2; shift 2 ;;
    --depth) depth=$2; shift 2 ;;
    --skip) skip=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
stockfish=${STOCKFISH:-/usr/games/stockfish}
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$stockfish" ] && [ -x "$extract" ] || { echo "needs Stockfish and pgn-extract" >&2; exit 77; }

# Every move of NAME after the skipped plies: the position before it (FEN)
# and the move (UCI), one "FEN|move" a line; then the sample.
start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
"$extract" -Wuci --fencomments -C -N -V --nomovenumbers --noresults -w 1000000 -s "$pgn" 2> /dev/null |
  awk -v name="$name" -v skip="$skip" -v start="$start" '
    /^\[White / { white = ($0 ~ "\"" name "\"") }
    /^\[Black / { black = ($0 ~ "\"" name "\"") }
    /^\[FEN / { s = $0; sub(/^\[FEN "/, "", s); sub(/"\]$/, "", s); start_fen = s }
    /^\[/ { next }
    /^$/ { next }
    { # the move text of one game: move { FEN after it } ...
      fen = start_fen != "" ? start_fen : start; start_fen = ""
      line = $0; ply = 0
      while (match(line, /^ *[a-h][1-8][a-h][1-8][qrbn]? *\{ [^}]* \}/)) {
        token = substr(line, RSTART, RLENGTH); line = substr(line, RSTART + RLENGTH)
        split(token, parts, "{"); move = parts[1]; gsub(/ /, "", move)
        after = parts[2]; sub(/ *\} *$/, "", after); sub(/^ */, "", after)
        split(fen, f, " "); mover = f[2]
        if (ply >= skip && ((mover == "w" && white) || (mover == "b" && black))) print fen "|" move
        fen = after; ply++
      }
    }' > /tmp/level-blunders.$$.all
total=$(wc -l < /tmp/level-blunders.$$.all)
[ "$total" -gt 0 ] || { echo "no moves of $name in $pgn" >&2; rm -f /tmp/level-blunders.$$.all; exit 1; }
awk -v seed="$seed" 'BEGIN { srand(seed) } { print rand() "\t" $0 }' /tmp/level-blunders.$$.all | sort -n |
  head -n "$samples" | cut -f2- > /tmp/level-blunders.$$.sample
rm -f /tmp/level-blunders.$$.all

coproc SF { "$stockfish"; }
send() { printf '%s\n' "$1" >&"${SF[1]}"; }
send "uci"
send "setoption name Hash value 64"
send "isready"
while read -r line <&"${SF[0]}"; do [ "$line" = readyok ] && break; done
# The score of the side to move at the end of a search to the depth, in
# centipawns within +/-1000 (a mate counts as 1000).
evaluate() {
  send "position fen $1"
  send "go depth $depth"
  local score=0 line
  while read -r line <&"${SF[0]}"; do
    case $line in
      "info depth "*" score cp "*) score=${line#* score cp }; score=${score%% *} ;;
      "info depth "*" score mate -"*) score=-1000 ;;
      "info depth "*" score mate "*) score=1000 ;;
      bestmove*) break ;;
    esac
  done
  [ "$score" -gt 1000 ] && score=1000
  [ "$score" -lt -1000 ] && score=-1000
  echo "$score"
}
count=0 big=0 sum=0
while IFS='|' read -r fen move; do
  best=$(evaluate "$fen")
  after=$(evaluate "$fen moves $move")
  loss=$((best + after))  # the score after the move is the opponent's
  [ $loss -lt 0 ] && loss=0
  count=$((count + 1)) sum=$((sum + loss))
  [ $loss -ge 200 ] && big=$((big + 1))
done < /tmp/level-blunders.$$.sample
send "quit"
rm -f /tmp/level-blunders.$$.sample
awk -v n=$count -v b=$big -v s=$sum -v name="$name" -v total=$total -v d=$depth 'BEGIN {
  p = b / n; printf "%s: %d of %d sampled moves (of %d) lose 200 cp or more at depth %d: %.1f%% +/- %.1f%%; mean loss %.0f cp\n",
    name, b, n, total, d, 100 * p, 196 * sqrt(p * (1 - p) / n), s / n }'
