#!/bin/sh
# Lays out the sample installation of the door afresh in <build>/demo and
# plays it in local test mode on this terminal. The programs are already built.
set -eu

BUILD=${1:-build}
BUILD=$(cd "$BUILD" && pwd)
DEMO="$BUILD/demo"
rm -rf "$DEMO"
sh "$(dirname "$0")/lay-out-sample.sh" "$DEMO"
cd "$DEMO"
exec "$BUILD/zarvo30" LOCAL
