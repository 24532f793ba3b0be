#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the DLL exports exactly its interface: the names listed in exported_symbols.txt
# and nothing else, read from its export table ("[Ordinal/Name Pointer] Table" of objdump -p).
# Both sides are compared without the standard library's inline namespace (std::__cxx11 for
# libstdc++, std::__1 for libc++) and with its string written std::string, as in the list.
set -euo pipefail
library=$1
expected=$2
objdump_tool=${OBJDUMP:-objdump}

plain_std_names() {
    sed -E -e 's/std::__(cxx11|1)::/std::/g' \
        -e 's/std::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g'
}

actual=$("$objdump_tool" -p "$library" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' |
    c++filt | plain_std_names | LC_ALL=C sort -u)
if ! diff -u <(grep -v '^#' "$expected" | plain_std_names | LC_ALL=C sort -u) \
             <(printf '%s\n' "$actual"); then
    echo "the DLL's exports differ from $expected (- expected, + exported)"
    exit 1
fi
echo "exported symbols match: $(printf '%s\n' "$actual" | wc -l)"
