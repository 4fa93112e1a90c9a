#!/usr/bin/env bash
# Builds everything (Release) and runs every unit and transcript test.
set -e
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh tests
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DTARVOK_TESTS=ON
cmake --build build-tests -j"$(nproc)"
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
