# 32-bit PC: Debian i386 (g++-i686-linux-gnu). An x86-64 machine runs its
# programs itself, with the target's runtime installed (libc6:i386).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZARVO_TARGET_TRIPLE i686-linux-gnu)
set(ZARVO_MULTIARCH i386-linux-gnu)
set(ZARVO_DEBIAN_ARCHITECTURE i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
