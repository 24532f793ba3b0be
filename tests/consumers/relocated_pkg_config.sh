#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Moves an installed tree elsewhere and builds the consumer through its .pc file with
# `pkg-config --define-prefix`, which takes the prefix from the file's place:
#   relocated_pkg_config.sh PREFIX LIBDIR WORK_DIR [EMULATOR...]
# LIBDIR is the install's libdir relative to PREFIX, one directory deep (lib or lib64), as
# --define-prefix expects of PREFIX/LIBDIR/pkgconfig.
set -euo pipefail
prefix=$1
libdir=$2
work=$3
shift 3
moved=$work/moved
rm -rf "$work"
mkdir -p "$work"
cp -a "$prefix" "$moved"
export PKG_CONFIG="pkg-config --define-prefix"
cflags=$(PKG_CONFIG_PATH=$moved/$libdir/pkgconfig $PKG_CONFIG --cflags kelvane-core)
case " $cflags " in
*" -I$moved/include "*) ;;
*) echo "pkg-config --define-prefix gives '$cflags', not -I$moved/include" >&2; exit 1 ;;
esac
exec bash "$(dirname "$0")/pkg_config.sh" "$moved/$libdir/pkgconfig" "$work/consumer" "$@"
