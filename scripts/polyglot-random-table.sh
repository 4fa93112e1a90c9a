#!/usr/bin/env bash
# Writes book/polyglot_random.cpp, the 781 random numbers of the Polyglot
# book format, from a text file that holds them one 64-bit hexadecimal number
# a line in the format's order (768 piece-square numbers, 4 castling rights,
# 8 en-passant files, 1 side to move).
#
#   scripts/polyglot-random-table.sh NUMBERS.txt > book/polyglot_random.cpp
#
# The numbers are part of the published definition of the format (the table
# "Random64" that every Polyglot reader and writer shares); the committed
# source was generated once with this script and is checked by the unit tests
# against the format's published keys of known positions.
set -eu
input=$1
count=$(grep -c . "$input")
if [ "$count" != 781 ]; then echo "$input: $count numbers, expected 781" >&2; exit 1; fi
if grep -vq '^[0-9A-Fa-f]\{16\}$' "$input"; then echo "$input: a line is not 16 hex digits" >&2; exit 1; fi
cat <<'HEAD'
// The 781 random numbers of the Polyglot book format, in the format's order:
// 768 for piece x square (64 per piece index kind*2 + colour, black 0, white
// 1, square 8*rank + file), 4 castling rights (White O-O, White O-O-O,
// Black O-O, Black O-O-O), 8 en-passant files, 1 for White to move.
//
// The numbers belong to the published definition of the format (the table
// Random64 of its description, http://hgm.nubati.net/book_format.html); every
// book written anywhere depends on them. Generated once by
// scripts/polyglot-random-table.sh from a copy of that table; do not edit.
#include "book/polyglot_key.h"

const Key64 PolyglotRandom[PolyglotRandomCount] = {
HEAD
tr 'A-F' 'a-f' < "$input" | awk '{ printf "%s0x%sull,", (NR % 3 == 1 ? "    " : " "), $1; if (NR % 3 == 0) printf "\n" } END { if (NR % 3 != 0) printf "\n" }'
echo "};"
