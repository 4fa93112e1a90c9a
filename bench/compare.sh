#!/usr/bin/env bash
# The speed figures of this build side by side with the references, in one
# run on one machine, so that the ratios can be compared across commits:
#
#   perft      this program's perft against stockfish's "go perft" (Debian's
#              stockfish), Kiwipete to depth 5 and the start position to
#              depth 6; ratio = stockfish's time / ours (above 1: faster).
#   book add   "book add" of a large PGN file against "polyglot make-book"
#              on the same file; ratio = our time / polyglot's (below 1:
#              faster), and whether book.dat equals the reference's.
#   search     fixed-depth searches of the searchbench middlegames through
#              the program's own prompt, with the node counts of each; with
#              --reference, the same searches by the program built at that
#              commit, its node counts and every iteration's depth, score,
#              nodes and line (which must all be the same), and the
#              speed-up = reference time / our time.
#
#   bench/compare.sh [--build DIR] [--reference COMMIT] [--pgn FILE] [--depth N] [--runs N]
#
# Times are user CPU seconds of each run, best of three (--runs). A missing reference
# program is reported and its comparison skipped. The machine should be idle:
# every figure is a time.
set -u
cd "$(dirname "$0")/.."
root=$PWD
build=build
reference=""
pgn=""
depth=8
runs=3
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --reference) reference=$2; shift 2 ;;
    --pgn) pgn=$2; shift 2 ;;
    --depth) depth=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) sed -n '2,/^set -u/p' "$0" | sed 's/^# \{0,1\}//;/^set -u/d'; exit 2 ;;
  esac
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configure_and_build() {  # SOURCE BUILD
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=OFF > "$work/cmake.log" 2>&1 &&
    cmake --build "$2" -j4 > "$work/build.log" 2>&1 || { cat "$work/cmake.log" "$work/build.log"; exit 1; }
}
configure_and_build "$root" "$build"
build=$(cd "$build" && pwd)
refbuild=""
if [ -n "$reference" ]; then
  refsource="$work/reference"
  git -C "$root" worktree add --detach "$refsource" "$reference" > /dev/null 2>&1 || { echo "cannot check out $reference"; exit 1; }
  trap 'git -C "$root" worktree remove --force "$refsource" > /dev/null 2>&1; rm -rf "$work"' EXIT
  configure_and_build "$refsource" "$work/reference-build"
  refbuild="$work/reference-build"
fi

# User CPU seconds of a command (standard input from the file INPUT), best
# of $runs.
best_user() {  # INPUT COMMAND...
  local input=$1 best="" t
  shift
  for _ in $(seq "$runs"); do
    /usr/bin/time -f "%U" -o "$work/time" "$@" < "$input" > /dev/null 2> /dev/null
    t=$(tail -1 "$work/time")
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  echo "$best"
}
ratio() { awk "BEGIN{ if ($2 > 0) printf \"%.2f\", $1 / $2; else print \"-\" }"; }

echo "== perft (user seconds, best of $runs)"
stockfish=$(command -v stockfish || ls /usr/games/stockfish 2>/dev/null || true)
printf '%-10s %-6s %12s %10s %10s %8s\n' position depth leaves ours stockfish ratio
while read -r name d fen; do
  : > "$work/empty"
  ours=$(best_user "$work/empty" "$build/perft" "$d" "$fen")
  leaves=$("$build/perft" "$d" "$fen" 2> /dev/null)
  if [ -n "$stockfish" ]; then
    printf 'position fen %s\ngo perft %s\nquit\n' "$fen" "$d" > "$work/sf.in"
    theirs=$(best_user "$work/sf.in" "$stockfish")
    printf '%-10s %-6s %12s %10s %10s %8s\n' "$name" "$d" "$leaves" "$ours" "$theirs" "$(ratio "$theirs" "$ours")"
  else
    printf '%-10s %-6s %12s %10s %10s %8s\n' "$name" "$d" "$leaves" "$ours" "absent" "-"
  fi
done <<'EOF'
kiwipete 5 r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1
start 6 rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1
EOF
echo "ratio = stockfish's time / ours: 1 is parity, above 1 faster than stockfish"

echo
echo "== book add (user seconds, best of $runs)"
if [ -z "$pgn" ] && [ -f /work/shared/data/twic0920.pgn ]; then
  for _ in 1 2 3 4 5 6 7 8 9 10; do cat /work/shared/data/twic0920.pgn; done > "$work/games.pgn"
  pgn="$work/games.pgn"
fi
if [ -z "$pgn" ]; then
  echo "no PGN file (give one with --pgn)"
