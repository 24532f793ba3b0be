#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Meson consumer against the library installed in PREFIX and runs it:
#   run.sh pkg-config|cmake PREFIX LIBDIR WORK_DIR
# CXX, CXXFLAGS and LDFLAGS (the parent build's compiler and flags) are used when set, and
# CMAKE the cmake that Meson's cmake method runs.
set -euo pipefail
method=$1
prefix=$2
libdir=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cat >"$work/native.ini" <<INI
[binaries]
cmake = '${CMAKE:-cmake}'
INI
meson setup "$work/build" "$here" --native-file "$work/native.ini" --wrap-mode=nofallback \
    --buildtype=plain -Dmethod="$method" -Dpkg_config_path="$prefix/$libdir/pkgconfig" \
    -Dcmake_prefix_path="$prefix" >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; exit 1; }
grep -E '^(Run-time dependency|Found CMake|Dependency)' "$work/setup.log" || true
meson compile -C "$work/build" >"$work/compile.log" 2>&1 || { cat "$work/compile.log"; exit 1; }
# Meson gives the program a run path to the library found through pkg-config, but not to one
# found through CMake: there it needs LD_LIBRARY_PATH, as any program does that links a library
# outside the system directories without a run path.
LD_LIBRARY_PATH=$prefix/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH} "$work/build/consumer"
