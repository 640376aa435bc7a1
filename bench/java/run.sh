#!/usr/bin/env bash
# Times the Java bindings (bench/java/JniBench.java) against a built tree.
#   bench/java/run.sh [build-dir] [items]     (default: build, 200000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
items=${2:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
javac -cp "$build/java/quzo.jar" -d "$work" "$root/bench/java/JniBench.java"
java -Djava.library.path="$build/src" -cp "$build/java/quzo.jar:$work" JniBench "$items"
