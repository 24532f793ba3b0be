# SPDX-License-Identifier: MIT
# 64-bit RISC-V (Debian's riscv64) with Debian's g++-riscv64-linux-gnu, run under qemu-user.
# Plain char is unsigned.
set(KELVANE_CORE_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L /usr/riscv64-linux-gnu)
