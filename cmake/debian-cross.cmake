# What the cross toolchains share: Debian's cross compiler for
# ZARVO_TARGET_TRIPLE, the target's libraries and packages looked for only
# under its root, and the tests run through ZARVO_EMULATOR (qemu-user with
# the target's root) where the machine cannot run the target's programs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${ZARVO_TARGET_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${ZARVO_TARGET_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(ZARVO_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARVO_EMULATOR} -L /usr/${ZARVO_TARGET_TRIPLE})
endif()
