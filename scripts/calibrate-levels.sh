#!/usr/bin/env bash
# Calibrates the playing levels (search/strength_table.h) against an outside
# ladder, and checks a calibrated table.
#
#   scripts/calibrate-levels.sh [calibrate|verify] [OPTIONS]
#
# calibrate (the default) measures the Elo of every row of the table as it
# stands (each row is one setting of node budget, width, temperature and
# largest loss, the rows ordered from weak to strong) and of full strength:
#   - rows and full strength at or above the ladder's floor against Stockfish
#     with UCI_LimitStrength and UCI_Elo (calibrated from 1350 to 2850), first
#     at the row's own Elo and, when the row is far from it, a second time at
#     the Elo the first games gave;
#   - rows below the floor against the row above them, whose Elo is known by
#     then: the ladder is chained downward through the program's own levels.
# It then writes the table anew for the target Elos (800, 1100, 1400, ...
# up to full strength, which becomes the top of the range): the settings of
# each by interpolation between the two measured rows around it (the node
# budget geometrically, the rest linearly), rebuilds the program and
# updates the expected outputs of the tests that show the top. Run it again
# after a change of the search: the new rows are measured in turn, and the
# table converges on its labels.
#
# verify plays each level of the table against the ladder at the same Elo
# (Stockfish for the levels it covers, the program's calibrated 1400 for
# those below) and prints the score with its 95% margin beside the score
# the Elo difference predicts.
#
# Options:
#   --games N         games per measurement (default 40; calibrate splits a
#                     row's games over its two ladder rungs when it needs two)
#   --tc TC           clock, as the match tool takes it (default 10+0.1 to
#                     calibrate, which is quick; 60+0.6 to verify, the clock
#                     of Stockfish's own calibration, where its limited
#                     levels play somewhat stronger than at 10+0.1)
#   --concurrency C   games at a time (default 4)
#   --openings FILE   PGN whose first 8 plies of each game open the games
#                     (default /work/shared/data/twic0920.pgn when present)
#   --style S         the search style to calibrate, classic or modern
#                     (default modern, the strongest); the table records it
#                     and every level searches with it
#   --engine-args A   extra arguments for the program
#   --levels "E ..."  verify only these levels
#   --known "E=M ..." calibrate: the rows of Elo E were measured at M already
#                     (from an earlier run's log); they are not played again
#   --dry-run         calibrate: measure and print the new table, write nothing
# Environment: ELO_TOOL (default scripts/elo.sh of this checkout),
# STOCKFISH (default /usr/games/stockfish).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

mode=calibrate
case ${1:-} in calibrate | verify) mode=$1; shift ;; esac
games=40 tc="" concurrency=4 engine_args="" only="" dry=0 style_name=modern known=""
openings=/work/shared/data/twic0920.pgn
while [ $# -gt 0 ]; do
  case $1 in
    --games) games=$2; shift 2 ;;
    --tc) tc=$2; shift 2 ;;
    --concurrency) concurrency=$2; shift 2 ;;
    --openings) openings=$2; shift 2 ;;
    --engine-args) engine_args=$2; shift 2 ;;
    --style) style_name=$2; shift 2 ;;
    --levels) only=$2; shift 2 ;;
    --known) known=$2; shift 2 ;;
    --dry-run) dry=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$tc" ] || { [ "$mode" = verify ] && tc=60+0.6 || tc=10+0.1; }
case $style_name in classic) style=Classic ;; modern) style=Modern ;; *) echo "no style $style_name" >&2; exit 2 ;; esac
engine_args="--style=$style_name${engine_args:+ $engine_args}"
elo_tool=${ELO_TOOL:-$root/scripts/elo.sh}
stockfish=${STOCKFISH:-/usr/games/stockfish}
table=search/strength_table.h
targets="800 1100 1400 1700 2000 2300 2600 2900 3200"
ladder_min=1350 ladder_max=2850
[ -x "$stockfish" ] || { echo "no Stockfish at $stockfish" >&2; exit 77; }
[ -x "$elo_tool" ] || { echo "no match tool at $elo_tool (set ELO_TOOL)" >&2; exit 77; }
opening_args=()
[ -f "$openings" ] && opening_args=(--openings "$openings" --plies 8)

