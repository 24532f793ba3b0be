# SPDX-License-Identifier: MIT
# Configures, builds and runs each CMake project of the README and docs/using.md as written:
# every ```cmake block that starts with cmake_minimum_required, its placeholder address and
# release tag replaced by this git tree and its commit, and tests/consumers/app/main.cpp as its
# app.cpp. Under a CMake older than the block asks for, configuring must fail with CMake's own
# line naming the version, not somewhere inside git.
#   cmake -DSOURCE_DIR=<library's git tree> -DWORK=<directory> [-DSETTINGS=<initial cache>]
#         [-DGENERATOR=<generator>] -P readme_snippets.cmake
# The CMake that runs the script is the one tested.
cmake_minimum_required(VERSION 3.22...4.3)
include(${CMAKE_CURRENT_LIST_DIR}/../support/code_blocks.cmake)
file(REMOVE_RECURSE "${WORK}")

find_package(Git REQUIRED)
execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(options)
if(SETTINGS)
    list(APPEND options -C ${SETTINGS})
endif()
if(GENERATOR)
    list(APPEND options -G ${GENERATOR})
endif()

set(built 0)
set(refused 0)
foreach(document IN ITEMS README.md docs/using.md)
    kelvane_code_blocks(${SOURCE_DIR}/${document} cmake block)
    foreach(index RANGE 1 ${block_COUNT})
        if(index GREATER block_COUNT OR
           NOT block_${index} MATCHES "^cmake_minimum_required\\(VERSION ([0-9.]+)")
            continue()
        endif()
        set(needed ${CMAKE_MATCH_1})
        set(where "${document}:${block_${index}_LINE}")
        string(MAKE_C_IDENTIFIER "${where}" name)
        set(project ${WORK}/${name})
        string(REPLACE "https://git.example.invalid/kelvane-core.git" "${SOURCE_DIR}" text
            "${block_${index}}")
        string(REGEX REPLACE "GIT_TAG( +)v[0-9.]+" "GIT_TAG\\1${commit}" text "${text}")
        file(WRITE ${project}/source/CMakeLists.txt "${text}")
        configure_file(${CMAKE_CURRENT_LIST_DIR}/app/main.cpp ${project}/source/app.cpp COPYONLY)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -S ${project}/source -B ${project}/build ${options}
            RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
        set(everything "${output}${errors}")
        if(CMAKE_VERSION VERSION_LESS needed)
            string(REPLACE "." "\\." version_text "${CMAKE_VERSION}")
            string(REPLACE "." "\\." needed_text "${needed}")
            if(status EQUAL 0 OR NOT everything MATCHES
                    "CMake ${needed_text} or higher is required\\.  You are running version ${version_text}")
                message(FATAL_ERROR "${where}: CMake ${CMAKE_VERSION} should stop, naming ${needed}"
                    "\n${everything}")
            endif()
            message(STATUS "${where}: CMake ${CMAKE_VERSION} refuses it, naming ${needed}")
            math(EXPR refused "${refused} + 1")
            continue()
        endif()
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${where}: configuring failed\n${everything}")
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${project}/build
            RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${where}: building failed\n${output}${errors}")
        endif()
        execute_process(COMMAND ${project}/build/app RESULT_VARIABLE status
            OUTPUT_VARIABLE output ERROR_VARIABLE errors)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${where}: app failed (${status})\n${output}${errors}")
        endif()
        message(STATUS "${where}: configured, built and run with CMake ${CMAKE_VERSION}")
        math(EXPR built "${built} + 1")
    endforeach()
endforeach()
math(EXPR total "${built} + ${refused}")
if(total LESS 3)
    message(FATAL_ERROR "only ${total} CMake projects found in README.md and docs/using.md")
endif()
