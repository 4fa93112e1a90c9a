#!/usr/bin/env bash
# On a full disk (a small tmpfs, filled up) every write fails: each command
# says which file and why, the files that were there keep their content, and
# no empty or partial file is left. Skipped where a tmpfs cannot be mounted
# (not root, or in a container that forbids it).
set -u
program=$1
work=$(mktemp -d)
disk="$work/disk"
mkdir "$disk"
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  rm -rf "$work"
  echo "cannot mount a tmpfs here"
  exit 77
fi
trap 'cd /; umount "$disk"; rm -rf "$work"' EXIT
printf '[Event "Old"]\n\n1. e4 *\n\n' > "$disk/old.pgn"
printf 'Ann 1 2 3\n' > "$disk/players.dat"
printf '[Event "x"]\n[White "Kasparov"]\n[Result "1-0"]\n\n1. d4 d5 1-0\n' > "$work/games.pgn"
cp "$disk/old.pgn" "$work/old.pgn.copy"
# Fill the disk to the last byte.
dd if=/dev/zero of="$disk/filler" bs=1k count=1000 2>/dev/null
cd "$disk"
printf 'name Opponent\nbook off\ndepth 1\ne4\npgnsave old.pgn\nepdsave p.epd\nremove\ne4\nresult 1-0\nbook add %s\nquit\n' "$work/games.pgn" |
  "$program" > "$work/out" 2> "$work/err"
failed=0
expect() {  # FILE TEXT
  grep -qF -- "$2" "$1" || { echo "missing in $(basename "$1"): $2"; failed=1; }
}
expect "$work/out" "Cannot write to file old.pgn: No space left on device"
expect "$work/out" "Cannot write to file p.epd: No space left on device"
expect "$work/out" "Cannot write to file game.log: No space left on device"
expect "$work/out" "Cannot write to file game.000: No space left on device"
expect "$work/out" "Cannot write to file players.dat: No space left on device"
expect "$work/out" "Cannot write to file log.000: No space left on device"
expect "$work/err" "Cannot write to file book.dat: No space left on device"
cmp -s old.pgn "$work/old.pgn.copy" || { echo "old.pgn changed"; failed=1; }
[ "$(cat players.dat)" = "Ann 1 2 3" ] || { echo "players.dat changed: $(cat players.dat)"; failed=1; }
for f in p.epd game.log game.000 log.000 book.dat; do
  [ -e "$f" ] && { echo "$f was left behind ($(stat -c %s "$f") bytes)"; failed=1; }
done
leftovers=$(find . -name '*.tmp')
[ -n "$leftovers" ] && { echo "left behind: $leftovers"; failed=1; }
[ $failed = 0 ] || { echo "--- output"; grep -i "cannot\|error" "$work/out" "$work/err"; }
exit $failed
