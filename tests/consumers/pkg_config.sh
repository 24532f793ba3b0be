#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the consumer program with nothing but pkg-config and the compiler, and runs it
# (through EMULATOR when given, for a cross build):
#   pkg_config.sh PKG_CONFIG_DIR OUTPUT_DIR [EMULATOR...]
# CXX, CXXFLAGS and LDFLAGS (the parent build's compiler and flags) are used when set, and
# EXECUTABLE_SUFFIX names the program as the target expects (.exe on Windows); PKG_CONFIG
# is the pkg-config command, with options if need be.
set -euo pipefail
export PKG_CONFIG_PATH=$1
output=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
program=$output/consumer${EXECUTABLE_SUFFIX:-}
mkdir -p "$output"
read -r -a pkg_config <<<"${PKG_CONFIG:-pkg-config}"
cflags=$("${pkg_config[@]}" --cflags kelvane-core)
libs=$("${pkg_config[@]}" --libs kelvane-core)
libdir=$("${pkg_config[@]}" --variable=libdir kelvane-core)
echo "pkg-config: cflags '$cflags' libs '$libs'"
# A library outside the system directories is found at run time through a run path (or
# LD_LIBRARY_PATH). Windows has no run path: the caller puts the DLL's directory on the PATH (WINEPATH under Wine).
case $("${CXX:-c++}" -dumpmachine) in
*mingw* | *windows*) run_path=() ;;
*) run_path=("-Wl,-rpath,$libdir") ;;
esac
# shellcheck disable=SC2086 # the flags are lists of words
${CXX:-c++} ${CXXFLAGS:-} "$here/app/main.cpp" $cflags $libs ${LDFLAGS:-} "${run_path[@]}" -o "$program"
"$@" "$program"
