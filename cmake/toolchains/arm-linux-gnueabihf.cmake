# SPDX-License-Identifier: MIT
# 32-bit ARM with hardware floating point (Debian's armhf) with Debian's
# g++-arm-linux-gnueabihf, run under qemu-user. Plain char is unsigned.
set(KELVANE_CORE_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