work=$(mktemp -d /tmp/calibrate-levels.XXXXXX)
echo "logs in $work"

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > "$work/cmake.log"
  cmake --build build -j4 --target tarvokchess >> "$work/cmake.log"
  # The games run a copy, so that a rebuild never changes a running engine.
  cp build/tarvokchess "$work/tarvokchess"
}

# The rows of the table: elo nodes width temperature maxLoss, one a line.
read_rows() { sed -n 's/^ *{\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)},.*/\1 \2 \3 \4 \5/p' "$table"; }

# match NAME N: plays N games of the program with the UCI options of
# `aargs` against the engine of `bargs`; prints "W L D".
match() {
  local name=$1 n=$2
  "$elo_tool" --a "$work/tarvokchess -u $engine_args" --a-proto uci --a-name level --a-option Hash=16 "${aargs[@]}" \
    "${bargs[@]}" --tc "$tc" --games "$n" --concurrency "$concurrency" "${opening_args[@]}" --seed "$RANDOM" \
    --pgn "$work/$name.pgn" > "$work/$name.log" 2>&1 || true
  local score
  score=$(sed -n 's/^Score of .*: \([0-9]*\) - \([0-9]*\) - \([0-9]*\) (W - L - D).*/\1 \2 \3/p' "$work/$name.log")
  if [ -z "$score" ] || [ "$score" = "0 0 0" ]; then
    echo "the match $name gave no result; see $work/$name.log" >&2
    exit 1
  fi
  echo "$score"
}

# The program at level E (0: full strength); the opponent: Stockfish at E,
# or the program at level E.
level_args() { aargs=(); [ "$1" -gt 0 ] && aargs=(--a-option UCI_LimitStrength=true --a-option "UCI_Elo=$1"); true; }
stockfish_at() {
  bargs=(--b "$stockfish" --b-proto uci --b-name stockfish --b-option Hash=16 --b-option UCI_LimitStrength=true
    --b-option "UCI_Elo=$1")
}
own_level_at() {
  bargs=(--b "$work/tarvokchess -u $engine_args" --b-proto uci --b-name ladder --b-option Hash=16
    --b-option UCI_LimitStrength=true --b-option "UCI_Elo=$1")
}
clamp_ladder() { awk -v e="$1" -v lo=$ladder_min -v hi=$ladder_max 'BEGIN { e = int(e + 0.5); print (e < lo ? lo : e > hi ? hi : e) }'; }

# W L D -> "score% diff margin": the logistic Elo difference of the score
# and its 95% margin from the spread of the game results (trinomial); a
# score of 0 or 1 counts as half a game from it, so that the figure stays
# finite (and the margin says how little it is worth).
elo_of() {
  awk -v w="$1" -v l="$2" -v d="$3" 'function elo(s) { return -400 * log(1 / s - 1) / log(10) }
  BEGIN { n = w + l + d; s = (w + d / 2) / n; lo = 0.5 / n; c = s < lo ? lo : s > 1 - lo ? 1 - lo : s
    v = (w * (1 - s) ^ 2 + l * s ^ 2 + d * (0.5 - s) ^ 2) / n; if (v < 0.25 / n) v = 0.25 / n
    se = sqrt(v / n); hi = c + 1.96 * se; lw = c - 1.96 * se
    if (hi > 1 - lo) hi = 1 - lo; if (lw < lo) lw = lo
    printf "%.1f %.0f %.0f\n", 100 * s, elo(c), (elo(hi) - elo(lw)) / 2 }'
}

# The Elo an earlier run measured for the row of Elo $1, if --known gave it.
known_of() { local k; for k in $known; do [ "${k%%=*}" = "$1" ] && echo "${k#*=}"; done; true; }

summary=()
note() { summary+=("$1"); echo "$1"; }

