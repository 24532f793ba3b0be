# SPDX-License-Identifier: MIT
# Little-endian 64-bit POWER (Debian's ppc64el) with Debian's g++-powerpc64le-linux-gnu, run
# under qemu-user. Plain char is unsigned.
set(KELVANE_CORE_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc64le -L /usr/powerpc64le-linux-gnu)
