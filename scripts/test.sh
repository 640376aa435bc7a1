#!/usr/bin/env bash
# Builds quzo (setting it up first when needed) and runs every test.
#   scripts/test.sh [build-dir]       (default: build)
# QUZO_SANITIZE=1 also runs the unit programs and the regression files under
# the address and undefined-behaviour sanitizers (scripts/asan.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

if [ ! -f "$build/build.ninja" ]; then
  "$root/scripts/setup.sh" "$build"
fi
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --timeout 600
if [ "${QUZO_SANITIZE:-0}" = 1 ]; then
  "$root/scripts/asan.sh" unit regress
fi
