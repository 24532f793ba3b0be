#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the shared library exports exactly its interface, the names listed in
# exported_symbols.txt, and nothing else:
#   exported_symbols.sh elf LIBRARY EXPECTED   dynamic symbols (NM), each under KELVANE_CORE_1
#   exported_symbols.sh dll LIBRARY EXPECTED   the DLL's export table (OBJDUMP)
# Names are compared demangled, with the standard library's inline namespace dropped
# (std::__cxx11 in libstdc++, std::__1 in libc++) and its string written std::string, so the
# list holds for either library.
set -euo pipefail
format=$1
library=$2
expected=$3

normalised() {
    c++filt | sed -E 's/std::__(cxx11|1)::/std::/g' |
        sed 's/std::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' |
        LC_ALL=C sort -u
}

# ELF: the version node itself is listed as a symbol too (GNU nm as KELVANE_CORE_1, llvm-nm
# with its own version attached), and is left out; every other symbol must carry it.
elf_exports() {
    local symbols unversioned
    symbols=$("${NM:-nm}" -D --defined-only "$library" |
        awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' |
        grep -v -E '^KELVANE_CORE_1(@@KELVANE_CORE_1)?$')
    unversioned=$(printf '%s\n' "$symbols" | grep -v '@@KELVANE_CORE_1$' || true)
    if [ -n "$unversioned" ]; then
        echo "exported without the KELVANE_CORE_1 version node:" >&2
        printf '%s\n' "$unversioned" >&2
        return 1
    fi
    printf '%s\n' "$symbols" | sed 's/@@KELVANE_CORE_1$//'
}

dll_exports() {
    "${OBJDUMP:-objdump}" -p "$library" |
        sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p'
}

case "$format" in
    elf) raw=$(elf_exports) ;;
    dll) raw=$(dll_exports) ;;
    *) echo "usage: $0 elf|dll LIBRARY EXPECTED" >&2; exit 2 ;;
esac
actual=$(printf '%s\n' "$raw" | normalised)
if ! diff -u <(grep -v '^#' "$expected" | LC_ALL=C sort -u) <(printf '%s\n' "$actual"); then
    echo "the exported symbols of $library differ from $expected (- expected, + exported)"
    exit 1
fi
echo "exported symbols match: $(printf '%s\n' "$actual" | wc -l)"
