#!/usr/bin/env bash
# Builds the program (Release) in the checkout and starts it in the directory
# it was called from, so that what it writes (saved games, logs, book.dat)
# lands there; arguments go to the program. A build with work to do says so
# and shows its progress; when nothing changed the program starts at once.
# TARVOK_BUILD_DIR names another build directory than the checkout's build/.
set -eo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVOK_BUILD_DIR:-$root/build}
"$root/scripts/ensure-tools.sh"

# On a terminal the progress is one line redrawn in place, elsewhere the
# build's own progress lines.
tty=0
[ -t 2 ] && tty=1
said=0
if [ ! -f "$build/CMakeCache.txt" ]; then
  said=1
  if [ $tty = 1 ]; then printf 'Building tarvokchess… configuring' >&2; else echo 'Building tarvokchess…' >&2; fi
  log=$(mktemp)
  if ! cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=OFF >"$log" 2>&1; then
    [ $tty = 1 ] && echo >&2
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi

cmake --build "$build" --target tarvokchess -j"$(nproc)" 2>&1 | awk -v said=$said -v tty=$tty '
  function announce() {
    if (said) return
    said = 1
    if (tty) printf "Building tarvokchess…"; else print "Building tarvokchess…"
  }
  function status(text) { printf "\rBuilding tarvokchess… %-12s", text; open = 1 }
  /^\[ *[0-9]+%\] (Building|Linking)/ {
    announce()
    if (tty) { match($0, /[0-9]+%/); status(substr($0, RSTART, RLENGTH)) } else print
    fflush(); next
  }
  /^\[ *[0-9]+%\] Built target/ || /^-- / || /^Scanning dependencies/ || /^Consolidate compiler/ || /make(\[[0-9]+\])?: (Entering|Leaving)/ || /^$/ { next }
  { announce(); if (open) { printf "\n"; open = 0 } print; fflush() }
  END { if (said && tty) { status("done"); printf "\n" } }
' >&2
exec "$build/tarvokchess" "$@"
