#!/usr/bin/env bash
# A build configured for a prefix, with a book compiled in, installs the book
# under that prefix's share/games/tarvokchess/, and the installed program,
# started in an empty directory, plays from it. A whole build, so in the slow
# tier.
#
#   book_follows_prefix.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
for i in 1 2 3 4 5 6; do
  printf '[White "Kasparov, Garry"]\n[Black "Karpov, Anatoly"]\n[Result "1-0"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n'
done > "$work/games.pgn"
{
  cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DTARVOK_BOOK_PGN="$work/games.pgn" &&
  cmake --build "$work/build" -j4 &&
  cmake --install "$work/build"
} > "$work/build.log" 2>&1 || { tail -30 "$work/build.log"; exit 1; }

[ -s "$prefix/share/games/tarvokchess/book.dat" ] || { echo "no book under the prefix:"; find "$prefix"; exit 1; }
mkdir "$work/empty"
out=$(cd "$work/empty" && printf 'bk\nquit\n' | HOME="$work/empty" "$prefix/bin/tarvokchess" -e)
case $out in
  *"book move"*" e4("*) ;;  # e4 with the results of its games
  *) echo "the installed program did not find its book:"; echo "$out"; exit 1 ;;
esac
[ -e "$work/empty/book.dat" ] && { echo "the program wrote a book.dat where it was started"; exit 1; }
exit 0
