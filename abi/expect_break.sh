#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Passes when abidiff reports the library as changed against the baseline (exit bit 4, a
# change to review, or 8, incompatible), and fails when it reports nothing or itself fails.
#   expect_break.sh ABIDIFF BASELINE LIBRARY
set -u
"$1" --no-added-syms "$2" "$3"
status=$?
if (( status & 3 )); then
    echo "abidiff failed to run (exit $status)"
    exit 1
fi
if (( status & 12 )); then
    echo "abidiff caught the break (exit $status), as it must"
    exit 0
fi
echo "abidiff reported no change for a library that breaks the ABI"
exit 1
