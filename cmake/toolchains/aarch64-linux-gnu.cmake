# SPDX-License-Identifier: MIT
# 64-bit ARM (Debian's arm64) with Debian's g++-aarch64-linux-gnu, run under qemu-user.
# Plain char is unsigned.
set(KELVANE_CORE_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
