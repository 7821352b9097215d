# 32-bit ARM with hardware floating point: Raspberry Pi OS 32-bit, Debian
# armhf (g++-arm-linux-gnueabihf), whose defaults are 32-bit off_t and time_t.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(ZARVO_TARGET_TRIPLE arm-linux-gnueabihf)
set(ZARVO_DEBIAN_ARCHITECTURE armhf)
set(ZARVO_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