else
  pgn=$(cd "$(dirname "$pgn")" && pwd)/$(basename "$pgn")
  mkdir -p "$work/book"
  printf 'book add %s\nquit\n' "$pgn" > "$work/book.in"
  # Each run builds a new book: an existing book.dat would be added to.
  fresh_book() { (cd "$work/book" && best_user "$work/book.in" sh -c 'rm -f book.dat; exec "$0" -e' "$1"); }
  ours=$(fresh_book "$build/tarvokchess")
  echo "$(grep -c '^\[Event ' "$pgn") games in $pgn"
  echo "tarvokchess book add   $ours s, book.dat $(stat -c %s "$work/book/book.dat") bytes"
  if [ -n "$refbuild" ]; then
    mv "$work/book/book.dat" "$work/ours.dat"
    echo "reference book add     $(fresh_book "$refbuild/tarvokchess") s, book.dat" \
      "$(cmp -s "$work/book/book.dat" "$work/ours.dat" && echo "byte-identical to ours" || echo "DIFFERS from ours")"
  fi
  polyglot=$(command -v polyglot || ls /usr/games/polyglot 2>/dev/null || true)
  if [ -n "$polyglot" ]; then
    theirs=$(cd "$work/book" && best_user /dev/null "$polyglot" make-book -pgn "$pgn" -bin pg.bin)
    echo "polyglot make-book     $theirs s"
    echo "ratio = our time / polyglot's: $(ratio "$ours" "$theirs") (below 1: faster than polyglot)"
  else
    echo "polyglot absent"
  fi
fi

echo
echo "== search to depth $depth, table of 2^20 slots (user seconds of the whole run, best of $runs)"
# The positions of searchbench, read from its header so that both stay one list.
sed -n '/^inline const char\* const BenchMiddlegames\[\] = {/,/^};/p' "$root/bench/middlegames.h" | grep -o '"[^"]*"' | tr -d '"' > "$work/positions"
nodes_of() { grep -o 'Nodes=\[[0-9/]*\]' "$1" | tail -1 | sed 's/Nodes=\[\([0-9]*\)\/\([0-9]*\)\/[0-9]*\]/\1 \2/'; }
# The end of each iteration as the thinking output shows it: depth, score,
# nodes and principal variation, the time left out.
iterations_of() { tr '\r' '\n' < "$1" | grep -oP '^\s*\d+\.\s+[\d.]+\s+-?\d+\s+\d+\t.*' | awk '{ $2 = ""; print }'; }
printf '%-4s %10s %10s %8s' pos main quiesce seconds
[ -n "$refbuild" ] && printf ' %10s %10s %8s %8s' "ref main" "ref qsce" "ref s" speedup
echo
mkdir -p "$work/search"
cd "$work/search"
index=0
total=0
reftotal=0
while read -r fen; do
  index=$((index + 1))
  printf 'depth %s\nsetboard %s\ngo\nquit\n' "$depth" "$fen" > "$work/search.in"
  printf 'post\n' | cat - "$work/search.in" > "$work/post.in"
  "$build/tarvokchess" -e -s 1048576 < "$work/post.in" > "$work/ours.out" 2> /dev/null
  ours=$(best_user "$work/search.in" "$build/tarvokchess" -e -s 1048576)
  total=$(awk "BEGIN{print $total + $ours}")
  printf '%-4s %10s %10s %8s' "$index" $(nodes_of "$work/ours.out") "$ours"
  if [ -n "$refbuild" ]; then
    "$refbuild/tarvokchess" -e -s 1048576 < "$work/post.in" > "$work/ref.out" 2> /dev/null
    theirs=$(best_user "$work/search.in" "$refbuild/tarvokchess" -e -s 1048576)
    reftotal=$(awk "BEGIN{print $reftotal + $theirs}")
    same=" same iterations"
    [ "$(iterations_of "$work/ours.out")" = "$(iterations_of "$work/ref.out")" ] || same=" ITERATIONS DIFFER"
    [ "$(nodes_of "$work/ours.out")" = "$(nodes_of "$work/ref.out")" ] || same=" NODES DIFFER"
    printf ' %10s %10s %8s %8s%s' $(nodes_of "$work/ref.out") "$theirs" "$(ratio "$theirs" "$ours")" "$same"
  fi
  echo
done < "$work/positions"
printf 'all  %21s %8s' "" "$total"
[ -n "$refbuild" ] && printf ' %21s %8s %8s' "" "$reftotal" "$(ratio "$reftotal" "$total")"
echo
[ -n "$refbuild" ] && echo "speed-up = the reference's time / ours, with the same node counts (1.30: 30% faster)"
echo
echo "== searchbench (in-process: nodes per second)"
"$build/searchbench" "$depth"
