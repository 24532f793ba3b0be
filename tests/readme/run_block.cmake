# SPDX-License-Identifier: MIT
# Runs a documentation example: it must exit with 0 and, when EXPECTED names a file, print
# exactly what that file holds (CRLF read as LF, for programs run under Wine).
#   cmake "-DPROGRAM=<program and emulator, a list>" [-DEXPECTED=<file>] -P run_block.cmake
cmake_minimum_required(VERSION 3.22...4.3)
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
string(REPLACE "\r\n" "\n" output "${output}")
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}\n--- output\n${output}--- error output\n${errors}")
endif()
if(DEFINED EXPECTED)
    file(READ ${EXPECTED} expected)
    if(NOT output STREQUAL expected)
        message(FATAL_ERROR "the output is not the one the page shows\n--- page\n${expected}"
            "--- program\n${output}---")
    endif()
endif()
