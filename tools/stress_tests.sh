#!/usr/bin/env bash
# Looks for flaky tests: runs the suites of a build's CTest list round after round on a
# few cores that stress-ng keeps busy at the same time, prints each failure with its
# suite and test names as it happens, then a summary.
#
#   tools/stress_tests.sh <build dir> <rounds> <cores> [ctest regex]
#
# <cores> is a taskset list of CPUs ("0,1"); the suites run as many at a time as it
# names, against as many busy loops. The regex (CTest's -R) narrows the suites. The
# rounds' output stays in <build dir>/stress/round-<n>.log. Exits non-zero after any
# failure.
set -uo pipefail

build="${1:?usage: stress_tests.sh <build dir> <rounds> <cores> [ctest regex]}"
rounds="${2:?rounds}"
cores="${3:?cores}"
only="${4:-}"

command -v stress-ng >/dev/null || { echo "stress-tests: stress-ng is missing (make setup)" >&2; exit 2; }
[[ -f "$build/CTestTestfile.cmake" ]] || { echo "stress-tests: no tests in $build" >&2; exit 2; }

# One suite and one busy loop per core.
jobs=$(( $(tr -cd ',' <<<"$cores" | wc -c) + 1 ))
filter=()
[[ -n "$only" ]] && filter=(-R "$only")
suites=$(ctest --test-dir "$build" -N "${filter[@]}" | sed -n 's/^Total Tests: //p')
[[ "${suites:-0}" -gt 0 ]] || { echo "stress-tests: no suite to run" >&2; exit 2; }

logs="$build/stress"
rm -rf "$logs"
mkdir -p "$logs"

taskset -c "$cores" stress-ng --cpu "$jobs" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null' EXIT

echo "stress-tests: $suites suites, $rounds rounds, on cores $cores with $jobs busy loops"
started=$SECONDS
failures="$logs/failures.txt"
: >"$failures"
for round in $(seq 1 "$rounds"); do
    log="$logs/round-$round.log"
    roundStart=$SECONDS
    QT_QPA_PLATFORM=offscreen taskset -c "$cores" \
        ctest --test-dir "$build" -j "$jobs" --output-on-failure "${filter[@]}" >"$log" 2>&1
    # A failed suite's line ("Test #12: name ...***Failed"), then its output, where
    # GoogleTest names each failed test with its time.
    awk -v round="$round" '
        /Test +#[0-9]+: / && /\*\*\*|Not Run/ {
            suite = $0; sub(/.*Test +#[0-9]+: /, "", suite); sub(/ .*/, "", suite)
            status = $0; sub(/.*\*\*\*/, "", status); sub(/ .*/, "", status)
            if (status == "") status = "Not Run"
            printf "round %s  %s  (suite %s)\n", round, suite, status
            next
        }
        suite != "" && /^\[  FAILED  \] [^ ]+ \([0-9]+ ms\)$/ {
            test = $4
            printf "round %s  %s  %s\n", round, suite, test
        }' "$log" | tee -a "$failures"
    echo "round $round of $rounds: $(grep -c "^round $round " "$failures" || true) failure lines," \
        "$((SECONDS - roundStart)) s"
done

echo
echo "stress-tests: $rounds rounds of $suites suites in $((SECONDS - started)) s on cores $cores"
if [[ ! -s "$failures" ]]; then
    echo "no failure"
    exit 0
fi
echo "failures (count, suite, test):"
sed 's/^round [0-9]* *//' "$failures" | sort | uniq -c | sort -rn
echo "the rounds' output: $logs/round-<n>.log"
exit 1
