#!/bin/sh
# Sets this checkout up on Debian and runs it:
#   ./setup.sh demo [make arguments]   build the two programs and play the demo
#   ./setup.sh test [make arguments]   the same with the tests, and run every one
# What is missing is installed with apt-get (as root, or else through sudo),
# then `make demo` or `make test` runs. `make` itself calls
#   sh setup.sh --check build|test
# which only says what is missing, so these lists are the one place that
# names what the build and the tests need.
set -eu
cd "$(dirname "$0")"

# One need a line: what it is, a shell test that it is here, and the Debian
# package that brings it (no | within a test).
BUILD_NEEDS='
a C++ compiler|command -v "${CXX:-c++}"|g++
make|command -v make|make
cmake|command -v cmake|cmake
libsodium|has_header sodium.h|libsodium-dev
'
TEST_NEEDS="$BUILD_NEEDS"'
GoogleTest|has_header gtest/gtest.h|libgtest-dev
Python 3|command -v python3|python3
tmux|command -v tmux|tmux
clang++|command -v clang++|clang
the fuzzer runtime of clang|has_fuzzer_runtime|clang_runtime
strace|command -v strace|strace
dpkg-shlibdeps|command -v dpkg-shlibdeps|dpkg-dev
lintian|command -v lintian|lintian
mandoc|command -v mandoc|mandoc
groff|command -v groff|groff-base
ansilove|command -v ansilove|ansilove
binkd|has_daemon binkd|binkd
Node.js|command -v node|nodejs
npm|command -v npm|npm
'

has_header() {
  printf '#include <%s>\n' "$1" | "${CXX:-c++}" -x c++ -E -o /dev/null - 2>/dev/null
}

# Daemons lie in sbin, which a user's PATH may lack.
has_daemon() {
  command -v "$1" || test -x "/usr/sbin/$1"
}

has_fuzzer_runtime() {
  printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer -x c++ -o /dev/null - 2>/dev/null
}

# Debian names clang's runtime libraries by its version.
clang_runtime() {
  version=$(clang++ --version 2>/dev/null | sed -n 's/.*clang version \([0-9]*\).*/\1/p')
  [ -n "$version" ] || version=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9]*\)$/\1/p')
  echo "libclang-rt-${version:-14}-dev"
}

# Sets $missing (what, one a line) and $packages (their Debian packages).
find_missing() {
  missing=""
  packages=""
  needs=$1
  while IFS='|' read -r what test package; do
    [ -n "$what" ] || continue
    eval "$test" >/dev/null 2>&1 && continue
    missing="$missing  $what
"
    [ "$package" = clang_runtime ] && package=$(clang_runtime)
    packages="$packages $package"
  done <<EOF
$needs
EOF
}

usage() {
  echo "usage: ./setup.sh demo|test [make arguments]" >&2
  exit 2
}

if [ "${1:-}" = --check ]; then
  case ${2:-} in
    build) find_missing "$BUILD_NEEDS"; how=demo ;;
    test) find_missing "$TEST_NEEDS"; how=test ;;
    *) usage ;;
  esac
  [ -z "$missing" ] && exit 0
  printf 'Missing for this build:\n%s' "$missing" >&2
  printf 'On Debian, ./setup.sh %s installs them (apt-get install%s).\n' "$how" "$packages" >&2
  exit 1
fi

target=${1:-}
case $target in
  demo) find_missing "$BUILD_NEEDS" ;;
  test) find_missing "$TEST_NEEDS" ;;
  *) usage ;;
esac
shift
if [ -n "$missing" ]; then
  if ! command -v apt-get >/dev/null; then
    printf 'setup.sh: missing:\n%sand no apt-get to install them with: install them, then run make %s\n' \
      "$missing" "$target" >&2
    exit 1
  fi
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "setup.sh: run me as root, or install sudo, to install:$packages" >&2; exit 1; }
    sudo=sudo
  fi
  echo "setup.sh: installing with apt-get:$packages"
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages
fi
exec make "$target" "$@"
