#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the shared library exports exactly its interface: the names listed in
# exported_symbols.txt, each under the KELVANE_CORE_1 version node, and nothing else.
# The version node itself is listed as a symbol too (GNU nm as KELVANE_CORE_1, llvm-nm with
# its own version attached), and is left out. The standard library's inline namespace
# (std::__cxx11 in libstdc++, std::__1 in libc++) is dropped and its string written
# std::string, so the list holds for either library.
set -euo pipefail
library=$1
expected=$2
nm_tool=${NM:-nm}

actual=$("$nm_tool" -D --defined-only "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' \
    | grep -v -E '^KELVANE_CORE_1(@@KELVANE_CORE_1)?$' | c++filt \
    | sed -E 's/std::__(cxx11|1)::/std::/g' \
    | sed 's/std::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' \
    | LC_ALL=C sort -u)
unversioned=$(printf '%s\n' "$actual" | grep -v '@@KELVANE_CORE_1$' || true)
if [ -n "$unversioned" ]; then
    echo "exported without the KELVANE_CORE_1 version node:"
    printf '%s\n' "$unversioned"
    exit 1
fi
if ! diff -u <(grep -v '^#' "$expected" | LC_ALL=C sort -u) \
             <(printf '%s\n' "$actual" | sed 's/@@KELVANE_CORE_1$//'); then
    echo "the exported symbols differ from $expected (- expected, + exported)"
    exit 1
fi
echo "exported symbols match: $(printf '%s\n' "$actual" | wc -l)"
