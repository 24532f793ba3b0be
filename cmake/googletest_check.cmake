# SPDX-License-Identifier: MIT
# kelvane_core_usable_googletest(<result> <reason>): whether GoogleTest is found and links with
# the compiler and flags in use. A GoogleTest built against another standard library (Debian's
# libgtest-dev with Clang and libc++, say) is found, but its std::string symbols do not link.
function(kelvane_core_usable_googletest result reason)
    set(${result} FALSE PARENT_SCOPE)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        if(CMAKE_CROSSCOMPILING)
            # Debian's libgtest-dev is built for the build machine only.
            string(CONCAT problem "GoogleTest was not found for the target: build it with the "
                "same toolchain (scripts/build-googletest PREFIX -DCMAKE_TOOLCHAIN_FILE=...) and "
                "set GTest_DIR to PREFIX/lib/cmake/GTest")
        else()
            set(problem "GoogleTest was not found (Debian: libgtest-dev)")
        endif()
        set(${reason} "${problem}" PARENT_SCOPE)
        return()
    endif()
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/googletest_check/probe.cpp)
    file(WRITE ${probe} [[
#include <string>
#include <gtest/gtest.h>
TEST(Probe, Links) { EXPECT_EQ(std::string("probe"), "probe"); }
]])
    try_compile(links ${CMAKE_CURRENT_BINARY_DIR}/googletest_check/build
        SOURCES ${probe}
        LINK_LIBRARIES GTest::gtest_main
        CXX_STANDARD 17
        OUTPUT_VARIABLE output)
    if(NOT links)
        string(CONCAT problem "GoogleTest in ${GTest_DIR} does not link with "
            "${CMAKE_CXX_COMPILER} and the flags in use (built against another standard "
            "library?); build it from /usr/src/googletest with this compiler and set GTest_DIR")
        set(${reason} "${problem}" PARENT_SCOPE)
        return()
    endif()
    set(${result} TRUE PARENT_SCOPE)
endfunction()
