# SPDX-License-Identifier: MIT
# Runs a program and checks its exit status and its output together, which a plain ctest test
# cannot: with a regular expression set, ctest ignores the exit status.
#   cmake -DSTATUS=<exit status> -DREGEX=<regular expression> -P run_and_expect.cmake
#         -- [EMULATOR...] PROGRAM [ARGUMENT...]
# REGEX is matched against standard output and standard error joined, in that order. Every
# argument after "--" reaches the program unchanged, empty ones and ones holding ';' too.
cmake_minimum_required(VERSION 3.25)

set(command_code "")
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
    if(after_dashes)
        # A bracket argument keeps the text as it is: no list splitting, no escapes.
        string(APPEND command_code " [==[${CMAKE_ARGV${index}}]==]")
    elseif(CMAKE_ARGV${index} STREQUAL "--")
        set(after_dashes TRUE)
    endif()
endforeach()
if(command_code STREQUAL "")
    message(FATAL_ERROR "no program given after --")
endif()

cmake_language(EVAL CODE "
    execute_process(COMMAND ${command_code}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)")
set(everything "${output}${errors}")

set(failures "")
if(NOT status STREQUAL "${STATUS}")
    string(APPEND failures "exit status ${status}, expected ${STATUS}\n")
endif()
if(NOT everything MATCHES "${REGEX}")
    string(APPEND failures "output does not match: ${REGEX}\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}--- output\n${output}--- error output\n${errors}---")
endif()
