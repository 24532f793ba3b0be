# SPDX-License-Identifier: MIT
# Runs a program and checks its exit status and its output together, which a plain ctest test
# cannot: with a regular expression set, ctest ignores the exit status.
#   cmake -DSTATUS=<exit status> -DREGEX=<regular expression>
#         -DCOMMAND_LENGTH=<n> -DCOMMAND_0=<program> ... -DCOMMAND_<n-1>=<argument>
#         -P run_and_expect.cmake
# The command is given one -D per word, as cmake would take words such as -L on its own
# command line for itself; so every word reaches the program unchanged, empty ones too.
# REGEX is matched against standard output and standard error joined, in that order.
cmake_minimum_required(VERSION 3.22...4.3)

if(NOT COMMAND_LENGTH GREATER 0)
    message(FATAL_ERROR "no command given")
endif()
set(command_code "")
math(EXPR last "${COMMAND_LENGTH} - 1")
foreach(index RANGE ${last})
    # A bracket argument keeps the word as it is: no list splitting, no escapes.
    string(APPEND command_code " [==[${COMMAND_${index}}]==]")
endforeach()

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
