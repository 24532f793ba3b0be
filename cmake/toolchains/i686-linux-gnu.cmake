# SPDX-License-Identifier: MIT
# 32-bit x86 with Debian's g++-i686-linux-gnu. The programs run natively through the
# sysroot's own loader, which also honours their build-tree RUNPATH.
set(KELVANE_CORE_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/i686-linux-gnu/lib/ld-linux.so.2 --library-path /usr/i686-linux-gnu/lib)
