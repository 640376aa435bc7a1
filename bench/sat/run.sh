#!/usr/bin/env bash
# Times the SAT core (sat_dimacs) beside Debian's minisat and cadical on a
# fixed instance set, and prints the time ratio core/minisat per instance:
# once with the core's own learned-clause limits ("quzo") and once with
# those of a pure SAT solver ("pure", sat_dimacs -pure).
#   bench/sat/run.sh [SAT_DIMACS] [TIMEOUT_SECONDS]
# SAT_DIMACS defaults to build-rel/bench/sat_dimacs (configure a Release
# build there: cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release).
# Needs python3; minisat and cadical come from `apt-get install minisat
# cadical` and are skipped when missing. Answers must agree.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
core=${1:-$root/build-rel/bench/sat_dimacs}
limit=${2:-120}
inst=${SAT_BENCH_DIR:-/tmp/quzo-sat-bench}
[ -x "$core" ] || { echo "no sat_dimacs at $core" >&2; exit 1; }
python3 "$here/generate.py" "$inst"

# Runs one solver; prints "seconds answer" (answer: SAT, UNSAT or TIMEOUT).
run() {
  local start end status answer
  start=$(date +%s.%N)
  timeout "$limit" "$@" >/dev/null 2>&1
  status=$?
  end=$(date +%s.%N)
  case $status in
    10) answer=SAT ;;
    20) answer=UNSAT ;;
    124) answer=TIMEOUT ;;
    *) answer="ERROR($status)" ;;
  esac
  printf "%.3f %s" "$(echo "$end - $start" | bc)" "$answer"
}

have_minisat=$(command -v minisat || true)
have_cadical=$(command -v cadical || true)
printf "%-15s %14s %14s %14s %14s %6s %6s\n" instance quzo pure minisat \
  cadical ratio pure
total_core=0; total_pure=0; total_minisat=0
for f in "$inst"/*.cnf; do
  name=$(basename "$f" .cnf)
  read -r tc ac <<<"$(run "$core" "$f")"
  read -r tp ap <<<"$(run "$core" "$f" -pure)"
  tm=-; am=-; tk=-; ak=-; ratio=-; ratiop=-
  if [ -n "$have_minisat" ]; then
    read -r tm am <<<"$(run minisat -verb=0 "$f")"
    ratio=$(echo "scale=2; $tc / $tm" | bc)
    ratiop=$(echo "scale=2; $tp / $tm" | bc)
    total_core=$(echo "$total_core + $tc" | bc)
    total_pure=$(echo "$total_pure + $tp" | bc)
    total_minisat=$(echo "$total_minisat + $tm" | bc)
    if [ "$ac" != "$am" ] && [ "$ac" != TIMEOUT ] && [ "$am" != TIMEOUT ]; then
      echo "answers differ on $name: quzo $ac, minisat $am" >&2
    fi
  fi
  if [ -n "$have_cadical" ]; then
    read -r tk ak <<<"$(run cadical -q "$f")"
  fi
  printf "%-15s %8s %5s %8s %5s %8s %5s %8s %5s %6s %6s\n" "$name" "$tc" \
    "$ac" "$tp" "$ap" "$tm" "$am" "$tk" "$ak" "$ratio" "$ratiop"
done
if [ -n "$have_minisat" ]; then
  printf "total: quzo %.2fs, pure %.2fs, minisat %.2fs, ratios %s %s\n" \
    "$total_core" "$total_pure" "$total_minisat" \
    "$(echo "scale=2; $total_core / $total_minisat" | bc)" \
    "$(echo "scale=2; $total_pure / $total_minisat" | bc)"
fi
