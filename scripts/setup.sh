#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, configures and builds quzo.
#   scripts/setup.sh [build-dir]      (default: build)
# QUZO_BUILD_TYPE (Release by default) and QUZO_CMAKE_ARGS are passed to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

packages=(g++ cmake ninja-build libgmp-dev libgtest-dev libgmock-dev
          libbenchmark-dev libcadical-dev default-jdk-headless ccache z3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' \
    || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE="${QUZO_BUILD_TYPE:-Release}" ${QUZO_CMAKE_ARGS:-}
cmake --build "$build" -j "$(nproc)"

# Run an example through the command-line runner once it exists.
if [ -x "$build/bin/quzo" ]; then
  "$build/bin/quzo" "$root/examples/simple.smt2"
else
  echo "setup: build finished in $build"
fi
