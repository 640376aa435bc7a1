#!/usr/bin/env bash
# Builds quzo (setting it up first when needed) and runs every test.
#   scripts/test.sh [build-dir]       (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

if [ ! -f "$build/build.ninja" ]; then
  "$root/scripts/setup.sh" "$build"
fi
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --timeout 600
