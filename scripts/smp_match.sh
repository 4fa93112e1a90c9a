#!/usr/bin/env bash
# A match through the xboard protocol between two command lines of engines
# (by default this program with 4 threads against itself with 1), several
# games at a time, on a clock. Prints every game, the score of the first
# engine with its 95% error margin, and the Elo difference it stands for.
#
#   scripts/smp_match.sh BUILD_DIR [GAMES_PER_RUNNER [RUNNERS [MOVES SECONDS]]]
#   ENGINE_A=... ENGINE_B=... scripts/smp_match.sh build-rel 10 3 40 8
#   MEMORY=0 scripts/smp_match.sh build-rel      (the program's default table)
#
# Each runner is one match_driver (built in BUILD_DIR/tests) playing its games
# one after the other from random openings of 4 plies, every opening once with
# each colour. Runners use different seeds.
set -eu
build=$(cd "${1:?usage: smp_match.sh BUILD_DIR [GAMES [RUNNERS [MOVES SECONDS]]]}" && pwd)
games=${2:-10}
runners=${3:-3}
moves=${4:-40}
seconds=${5:-8}
memory=${MEMORY:-64}
table=""
if [ "$memory" != 0 ]; then table=" -M $memory"; fi
engine_a=${ENGINE_A:-"$build/tarvokchess -t 4$table"}
engine_b=${ENGINE_B:-"$build/tarvokchess$table"}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for r in $(seq 1 "$runners"); do
  # Each runner in a directory of its own: the engines write their logs there.
  mkdir -p "$work/$r"
  ( cd "$work/$r" && "$build/tests/match_driver" --games "$games" --level "$moves" "$seconds" --plies 400 \
      --random-plies 4 --seed $((r * 1000)) "$engine_a" "$engine_b" > "$work/runner$r.txt" 2>&1 ) &
done
wait
cat "$work"/runner*.txt | grep '^game'
# Score of engine A over all runners, the standard error of the mean per
# game, and the Elo difference of the score with its 95% interval.
cat "$work"/runner*.txt | grep '^game' | awk -v a="$engine_a" '
  {
    white = $0; sub(/^game [0-9]+: /, "", white); sub(/ vs .*/, "", white);
    r = $0; sub(/.*: /, "", r);
    if (r ~ /^FAILED/) { failed++; next }
    s = (r ~ /^1-0/) ? 1 : (r ~ /^0-1/) ? 0 : 0.5;
    if (white != a) s = 1 - s;
    n++; sum += s; sq += s * s;
    if (s == 1) w++; else if (s == 0) l++; else d++;
  }
  function elo(p) { if (p <= 0) return -999; if (p >= 1) return 999; return -400 * log(1 / p - 1) / log(10) }
  END {
    if (n == 0) { print "no games"; exit 1 }
    m = sum / n; sd = sqrt((sq / n - m * m) / (n > 1 ? n - 1 : 1)); e = 1.96 * sd;
    printf "%s: +%d -%d =%d of %d games, score %.1f%% +- %.1f%% (95%%), Elo %+.0f [%+.0f, %+.0f]%s\n",
      a, w, l, d, n, 100 * m, 100 * e, elo(m), elo(m - e), elo(m + e), failed ? sprintf(", %d runs FAILED", failed) : "";
  }'
