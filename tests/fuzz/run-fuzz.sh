#!/bin/sh
# Runs every fuzz target of a fuzz build for SECONDS each, JOBS at a time,
# from its seeds (tests/fuzz/seeds/TARGET) and the corpus it has grown so far
# (BUILD/corpus/TARGET). A failing input is kept in BUILD/artifacts/; run the
# target on that file to see the failure again.
# Usage: run-fuzz.sh BUILD SECONDS [JOBS]
set -eu
here=$(dirname "$0")
if [ "$1" = --one ]; then
  build=$2 seconds=$3 target=$4
  mkdir -p "$build/corpus/$target" "$build/artifacts" "$build/logs"
  log="$build/logs/$target.log"
  # An input that takes ten seconds is a hang, which counts as a failure.
  if "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" "$here/seeds/$target" \
       >"$log" 2>&1; then
    echo "fuzz $target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") inputs in $seconds s, no failure"
  else
    tail -40 "$log"
    echo "fuzz $target: FAILED (log $log, input in $build/artifacts/)"
    exit 1
  fi
  exit 0
fi
build=$1 seconds=$2 jobs=${3:-2}
for fuzzer in "$build"/*_fuzzer; do basename "$fuzzer" _fuzzer; done |
  xargs -n 1 -P "$jobs" sh "$0" --one "$build" "$seconds"
