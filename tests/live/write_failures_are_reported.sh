#!/usr/bin/env bash
# Files that cannot be written or read: every command says which file and
# why, and nothing is left behind half-written or empty; a PGN file that
# cannot be read (a directory) leaves the game as it was.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir adir
printf '[Event "x"]\n\n1. d4 d5 *\n' > games.pgn

printf 'force\ne4\ne5\npgnsave no/such/dir/g.pgn\npgnsave adir\nepdsave no/such/p.epd\npgnload adir\nshow game\nbook add adir\nbook add missing.pgn\nquit\n' |
  "$program" > out 2> err
failed=0
expect() {  # FILE TEXT
  grep -qF -- "$2" "$1" || { echo "missing in $1: $2"; failed=1; }
}
expect out "Cannot write to file no/such/dir/g.pgn: No such file or directory"
expect out "Cannot write to file adir: Is a directory"
expect out "Cannot write to file no/such/p.epd: No such file or directory"
expect out "Error reading the PGN input: Is a directory"
expect out "The game stays as it was"
# show game still lists the two moves played before the failed load.
expect out "  1.  e4      e5"
expect out "The book was not changed"
expect err "Cannot open file missing.pgn: No such file or directory"
[ -e book.dat ] && { echo "book add of a directory left a book.dat"; failed=1; }
leftovers=$(find . -name '*.tmp' -o -type f -empty)
[ -n "$leftovers" ] && { echo "left behind: $leftovers"; failed=1; }
exit $failed
