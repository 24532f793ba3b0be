# SPDX-License-Identifier: MIT
# Shared part of the toolchain files for Debian's cross compilers (g++-<triplet>, sysroot
# /usr/<triplet>). The including file sets KELVANE_CORE_TRIPLET and CMAKE_SYSTEM_PROCESSOR,
# then CMAKE_CROSSCOMPILING_EMULATOR.
#
# Boost is header-only and the same for every architecture, but its headers sit in the host's
# /usr/include beside the host's C library headers, which must not shadow the target's: point
# Boost_INCLUDE_DIR at a directory that holds only boost/ (a symlink to /usr/include/boost),
# or add a directory holding include/boost with -DCMAKE_FIND_ROOT_PATH=<dir>.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${KELVANE_CORE_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KELVANE_CORE_TRIPLET}-g++)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KELVANE_CORE_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
