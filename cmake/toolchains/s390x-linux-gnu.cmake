# SPDX-License-Identifier: MIT
# Big-endian 64-bit s390x with Debian's g++-s390x-linux-gnu, run under qemu-user.
set(KELVANE_CORE_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
