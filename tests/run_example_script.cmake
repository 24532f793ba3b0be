# SPDX-License-Identifier: MIT
# Runs a copy of scripts/run-example in a scratch tree, with stand-ins for scripts/install-deps
# and for cmake on the PATH, and checks its exit status and output (run_and_expect.cmake). The
# stand-in cmake builds nothing: it puts the example program of this build where the script
# runs it, or fails at the step named by FAIL, so no test builds the library again or touches
# the source tree.
#   cmake -DSCRIPT=<scripts/run-example> -DTOOL=<example program> -DWORK=<scratch directory>
#         -DFAIL=none|install-deps|configure|build -DSTATUS=<exit status> -DREGEX=<regex>
#         -DARGUMENT_COUNT=<n> -DARGUMENT_0=<word> ... -P run_example_script.cmake
cmake_minimum_required(VERSION 3.22...4.3)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tree/scripts" "${WORK}/bin")
file(COPY "${SCRIPT}" DESTINATION "${WORK}/tree/scripts")

set(fails_at_install_deps 0)
set(fails_at_configure 0)
set(fails_at_build 0)
if(NOT FAIL STREQUAL "none")
    string(REPLACE "-" "_" step "${FAIL}")
    set(fails_at_${step} 1)
endif()
file(WRITE "${WORK}/tree/scripts/install-deps" "#!/bin/sh
if [ ${fails_at_install_deps} = 1 ]; then echo 'stand-in install-deps: g++ is missing'; exit 1; fi
")
file(WRITE "${WORK}/bin/cmake" "#!/bin/sh
if [ \"$1\" = --build ]; then
    if [ ${fails_at_build} = 1 ]; then echo 'stand-in build: version_tool.cpp: error'; exit 2; fi
    mkdir -p \"$2/examples\" && ln -sf '${TOOL}' \"$2/examples/version-tool\"
elif [ ${fails_at_configure} = 1 ]; then
    echo 'stand-in configure: CMake 3.22 or higher is required'; exit 1
fi
")
file(CHMOD "${WORK}/tree/scripts/install-deps" "${WORK}/bin/cmake"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(COMMAND_0 "${CMAKE_COMMAND}")
set(COMMAND_1 -E)
set(COMMAND_2 env)
set(COMMAND_3 "PATH=${WORK}/bin:$ENV{PATH}")
set(COMMAND_4 bash)
set(COMMAND_5 "${WORK}/tree/scripts/run-example")
set(COMMAND_LENGTH 6)
if(ARGUMENT_COUNT GREATER 0)
    math(EXPR last "${ARGUMENT_COUNT} - 1")
    foreach(index RANGE ${last})
        set(COMMAND_${COMMAND_LENGTH} "${ARGUMENT_${index}}")
        math(EXPR COMMAND_LENGTH "${COMMAND_LENGTH} + 1")
    endforeach()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/run_and_expect.cmake)
