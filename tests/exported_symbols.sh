#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the shared library exports exactly its interface, the names listed in
# exported_symbols.txt, and nothing else:
#   exported_symbols.sh elf LIBRARY EXPECTED   dynamic symbols (NM), each under its version node
#   exported_symbols.sh dll LIBRARY EXPECTED   the DLL's export table (OBJDUMP)
# A line "# node NAME" in EXPECTED puts the names after it under the node NAME; those before
# the first such line are under KELVANE_CORE_1.
# Names are compared demangled, with the standard library's inline namespace dropped
# (std::__cxx11 in libstdc++, std::__1 in libc++) and its string written std::string, so the
# list holds for either library. The interface's only unsigned parameters are sizes, written
# std::size_t: unsigned long on 64-bit Unix, unsigned long long on 64-bit Windows, unsigned
# int on 32-bit targets. libstdc++'s ABI tag on a function that returns std::string
# ([abi:cxx11]) is dropped too.
set -euo pipefail
format=$1
library=$2
expected=$3

normalised() {
    c++filt | sed -E 's/std::__(cxx11|1)::/std::/g; s/\[abi:cxx11\]//g' |
        sed 's/std::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' |
        sed -E 's/unsigned (long long|long|int)([,)])/std::size_t\2/g' |
        LC_ALL=C sort -u
}

# ELF: each version node is listed as a symbol too (GNU nm as KELVANE_CORE_1, llvm-nm with
# its own version attached), and is left out; every other symbol must carry a node, which is
# compared as part of its name.
node_pattern='KELVANE_CORE_1(\.[0-9]+)?'
elf_exports() {
    local symbols unversioned
    symbols=$("${NM:-nm}" -D --defined-only "$library" |
        awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
        grep -v -E "^${node_pattern}(@@${node_pattern})?\$")
    unversioned=$(printf '%s\n' "$symbols" | grep -v -E "@@${node_pattern}\$" || true)
    if [ -n "$unversioned" ]; then
        echo "exported without a KELVANE_CORE_1 version node:" >&2
        printf '%s\n' "$unversioned" >&2
        return 1
    fi
    printf '%s\n' "$symbols"
}

# The expected names, with their nodes for ELF.
expected_names() {
    awk -v with_node="$1" '
        /^# node / { node = $3; next }
        /^#/ { next }
        { print with_node ? $0 "@@" (node == "" ? "KELVANE_CORE_1" : node) : $0 }
    ' "$expected" | normalised
}

dll_exports() {
    "${OBJDUMP:-objdump}" -p "$library" |
        sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p'
}

case "$format" in
    elf) raw=$(elf_exports); with_node=1 ;;
    dll) raw=$(dll_exports); with_node=0 ;;
    *) echo "usage: $0 elf|dll LIBRARY EXPECTED" >&2; exit 2 ;;
esac
actual=$(printf '%s\n' "$raw" | normalised)
if ! diff -u <(expected_names "$with_node") <(printf '%s\n' "$actual"); then
    echo "the exported symbols of $library differ from $expected (- expected, + exported)"
    exit 1
fi
echo "exported symbols match: $(printf '%s\n' "$actual" | wc -l)"
