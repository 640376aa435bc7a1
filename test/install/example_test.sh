#!/usr/bin/env bash
# Installs the built library into a fresh prefix, builds the example program
# of examples/ against the installed CMake package (find_package(quzo)) and
# checks what it prints.
#   example_test.sh <source-dir> <build-dir> <work-dir>
set -euo pipefail
src=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
# Only the public headers are installed: no source path may leak in.
test -f "$work/prefix/include/quzo/quzo.h"
cmake -S "$src/examples" -B "$work/build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$work/prefix" \
  > "$work/configure.log"
if grep -rq -- "$src/src" "$work/build/build.ninja"; then
  echo "the example build refers to the source tree" >&2
  exit 1
fi
cmake --build "$work/build" > "$work/build.log"
out=$("$work/build/simple")
echo "$out"
first=$(echo "$out" | sed -n 1p)
second=$(echo "$out" | sed -n 2p)
third=$(echo "$out" | sed -n 3p)
[ "$first" = "f(a) != f(b): sat" ]
[ "$third" = "with a = b: unsat" ]
# The model gives a and b different values.
a=$(echo "$second" | sed -n 's/^a = \(.*\), b = .*$/\1/p')
b=$(echo "$second" | sed -n 's/^a = .*, b = \(.*\)$/\1/p')
[ -n "$a" ] && [ -n "$b" ] && [ "$a" != "$b" ]
