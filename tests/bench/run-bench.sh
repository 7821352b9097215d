#!/bin/sh
# Benchmark of the door on a remote call over a pseudo-terminal: idle CPU and
# wake-ups at a prompt, time to the first byte, key-to-echo time, peak memory.
# Usage: sh tests/bench/run-bench.sh [build directory]
set -e
here=$(dirname "$0")
build=${1:-build}
if ! out=$(cmake --build "$build" --target zarvo30 2>&1); then
  echo "$out"
  exit 1
fi
ZARVO_BUILD=$(cd "$build" && pwd) exec python3 "$here/door_bench.py"
