#!/usr/bin/env bash
# Builds quzo with the address and undefined-behaviour sanitizers in a build
# directory of its own and runs unit test programs under them.
#   scripts/asan.sh [program ...]     (default: every unit_* program)
# QUZO_ASAN_BUILD sets the build directory (default: build-asan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUZO_ASAN_BUILD:-$root/build-asan}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUZO_ASAN=ON -DQUZO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for p in "$build"/test/unit/unit_*; do
    if [ -f "$p" ] && [ -x "$p" ] && [[ "$(basename "$p")" != *.* ]]; then
      programs+=("$(basename "$p")")
    fi
  done
fi
status=0
for p in "${programs[@]}"; do
  echo "asan: $p"
  # Death tests fork a child that aborts on purpose; they are skipped here.
  "$build/test/unit/$p" --gtest_filter='-*DeathTest*' >/dev/null || status=1
done
exit $status
