#!/usr/bin/env bash
# Builds the program (Release) and starts it; arguments go to the program.
set -e
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=OFF >/dev/null
cmake --build build --target tarvokchess -j"$(nproc)" >/dev/null
exec build/tarvokchess "$@"
