# 64-bit ARM: Raspberry Pi OS 64-bit, Debian arm64 (g++-aarch64-linux-gnu).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZARVO_TARGET_TRIPLE aarch64-linux-gnu)
set(ZARVO_DEBIAN_ARCHITECTURE arm64)
set(ZARVO_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
