#!/usr/bin/env bash
# Builds quzo with the address and undefined-behaviour sanitizers in a build
# directory of its own, runs the tests under them and prints a summary: the
# failed runs and every sanitizer report (each is kept as a file).
#   scripts/asan.sh [group | unit_program ...]
# Groups (default: unit regress fuzz java):
#   unit     every unit test program, its tests shared among four
#            processes (a leak or a fault that needs several tests in one
#            process shows up here, unlike under CTest)
#   regress  every regression file through the runner
#   fuzz     the parser's mutation test on the regression files, with a seed
#            of its own (printed) and more mutants than in the suite
#   java     the Java tests on a real virtual machine (the library is loaded
#            into it with the sanitizer runtime preloaded)
#   bench    a sample of SMT-LIB files (QUZO_ASAN_BENCH_DIRS) through the
#            runner under a time limit; an answer that contradicts the
#            status the file declares counts as a failure
#   threads  every unit program under the thread sanitizer, in an optimised
#            tree of its own (QUZO_TSAN_BUILD, default build-tsan): data
#            races, and faults that only optimised code shows
# A unit program named alone (unit_expr ...) runs that program only.
# Settings: QUZO_ASAN_BUILD (build directory, default build-asan),
# QUZO_ASAN_JOBS (parallel runs, default 8), QUZO_FUZZ_SEED,
# QUZO_FUZZ_COUNT (default 4000), QUZO_ASAN_BENCH_DIRS (folders of .smt2
# files), QUZO_ASAN_BENCH (files in the sample, default 60),
# QUZO_ASAN_BENCH_TIMEOUT (seconds per file, default 20),
# QUZO_ASAN_BENCH_ARGS (runner options for them, e.g. --check-models);
# QUZO_FUZZ_CORPUS (folder of the scripts to mutate).
# Exit status: 0 when every run passed and no sanitizer reported anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUZO_ASAN_BUILD:-$root/build-asan}
jobs=${QUZO_ASAN_JOBS:-8}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUZO_ASAN=ON -DQUZO_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$jobs"

logs=$build/asan-logs
rm -rf "$logs"
mkdir -p "$logs/reports"
# Every report goes to a file of its own (<group>.<pid>); a run that reports
# ends with status 86, which no test expects.
sanitize_env() {
  local group=$1 extra=${2:-}
  export ASAN_OPTIONS="detect_leaks=1:exitcode=86:log_path=$logs/reports/$group$extra"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=86:log_path=$logs/reports/$group"
}

groups=()
programs=()
for a in "$@"; do
  case $a in
    unit | regress | fuzz | java | bench | threads) groups+=("$a") ;;
    unit_*) programs+=("$a") ;;
    *) echo "asan.sh: unknown group '$a'" >&2; exit 2 ;;
  esac
