#!/usr/bin/env bash
# The program and Debian's polyglot book tools, the outside reference for
# the format, agree on Polyglot books:
#  - polyglot make-book compiles the games of polyglot_games.pgn; along every
#    line of polyglot's own listing (dump-book, both colours) the program in
#    "book best" plays the move the listing gives the highest share;
#  - the same games compiled into book.dat by "book add" and written out by
#    "book export" list, in polyglot's dump-book, the same moves with the
#    same shares in every position.
# Skipped when polyglot is not installed.
set -u
program=$1
polyglot=$(command -v polyglot || true)
[ -n "$polyglot" ] || polyglot=/usr/games/polyglot
if [ ! -x "$polyglot" ]; then echo "polyglot is not installed"; exit 77; fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$here/polyglot_games.pgn" games.pgn

# The listing of a book as lines "colour|moves before|move|share", one per
# book move of a position on a dump-book line, check signs dropped.
listing() {
  for colour in white black; do
    "$polyglot" dump-book -bin "$1" -color "$colour" -out "dump.$colour" > /dev/null 2>&1 || return 1
    awk -v colour="$colour" 'NR > 1 {
      before = ""
      for (i = 2; i <= NF; i++) {
        t = $i
        gsub(/[+#]/, "", t)
        if (t ~ /^[0-9]+\.$/) continue
        if (t ~ /^\{/) break                      # {trans: ...}: the rest is another line
        if (t ~ /\{[0-9]+%\}$/) {
          move = t; sub(/\{.*/, "", move)
          share = t; gsub(/.*\{|%\}/, "", share)
          print colour "|" before "|" move "|" share
          t = move
        }
        before = before " " t
      }
    }' "dump.$colour"
  done | sort -u
}

"$polyglot" make-book -pgn games.pgn -bin polyglot.bin -min-game 1 > make.log 2>&1 || { cat make.log; exit 1; }
listing polyglot.bin > polyglot.list || { echo "dump-book failed"; exit 1; }
[ -s polyglot.list ] || { echo "polyglot listed no book moves"; exit 1; }

# The positions whose top move is unique: "moves before|top move".
awk -F'|' '{ key = $2; if (!(key in best) || $4 > best[key]) { best[key] = $4; top[key] = $3; ties[key] = 0 }
             else if ($4 == best[key]) ties[key] = 1 }
           END { for (k in top) if (!ties[k]) print k "|" top[k] }' polyglot.list | sort > tops
positions=$(wc -l < tops)
if [ "$positions" -lt 20 ]; then echo "only $positions positions with a single top move"; exit 1; fi

{
  echo "book polyglot polyglot.bin"
  echo "book best"
  while IFS='|' read -r before _; do
    echo "new"
    echo "force"
    for move in $before; do echo "$move"; done
    echo "go"
  done < tops
  echo "quit"
} > play.in
timeout 60 "$program" -e < play.in > play.out 2>&1
grep -q "book now polyglot.bin" play.out || { echo "the book did not open:"; head -20 play.out; exit 1; }
sed -n 's/.*My move is : //p' play.out | tr -d '+#' > played
cut -d'|' -f2 tops > expected
if ! diff expected played > played.diff; then
  echo "moves played in book best differ from polyglot's top moves (expected <, played >):"
  paste -d'|' tops played | head -40
  cat played.diff
  exit 1
fi
echo "book best played polyglot's top move in $positions positions"

printf 'book add games.pgn\nbook export exported.bin\nquit\n' | timeout 60 "$program" -e > export.out 2>&1
grep -q "^.*Exported [0-9]* book moves" export.out || { echo "export failed:"; cat export.out; exit 1; }
listing exported.bin > exported.list || { echo "dump-book of the exported book failed"; exit 1; }
if ! diff polyglot.list exported.list; then
  echo "the exported book lists other moves than polyglot's own (polyglot <, exported >)"
  exit 1
fi
echo "the exported book lists the same $(wc -l < polyglot.list) book moves"
