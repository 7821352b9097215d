#!/bin/sh
# Builds for another target and runs its tests there: the programs of arm64
# and armhf under qemu-user, those of i386 on this x86-64 machine itself,
# and a build with clang and libc++. Installs what the target needs first
# (its cross compiler, qemu-user, its C and C++ runtime through
# `dpkg --add-architecture`), and GoogleTest built from /usr/src/googletest
# with the target's compiler.
# Usage: sh tests/cross/run-cross.sh TARGET [BUILD]
#   TARGET: arm64, armhf, i386 or clang-libc++; BUILD: build/TARGET
# JOBS (default: the number of processors) and CMAKE_ARGS as for make test.
set -eu
cd "$(dirname "$0")/../.."
target=${1:?"usage: $0 arm64|armhf|i386|clang-libc++ [build directory]"}
build=${2:-build/$target}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain=$PWD/cmake/$target.cmake
[ -f "$toolchain" ] || { echo "$0: no toolchain for $target (cmake/$target.cmake)" >&2; exit 2; }

case $target in
  arm64) arch=arm64 packages="g++-aarch64-linux-gnu qemu-user" ;;
  armhf) arch=armhf packages="g++-arm-linux-gnueabihf qemu-user" ;;
  i386) arch=i386 packages="g++-i686-linux-gnu" ;;
  clang-libc++) arch="" packages="clang-16 libc++-16-dev libc++abi-16-dev" ;;
  *) echo "$0: unknown target $target" >&2; exit 2 ;;
esac
# The target's own runtime, for dpkg-shlibdeps to find the package's
# dependencies (and for i386 to run at all), and the libraries the build
# links beside it.
[ -n "$arch" ] && packages="$packages libc6:$arch libstdc++6:$arch libsodium-dev:$arch"

missing=""
for p in $packages googletest; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  if [ -n "$arch" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    $SUDO dpkg --add-architecture "$arch"
  fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# GoogleTest for the target, built once per build directory.
gtest=$PWD/$build/googletest
if [ ! -f "$gtest/installed/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$gtest/installed" >/dev/null
  cmake --build "$gtest/build" -j "$jobs" >/dev/null
  cmake --install "$gtest/build" >/dev/null
fi

# shellcheck disable=SC2086  # CMAKE_ARGS holds several settings
cmake -S . -B "$build" --toolchain "$toolchain" -DZARVO_TESTS=ON \
  -DGTest_DIR="$gtest/installed/lib/cmake/GTest" ${CMAKE_ARGS:-}
cmake --build "$build" -j "$jobs"
# The benchmark's figures are judged on native builds only (under qemu it
# measures qemu); the pictures, the layering, the guides and the set-up
# script's demo are the same on every target.
cd "$build" && ctest --output-on-failure -j "$jobs" -E '^(bench\.|screenshots\.|layering\.|guides\.|install\.test_demo$)'
