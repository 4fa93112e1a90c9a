#!/usr/bin/env bash
# Builds the Debian package of the program: build-deb/tarvokchess_VERSION_ARCH.deb,
# laid out like the other games (/usr/games/tarvokchess, the manual page
# tarvokchess(6), with GAMES.pgn compiled into /usr/share/games/tarvokchess/book.dat).
#
#   scripts/package-deb.sh [GAMES.pgn]
set -eo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-deb"
"$root/scripts/ensure-tools.sh"
book=()
if [ -n "${1:-}" ]; then book=(-DTARVOK_BOOK_PGN="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"); fi
# The tools' own chatter goes to a log, shown when a step fails.
mkdir -p "$build"
log="$build/package.log"
{
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DTARVOK_GAMES_LAYOUT=ON -DTARVOK_BOOK_PGN="" "${book[@]}" &&
  cmake --build "$build" -j"$(nproc)" &&
  (cd "$build" && cpack -G DEB)
} > "$log" 2>&1 || { cat "$log" >&2; exit 1; }
ls "$build"/tarvokchess_*.deb
