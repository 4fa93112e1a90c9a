#!/usr/bin/env bash
# scripts/play.sh with a build to do says so ("Building tarvokchess…") and
# shows the build's progress before the program starts; run again, with
# nothing left to build, it says nothing. A whole build, so in the slow tier.
#
#   play_first_build.sh
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { (cd "$work" && printf 'quit\n' | TARVOK_BUILD_DIR="$work/build" "$root/scripts/play.sh" -e > out 2> err); }

run || { echo "the first play.sh ended with status $?:"; cat "$work/err"; exit 1; }
head -1 "$work/err" | grep -qx 'Building tarvokchess…' || { echo "the build did not say so first:"; head "$work/err"; exit 1; }
grep -qE '^\[ *[0-9]+%\] (Building|Linking)' "$work/err" || { echo "no build progress:"; cat "$work/err"; exit 1; }
grep -q '^Tarvok Chess ' "$work/out" || { echo "the program did not start:"; cat "$work/out"; exit 1; }

run || { echo "the second play.sh ended with status $?:"; cat "$work/err"; exit 1; }
[ -s "$work/err" ] && { echo "play.sh said something with nothing to build:"; cat "$work/err"; exit 1; }
grep -q '^Tarvok Chess ' "$work/out" || { echo "the program did not start again:"; cat "$work/out"; exit 1; }
exit 0
