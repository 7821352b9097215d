#!/bin/sh
# Benchmark of the door on remote calls (a socket on a descriptor and a
# pseudo-terminal, with a local screen and headless, and many idle nodes):
# wake-ups and CPU while waiting, system calls per screen and per key,
# start-up and echo times, memory.
# Usage: sh tests/bench/run-bench.sh [build directory] [--short]
# It runs the programs as they were built (`make bench` builds them first).
set -e
here=$(dirname "$0")
build=${1:-build}
[ $# -gt 0 ] && shift
ZARVO_BUILD=$(cd "$build" && pwd) exec python3 "$here/door_bench.py" "$@"
