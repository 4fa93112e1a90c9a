#!/usr/bin/env bash
# cpack -G DEB makes a package that holds the program and its manual page
# and names Section games; skipped without dpkg-deb. (Installing it needs
# root and changes the machine, so that is done by hand: see the README.)
#
#   deb_package.sh BUILD_DIR
set -u
build=$1
command -v dpkg-deb > /dev/null || { echo "no dpkg-deb"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/tarvokchess_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || { echo "no package made:"; cat "$out/cpack.log"; exit 1; }
files=$(dpkg-deb -c "$deb")
for want in '/tarvokchess$' '/man/man6/tarvokchess\.6'; do
  printf '%s\n' "$files" | grep -qE "$want" || { echo "the package lacks $want:"; echo "$files"; exit 1; }
done
dpkg-deb -f "$deb" Section | grep -qx games || { echo "not in Section games:"; dpkg-deb -I "$deb"; exit 1; }
exit 0
