#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the library into WORK_DIR/prefix with an absolute, multiarch libdir, as a Debian
# packager would set it, and builds the consumer through the installed pkg-config file:
#   absolute_libdir.sh SOURCE_DIR WORK_DIR [EMULATOR...]
# The parent build's compiler, flags and Boost_INCLUDE_DIR come from the environment, as
# CMAKE_TOOLCHAIN_FILE does for cmake itself.
set -euo pipefail
source_dir=$1
work=$2
shift 2
prefix=$work/prefix
libdir=$prefix/lib/$("${CXX:-c++}" -dumpmachine)
rm -rf "$work"
cmake -S "$source_dir" -B "$work/build" -DKELVANE_CORE_BUILD_TESTS=OFF \
    -DKELVANE_CORE_BUILD_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR="$libdir" -DCMAKE_CXX_COMPILER="${CXX:-c++}" \
    -DCMAKE_CXX_FLAGS="${CXXFLAGS:-}" -DCMAKE_SHARED_LINKER_FLAGS="${LDFLAGS:-}" \
    -DBUILD_SHARED_LIBS="${BUILD_SHARED_LIBS:-ON}" \
    ${Boost_INCLUDE_DIR:+"-DBoost_INCLUDE_DIR=$Boost_INCLUDE_DIR"} >/dev/null
cmake --build "$work/build" >/dev/null
cmake --install "$work/build" >/dev/null
grep -q "^libdir=$libdir\$" "$libdir/pkgconfig/kelvane-core.pc"
exec bash "$(dirname "$0")/pkg_config.sh" "$libdir/pkgconfig" "$work/consumer" "$@"