done
if [ ${#programs[@]} -gt 0 ]; then
  groups+=(unit)
elif [ ${#groups[@]} -eq 0 ]; then
  groups=(unit regress fuzz java)
fi

failures=()
note() { failures+=("$1"); }

# Runs the commands of a file (one a line) jobs at a time; each line is
# "<name> <command...>", its output goes to $logs/<name>.log and a failed
# run is listed in $logs/<group>.failed.
run_parallel() {
  local group=$1 list=$2
  : >"$logs/$group.failed"
  export logs group
  # shellcheck disable=SC2016
  xargs -P "$jobs" -L1 -d '\n' bash -c '
    name=${0%% *}; cmd=${0#* }
    if ! bash -c "$cmd" >"$logs/$name.log" 2>&1; then
      echo "$name" >>"$logs/$group.failed"
    fi' <"$list"
  while read -r name; do note "$group: $name (log $logs/$name.log)"; done \
    <"$logs/$group.failed"
}

run_unit() {
  local list=$logs/unit.list shards=4
  : >"$list"
  if [ ${#programs[@]} -eq 0 ]; then
    for p in "$build"/test/unit/unit_*; do
      if [ -f "$p" ] && [ -x "$p" ] && [[ "$(basename "$p")" != *.* ]]; then
        programs+=("$(basename "$p")")
      fi
    done
  fi
  # Death tests fork a child that aborts on purpose; they are left out.
  for p in "${programs[@]}"; do
    for ((s = 0; s < shards; ++s)); do
      echo "$p.$s GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$s" \
        "$build/test/unit/$p --gtest_filter=-*DeathTest*" >>"$list"
    done
  done
  sanitize_env unit
  echo "asan: ${#programs[@]} unit programs in $shards shards each"
  run_parallel unit "$list"
}

run_threads() {
  local tbuild=${QUZO_TSAN_BUILD:-$root/build-tsan}
  local list=$logs/threads.list shards=4
  if [ ! -f "$tbuild/build.ninja" ]; then
    cmake -S "$root" -B "$tbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS=-fsanitize=thread \
      -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
      -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
      -DQUZO_BUILD_BENCH=OFF -DQUZO_JAVA=OFF >/dev/null
  fi
  if ! cmake --build "$tbuild" -j "$jobs" >"$logs/threads.build.log" 2>&1; then
    note "threads: the build failed (log $logs/threads.build.log)"
    return
  fi
  : >"$list"
  # The DIMACS front end's tests limit its address space, which the thread
  # sanitizer's shadow memory does not fit.
  for p in "$tbuild"/test/unit/unit_*; do
    if [ -f "$p" ] && [ -x "$p" ] && [[ "$(basename "$p")" != *.* ]]; then
      for ((s = 0; s < shards; ++s)); do
        echo "threads.$(basename "$p").$s GTEST_TOTAL_SHARDS=$shards" \
          "GTEST_SHARD_INDEX=$s $p --gtest_filter=-*DeathTest*:SatDimacs.*" \
          >>"$list"
      done
    fi
  done
  export TSAN_OPTIONS="halt_on_error=0:exitcode=86:log_path=$logs/reports/threads"
  echo "asan: unit programs under the thread sanitizer"
  run_parallel threads "$list"
}

run_regress() {
  sanitize_env regress
  echo "asan: regression files"
  if ! ctest --test-dir "$build" -R '^regress\.' -j "$jobs" --timeout 900 \
    >"$logs/regress.log" 2>&1; then
    grep -E '^[[:space:]]*[0-9]+ - regress\.' "$logs/regress.log" \
      | sed -E 's/^[[:space:]]*[0-9]+ - //' \
      | while read -r t; do echo "$t"; done >"$logs/regress.failed" || true
    while read -r t; do note "regress: $t (log $logs/regress.log)"; done \
      <"$logs/regress.failed"
  fi
}

run_fuzz() {
  local seed=${QUZO_FUZZ_SEED:-$(date +%s)}
  local count=${QUZO_FUZZ_COUNT:-4000}
  local list=$logs/fuzz.list
  : >"$list"
  # Shards of the mutants: seeds seed, seed+1, ...
  for ((s = 0; s < jobs; ++s)); do
    echo "fuzz.$s QUZO_FUZZ_SEED=$((seed + s)) QUZO_FUZZ_COUNT=$((count / jobs))" \
      "$build/test/unit/unit_parser --gtest_filter=ParserFuzz.*" >>"$list"
  done
  sanitize_env fuzz
  echo "asan: $count parser mutants, seeds $seed to $((seed + jobs - 1))"
  run_parallel fuzz "$list"
}

run_java() {
  local list=$logs/java.list classes=$build/test/java/classes
  : >"$list"
  # The virtual machine is not built with the sanitizers: their runtime and
  # the C++ library it intercepts are loaded first. The leak checker cannot
  # read the machine's thread-local blocks; the suppressions name what is
  # then reported wrongly.
  local preload
  preload="$(gcc -print-file-name=libasan.so) $(gcc -print-file-name=libstdc++.so)"
  for c in "$classes"/quzo/*Test.class; do
    local name
    name=$(basename "$c" .class)
    echo "java.$name LD_PRELOAD='$preload'" \
      "ASAN_OPTIONS=\$ASAN_OPTIONS:handle_segv=0:allow_user_segv_handler=1" \
      "LSAN_OPTIONS=\$LSAN_OPTIONS:use_tls=0" \
      "QUZO_SOURCE_DIR=$root" \
      "java -Xcheck:jni -Djava.library.path=$build/src" \
      "-cp $build/java/quzo.jar:$classes quzo.TestRunner quzo.$name" \
      "&& ! grep -qE 'WARNING in native method|FATAL ERROR in native method|WARNING: JNI' $logs/java.$name.log" \
      >>"$list"
  done
  sanitize_env java
  echo "asan: Java tests"
  run_parallel java "$list"
}

# One benchmark file through the runner: fails on a crash, a sanitizer
# report or an answer that contradicts a declared status; a timeout passes.
bench_file() {
  local timeout=$1 runner=$2 file=$3 out rc
  rc=0
  # shellcheck disable=SC2086
  out=$(timeout "$timeout" "$runner" ${QUZO_ASAN_BENCH_ARGS:-} "$file" 2>&1) \
    || rc=$?
  echo "$out"
  [ "$rc" -eq 124 ] && { echo "(timeout)"; return 0; }
  [ "$rc" -eq 0 ] || return 1
  # The runner checks a declared status itself.
  if grep -q '^(error "Expected result' <<<"$out"; then return 1; fi
  local got want
  got=$(grep -E '^(sat|unsat|unknown)$' <<<"$out" | tr '\n' ' ')
  want=$(grep -oE '\(set-info +:status +(sat|unsat|unknown) *\)' "$file" \
    | grep -oE '(sat|unsat|unknown)' | tr '\n' ' ')
  read -ra g <<<"$got"
  read -ra w <<<"$want"
  for ((i = 0; i < ${#g[@]} && i < ${#w[@]}; ++i)); do
    if [ "${w[$i]}" != unknown ] && [ "${g[$i]}" != unknown ] \
      && [ "${g[$i]}" != "${w[$i]}" ]; then
      echo "wrong answer ${g[$i]}, declared ${w[$i]}"
      return 1
    fi
  done
}

run_bench() {
  local n=${QUZO_ASAN_BENCH:-60} timeout=${QUZO_ASAN_BENCH_TIMEOUT:-20}
  if [ -z "${QUZO_ASAN_BENCH_DIRS:-}" ]; then
    note "bench: QUZO_ASAN_BENCH_DIRS names no folder"
    return
  fi
  local all=$logs/bench.all list=$logs/bench.list
  # shellcheck disable=SC2086
  find $QUZO_ASAN_BENCH_DIRS -name '*.smt2' | sort >"$all"
  local total step
  total=$(wc -l <"$all")
  step=$(((total + n - 1) / (n > 0 ? n : 1)))
  [ "$step" -gt 0 ] || step=1
  # An even spread over the sorted files, the same on every run.
  awk -v step="$step" '(NR - 1) % step == 0' "$all" | head -n "$n" \
    | nl -ba -w1 -s' ' | while read -r i f; do
      echo "bench.$i bench_file $timeout $build/bin/quzo $f"
    done >"$list"
  export -f bench_file
  sanitize_env bench
  echo "asan: $(wc -l <"$list") benchmark files of $total, ${timeout} s each"
  run_parallel bench "$list"
}

for g in "${groups[@]}"; do
  "run_$g"
done

# The summary: failed runs, then the first lines of every report.
echo
echo "==== sanitizer summary (logs in $logs) ===="
reports=("$logs"/reports/*)
nreports=0
for r in "${reports[@]}"; do
  [ -f "$r" ] || continue
  nreports=$((nreports + 1))
  echo "report $r:"
  grep -m1 -E 'ERROR: |runtime error' "$r" | sed 's/^/  /' || true
  grep -m4 -E '^ +#[0-9]+ .* (/|\.\./)' "$r" | grep -v sanitizer | sed 's/^/  /' \
    || true
done
for f in "${failures[@]}"; do
  echo "failed: $f"
done
echo "groups: ${groups[*]}; failed runs: ${#failures[@]}; sanitizer reports: $nreports"
if [ ${#failures[@]} -gt 0 ] || [ "$nreports" -gt 0 ]; then
  exit 1
fi
