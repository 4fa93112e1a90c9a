#!/usr/bin/env bash
# cpack -G DEB makes a package that holds the program and its manual page
# and names Section games; skipped without dpkg-deb. Installing it changes
# the machine, so that is done only on request, as root with
# TARVOK_DEB_INSTALL=1: apt installs it, the installed program starts and
# its manual page is found, and apt removes it again without a trace.
#
#   [TARVOK_DEB_INSTALL=1] deb_package.sh BUILD_DIR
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
[ "${TARVOK_DEB_INSTALL:-0}" = 1 ] || exit 0
[ "$(id -u)" = 0 ] && command -v apt-get > /dev/null || { echo "installing needs root and apt-get"; exit 77; }
dpkg -s tarvokchess > /dev/null 2>&1 && { echo "tarvokchess is installed already: not touched"; exit 77; }
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" > "$out/apt.log" 2>&1 || { cat "$out/apt.log"; exit 1; }
installed=$(dpkg -L tarvokchess)
program=$(printf '%s\n' "$installed" | grep -E '/(bin|games)/tarvokchess$')
status=0
"$program" -v | grep -q '^Tarvok Chess ' || { echo "the installed $program does not start"; status=1; }
man -w tarvokchess > /dev/null 2>&1 || { echo "man finds no page tarvokchess"; status=1; }
DEBIAN_FRONTEND=noninteractive apt-get remove -y tarvokchess > "$out/apt.log" 2>&1 || { cat "$out/apt.log"; exit 1; }
dpkg -s tarvokchess > /dev/null 2>&1 && { echo "still installed after apt-get remove"; exit 1; }
for file in $installed; do
  [ -f "$file" ] && { echo "left behind: $file"; status=1; }
done
exit $status
