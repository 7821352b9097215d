# clang with LLVM's C++ library, the one of FreeBSD, OpenBSD and macOS
# (clang-16 and libc++-16-dev on Debian 12), on this machine.
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -stdlib=libc++)