calibrate() {
  build
  mapfile -t rows < <(read_rows)
  local count=${#rows[@]} i
  # Full strength first: its Elo is the top, the rung the strongest rows start from.
  local measured=()
  local last=(${rows[count - 1]})
  local guess=${last[0]}
  for ((i = count - 1; i >= 0; --i)); do
    local r=(${rows[i]}) elo=${rows[i]%% *}
    local label=$elo
    [ "${r[1]}" = 0 ] && label=0  # the last row: full strength, no level
    [ "$label" != 0 ] && [ "$elo" -lt "$ladder_min" ] && break
    local given; given=$(known_of $elo)
    if [ -n "$given" ]; then
      measured[i]=$given
      [ "$label" = 0 ] && guess=$given
      note "row $elo (${r[*]:1}): measured $given (an earlier run)"
      continue
    fi
    local rung; if [ "$label" = 0 ]; then rung=$(clamp_ladder $guess); else rung=$(clamp_ladder $label); fi
    local half=$((games / 2)) result est1 est2 m
    level_args $label; stockfish_at $rung
    result=$(match "row$elo-a" $half)
    read -r s1 d1 e1 <<< "$(elo_of $result)"
    est1=$((rung + d1))
    note "row $elo (${r[*]:1}): vs Stockfish $rung: $result (W L D) $s1% -> $est1 +/- $e1"
    local rung2; rung2=$(clamp_ladder $est1)
    if [ $((est1 - rung > 150 || rung - est1 > 150)) = 1 ] && [ "$rung2" != "$rung" ]; then
      stockfish_at $rung2
      result=$(match "row$elo-b" $((games - half)))
      read -r s2 d2 e2 <<< "$(elo_of $result)"
      est2=$((rung2 + d2))
      note "row $elo: vs Stockfish $rung2: $result (W L D) $s2% -> $est2 +/- $e2"
      # The two estimates weighted by the inverse of their variance.
      m=$(awk -v a=$est1 -v ea=$e1 -v b=$est2 -v eb=$e2 'BEGIN { wa = 1 / (ea * ea + 1); wb = 1 / (eb * eb + 1); printf "%.0f", (a * wa + b * wb) / (wa + wb) }')
    else
      result=$(match "row$elo-b" $((games - half)))
      read -r s2 d2 e2 <<< "$(elo_of $result)"
      note "row $elo: vs Stockfish $rung: $result (W L D) $s2% -> $((rung + d2)) +/- $e2"
      m=$(awk -v a=$est1 -v ea=$e1 -v b=$((rung + d2)) -v eb=$e2 'BEGIN { wa = 1 / (ea * ea + 1); wb = 1 / (eb * eb + 1); printf "%.0f", (a * wa + b * wb) / (wa + wb) }')
    fi
    measured[i]=$m
    [ "$label" = 0 ] && guess=$m
    note "row $elo: measured $m"
  done
  # The rows below the ladder, each against the row above it.
  for (( ; i >= 0; --i)); do
    local r=(${rows[i]}) above=(${rows[i + 1]})
    local result s d e given
    given=$(known_of ${r[0]})
    if [ -n "$given" ]; then
      measured[i]=$given
      note "row ${r[0]} (${r[*]:1}): measured $given (an earlier run)"
      continue
    fi
    level_args ${r[0]}; own_level_at ${above[0]}
    result=$(match "row${r[0]}" $games)
    read -r s d e <<< "$(elo_of $result)"
    measured[i]=$((measured[i + 1] + d))
    note "row ${r[0]} (${r[*]:1}): vs row ${above[0]} (measured ${measured[i + 1]}): $result (W L D) $s% -> ${measured[i]} +/- $e"
  done
  # The measured Elos, in the order of the rows, then the new table.
  for ((i = 0; i < count; ++i)); do echo "${rows[i]} ${measured[i]}"; done > "$work/measured.txt"
  fit < "$work/measured.txt" > "$work/rows.txt"
  echo "new table:"; cat "$work/rows.txt"
  [ "$dry" = 1 ] && return
  write_table
  build
}

# Reads "elo nodes width temperature maxLoss measured" per row, weak to
# strong, and prints the rows of the new table: one for every target below
# full strength, then full strength at its measured Elo. Measured Elos that
# go down from one row to the next (noise) are lifted to keep the order.
fit() {
  awk -v targets="$targets" '
  function lerp(a, b, f) { return a + f * (b - a) }
  function glerp(a, b, f) { return exp(log(a) + f * (log(b) - log(a))) }
  { n++; nodes[n] = $2; width[n] = $3; temp[n] = $4; loss[n] = $5; m[n] = $6 }
  END {
    for (i = 2; i <= n; i++) if (m[i] <= m[i - 1]) {
      printf "row %d: measured %d lifted to %d to stay above the row below\n", i, m[i], m[i - 1] + 5 > "/dev/stderr"
      m[i] = m[i - 1] + 5
    }
    top = int(m[n] / 10 + 0.5) * 10
    k = split(targets, t, " ")
    for (j = 1; j <= k; j++) {
      e = t[j]; if (e >= top) break
      i = 1; while (i < n - 1 && m[i + 1] < e) i++
      f = (e - m[i]) / (m[i + 1] - m[i]); if (f < -1.5) f = -1.5
      if (nodes[i + 1] == 0) {
        # Towards full strength the budget doubles every 100 Elo, as the
        # program assumes between its last limited row and the top.
        nn = nodes[i] * 2 ^ ((e - m[i]) / 100); w = lerp(width[i], 1, f); tt = lerp(temp[i], 0, f); ll = lerp(loss[i], 0, f)
      } else {
        nn = glerp(nodes[i], nodes[i + 1], f); w = lerp(width[i], width[i + 1], f)
        tt = lerp(temp[i], temp[i + 1], f); ll = lerp(loss[i], loss[i + 1], f)
      }
      if (nn < 30) nn = 30; if (w > 8) w = 8; if (w < 1) w = 1; if (tt > 400) tt = 400; if (tt < 0) tt = 0
      if (ll > 900) ll = 900; if (ll < 0) ll = 0
      printf "%d %d %d %d %d\n", e, nn + 0.5, w + 0.5, tt + 0.5, ll + 0.5
    }
    printf "%d 0 1 0 0\n", top
  }'
}

write_table() {
  local old_top new_top
  old_top=$(read_rows | tail -1 | cut -d' ' -f1)
  new_top=$(tail -1 "$work/rows.txt" | cut -d' ' -f1)
  {
    sed -n '1,/^\/\/ Calibration:/p' "$table" | sed '$d'
    echo "// Calibration: $(date -u +%Y-%m-%d) by scripts/calibrate-levels.sh, $(git rev-parse --short HEAD),"
    echo "// program arguments \"$engine_args\", clock $tc, $games games a row:"
    for line in "${summary[@]}"; do echo "//   $line"; done
    echo "#pragma once"
    echo
    echo '#include "search/search_style.h"'
    echo '#include "search/strength_row.h"'
    echo
    echo "// The search the rows were measured with; a level always searches with it."
    echo "inline constexpr SearchStyle StrengthStyle = SearchStyle::$style;"
    echo
    echo "inline constexpr StrengthRow StrengthTable[] = {"
    while read -r e nn w tt ll; do echo "    {$e, $nn, $w, $tt, $ll},"; done < "$work/rows.txt"
    echo "};"
  } > "$work/table.h"
  mv "$work/table.h" "$table"
  # The tests that show the top of the range.
  if [ "$old_top" != "$new_top" ]; then
    sed -i -E "s/(Elo -spin [0-9]+ 800 )$old_top/\1$new_top/; s/Elo -spin $old_top /Elo -spin $new_top /;
      s/(UCI_Elo type spin default )$old_top( min 800 max )$old_top/\1$new_top\2$new_top/;
      s/800 to $old_top/800 to $new_top/g; s/about $old_top Elo/about $new_top Elo/" tests/transcripts/*.out
  fi
  echo "wrote $table (top $new_top)"
}

verify() {
  build
  local levels=$only
  if [ -z "$levels" ]; then levels=$(read_rows | awk '$2 > 0 { print $1 }'); fi
  local e
  for e in $levels; do
    local result s d m expected
    if [ "$e" -ge "$ladder_min" ]; then
      level_args $e; stockfish_at $e
      result=$(match "verify$e" $games)
      read -r s d m <<< "$(elo_of $result)"
      echo "level $e vs Stockfish $e: $result (W L D) $s% (Elo diff $d +/- $m), expected 50%"
    else
      level_args $e; own_level_at 1400
      result=$(match "verify$e" $games)
      read -r s d m <<< "$(elo_of $result)"
      expected=$(awk -v x=$((e - 1400)) 'BEGIN { printf "%.1f", 100 / (1 + 10 ^ (-x / 400)) }')
      echo "level $e vs level 1400: $result (W L D) $s% (Elo diff $d +/- $m), expected $expected% ($((e - 1400)))"
    fi
  done
}

$mode
