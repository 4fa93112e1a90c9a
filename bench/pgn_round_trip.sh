#!/usr/bin/env bash
# Loads every game of some PGN files into the program one at a time, saves
# it again, and has an independent reader (Debian's pgn-extract) read it:
# the saved game must be read without a complaint and with the same main
# line and result as the game in the file (the file's game stripped of its
# comments, variations and glyphs by bench/pgn_split_games.pl, since the
# reader refuses some annotations that are common in real files). Then the
# saved game is loaded and saved once more, which must give the same file.
#
#   bench/pgn_round_trip.sh PROGRAM [FILE.pgn ...]
#
# The files default to /work/shared/data/*.pgn. Prints one line per file and
# the totals; exits 1 when a game fails, listing the first few.
set -u
program=$(realpath "${1:?usage: $0 PROGRAM [FILE.pgn ...]}")
shift
[ $# -gt 0 ] || set -- /work/shared/data/*.pgn
reader=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$reader" ] || { echo "pgn-extract is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The main line and result as the reader sees them, moves in coordinates.
main_line() { "$reader" -s -C -N -V --notags -Wuci -w100000 "$1" 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
complaints() { "$reader" -s "$1" 2>&1 >/dev/null; }

total_files=0 total_games=0 total_refused_originals=0 total_complaints=0 total_mismatches=0 total_unstable=0
failures="$work/failures"
: > "$failures"
for file in "$@"; do
  [ -f "$file" ] || continue
  name=$(basename "$file" .pgn)
  dir="$work/$name"
  mkdir -p "$dir/in" "$dir/out" "$dir/again"
  games=$(perl "$(dirname "$0")/pgn_split_games.pl" "$file" "$dir/in")
  {
    for i in $(seq 1 "$games"); do printf 'pgnload %s\npgnsave %s\n' "$dir/in/$i.pgn" "$dir/out/$i.pgn"; done
    for i in $(seq 1 "$games"); do printf 'pgnload %s\npgnsave %s\n' "$dir/out/$i.pgn" "$dir/again/$i.pgn"; done
    printf 'quit\n'
  } > "$dir/commands"
  start=$(date +%s.%N)
  "$program" -e < "$dir/commands" > "$dir/program.out" 2>&1
  seconds=$(echo "$(date +%s.%N) - $start" | bc)
  refused=0 complained=0 mismatched=0 unstable=0
  for i in $(seq 1 "$games"); do
    in="$dir/in/$i.pgn" out="$dir/out/$i.pgn"
    bare="$dir/in/$i.bare"
    [ -n "$(complaints "$bare")" ] && refused=$((refused + 1))
    said=$(complaints "$out")
    if [ -n "$said" ]; then
      complained=$((complained + 1))
      echo "$name game $i: pgn-extract complains about the saved game: $(echo "$said" | head -2 | tr '\n' ' ')" >> "$failures"
    fi
    if [ "$(main_line "$bare")" != "$(main_line "$out")" ]; then
      mismatched=$((mismatched + 1))
      echo "$name game $i: the main lines differ: file [$(main_line "$bare" | cut -c1-100)] saved [$(main_line "$out" | cut -c1-100)]" >> "$failures"
    fi
    if ! cmp -s <(grep -v '^\[Date' "$out") <(grep -v '^\[Date' "$dir/again/$i.pgn"); then
      unstable=$((unstable + 1))
      echo "$name game $i: saving the saved game again gives another file" >> "$failures"
    fi
  done
  printf '%-28s games %5d  main line refused by pgn-extract %3d  saved with complaints %3d  main lines differ %3d  resaved differently %3d  (%s s in the program)\n' \
    "$name.pgn" "$games" "$refused" "$complained" "$mismatched" "$unstable" "$seconds"
  total_files=$((total_files + 1)) total_games=$((total_games + games))
  total_refused_originals=$((total_refused_originals + refused)) total_complaints=$((total_complaints + complained))
  total_mismatches=$((total_mismatches + mismatched)) total_unstable=$((total_unstable + unstable))
done
printf 'files %d, games %d: main lines of the files pgn-extract complains about %d; saved games it complains about %d; main lines or results that differ %d; saved games that save differently %d\n' \
  "$total_files" "$total_games" "$total_refused_originals" "$total_complaints" "$total_mismatches" "$total_unstable"
if [ -s "$failures" ]; then
  head -n 20 "$failures"
  exit 1
fi
