#!/usr/bin/env bash
# scripts/play.sh, run from another directory, starts the program there: a
# game saved with pgnsave lands in the caller's directory, not in the
# checkout. With nothing to build it starts at once and says nothing.
set -u
program=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name="play-test-$$.pgn"
( cd "$work" && printf 'depth 2\ne4\npgnsave %s\nquit\n' "$name" |
    TARVOK_BUILD_DIR=$(dirname "$program") "$root/scripts/play.sh" -e > out 2> err )
status=$?
if [ $status != 0 ]; then echo "play.sh ended with status $status"; cat "$work/err"; exit 1; fi
if [ ! -s "$work/$name" ]; then echo "no $name in the caller's directory"; ls -la "$work"; exit 1; fi
if [ -e "$root/$name" ]; then rm -f "$root/$name"; echo "the game was saved in the checkout"; exit 1; fi
grep -q '^1\. e4' "$work/$name" || { echo "the saved game lacks 1. e4:"; cat "$work/$name"; exit 1; }
if [ -s "$work/err" ]; then echo "play.sh said something with nothing to build:"; cat "$work/err"; exit 1; fi
exit 0
