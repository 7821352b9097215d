#!/bin/sh
# Lays out the sample installation of the door afresh in <build>/demo and
# plays it in local test mode on this terminal. The programs are already built.
set -eu

BUILD=${1:-build}
# Local test mode plays on the console: without a terminal it would wait
# unseen.
if [ ! -t 0 ] || [ ! -t 1 ]; then
  echo "make demo: the demo plays on a terminal; the programs are built in $BUILD" >&2
  exit 1
fi
BUILD=$(cd "$BUILD" && pwd)
DEMO="$BUILD/demo"
rm -rf "$DEMO"
sh "$(dirname "$0")/lay-out-sample.sh" "$DEMO"
cd "$DEMO"
exec "$BUILD/zarvo30" LOCAL
