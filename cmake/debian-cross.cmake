# What the cross toolchains share: Debian's cross compiler for
# ZARVO_TARGET_TRIPLE, the target's libraries looked for only where they lie
# (the compiler's root, and the multiarch directories of what dpkg installed
# for the target: libsodium-dev:arm64 ...), and the tests run through
# ZARVO_EMULATOR (qemu-user) where the machine cannot run the target's
# programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZARVO_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZARVO_TARGET_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${ZARVO_TARGET_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the target's .pc files, not the machine's, in its
# multiarch directory (named as the triple but for i386).
if(NOT ZARVO_MULTIARCH)
  set(ZARVO_MULTIARCH ${ZARVO_TARGET_TRIPLE})
endif()
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${ZARVO_MULTIARCH}/pkgconfig:/usr/share/pkgconfig)
if(ZARVO_EMULATOR)
  # The programs run on the target's runtime as dpkg installs it (libc6:arm64
  # ...), which ld.so.cache lists: the cross compiler's copy in
  # /usr/TRIPLE may be of another release, and its ld.so with the other's
  # libc hangs.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARVO_EMULATOR} -L /)
endif()
