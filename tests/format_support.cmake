# SPDX-License-Identifier: MIT
# What the formatting tests are built with, each said in the configure output:
#   KELVANE_CORE_FMT_VARIANTS       one name per {fmt} found (fmt9, fmt12), each with an
#                                   interface library kelvane_test_<name> to link
#   KELVANE_CORE_USABLE_STD_FORMAT  whether <format> formats a user type in C++20
option(KELVANE_CORE_REQUIRE_FMT_TESTS
    "Stop unless version_fmt.h is tested with an installed {fmt} and with KELVANE_CORE_TEST_FMT_ARCHIVE" OFF)
option(KELVANE_CORE_REQUIRE_STD_FORMAT_TESTS "Stop unless std::formatter<Version> is tested" OFF)
# By default the archive of the tools folder: KELVANE_TOOLS_DIR from the environment, else
# ../shared/tools beside the source tree, as fmt-12.2.0.tar.xz or as {fmt}'s own .zip. The
# setting follows that default, also when the folder moves, until someone sets it.
if(DEFINED ENV{KELVANE_TOOLS_DIR} AND NOT "$ENV{KELVANE_TOOLS_DIR}" STREQUAL "")
    set(fmt_tools_dir "$ENV{KELVANE_TOOLS_DIR}")
else()
    set(fmt_tools_dir "${PROJECT_SOURCE_DIR}/../shared/tools")
endif()
set(fmt_default_archive "${fmt_tools_dir}/fmt-12.2.0.tar.xz")
if(NOT EXISTS "${fmt_default_archive}" AND EXISTS "${fmt_tools_dir}/fmt-12.2.0.zip")
    set(fmt_default_archive "${fmt_tools_dir}/fmt-12.2.0.zip")
endif()
if(DEFINED KELVANE_CORE_TEST_FMT_ARCHIVE AND
   KELVANE_CORE_TEST_FMT_ARCHIVE STREQUAL KELVANE_CORE_TEST_FMT_DEFAULT_ARCHIVE)
    set_property(CACHE KELVANE_CORE_TEST_FMT_ARCHIVE PROPERTY VALUE "${fmt_default_archive}")
endif()
set(KELVANE_CORE_TEST_FMT_DEFAULT_ARCHIVE "${fmt_default_archive}" CACHE INTERNAL "")
set(KELVANE_CORE_TEST_FMT_ARCHIVE "${fmt_default_archive}"
    CACHE FILEPATH "A {fmt} release archive that version_fmt.h is tested with, header-only")

include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

set(KELVANE_CORE_FMT_VARIANTS)
set(fmt_missing)

find_package(fmt CONFIG QUIET)
if(fmt_FOUND)
    set(variant fmt${fmt_VERSION_MAJOR})
    add_library(kelvane_test_${variant} INTERFACE)
    if(TARGET fmt::fmt-header-only)
        target_link_libraries(kelvane_test_${variant} INTERFACE fmt::fmt-header-only)
    else()
        target_link_libraries(kelvane_test_${variant} INTERFACE fmt::fmt)
    endif()
    list(APPEND KELVANE_CORE_FMT_VARIANTS ${variant})
    message(STATUS "version_fmt.h is tested with the installed {fmt} ${fmt_VERSION} (${variant})")
else()
    message(STATUS "version_fmt.h is not tested with an installed {fmt}: find_package(fmt) found none")
    list(APPEND fmt_missing "an installed {fmt} (Debian: libfmt-dev)")
endif()

# The archive is unpacked again whenever it is newer than the last unpacking.
cmake_path(ABSOLUTE_PATH KELVANE_CORE_TEST_FMT_ARCHIVE NORMALIZE OUTPUT_VARIABLE fmt_archive)
if(EXISTS "${fmt_archive}")
    set(unpacked ${CMAKE_CURRENT_BINARY_DIR}/fmt-archive)
    file(TIMESTAMP "${fmt_archive}" archive_time "%s" UTC)
    set(stamp "${fmt_archive} ${archive_time}")
    set(old_stamp)
    if(EXISTS ${unpacked}/stamp)
        file(READ ${unpacked}/stamp old_stamp)
    endif()
    if(NOT old_stamp STREQUAL stamp)
        unset(KELVANE_CORE_FMT_ARCHIVE_COMPILES CACHE)
        file(REMOVE_RECURSE ${unpacked})
        file(ARCHIVE_EXTRACT INPUT "${fmt_archive}" DESTINATION ${unpacked}/tree)
        file(WRITE ${unpacked}/stamp "${stamp}")
    endif()
    file(GLOB fmt_headers ${unpacked}/tree/*/include/fmt/format.h)
    list(LENGTH fmt_headers found)
    if(NOT found EQUAL 1)
        message(FATAL_ERROR "${fmt_archive} holds no single */include/fmt/format.h")
    endif()
    cmake_path(GET fmt_headers PARENT_PATH fmt_include)
    cmake_path(GET fmt_include PARENT_PATH fmt_include)
    # Since {fmt} 11 the version is defined in base.h, before in core.h.
    file(STRINGS ${fmt_include}/fmt/base.h fmt_version_line REGEX "^#define FMT_VERSION ")
    if(NOT fmt_version_line)
        file(STRINGS ${fmt_include}/fmt/core.h fmt_version_line REGEX "^#define FMT_VERSION ")
    endif()
    string(REGEX MATCH "[0-9]+" fmt_version_number "${fmt_version_line}")
    math(EXPR fmt_major "${fmt_version_number} / 10000")
    math(EXPR fmt_minor "${fmt_version_number} / 100 % 100")
    math(EXPR fmt_patch "${fmt_version_number} % 100")
    set(fmt_name "{fmt} ${fmt_major}.${fmt_minor}.${fmt_patch} from ${fmt_archive}")
    # Header-only {fmt} 12.2 does not compile where the compiler has no 128-bit integer
    # (32-bit x86: its stand-in type lacks operator~), so it is tried first.
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_INCLUDES ${fmt_include})
    set(CMAKE_REQUIRED_DEFINITIONS -DFMT_HEADER_ONLY)
    check_cxx_source_compiles([[
#include <fmt/format.h>
int main() { return fmt::format("{}", 1).size() == 1 ? 0 : 1; }
]] KELVANE_CORE_FMT_ARCHIVE_COMPILES)
    cmake_pop_check_state()
    if(KELVANE_CORE_FMT_ARCHIVE_COMPILES)
        set(variant fmt${fmt_major})
        if(variant IN_LIST KELVANE_CORE_FMT_VARIANTS)
            set(variant fmt${fmt_major}_archive)
        endif()
        add_library(kelvane_test_${variant} INTERFACE)
        target_include_directories(kelvane_test_${variant} SYSTEM INTERFACE ${fmt_include})
        target_compile_definitions(kelvane_test_${variant} INTERFACE FMT_HEADER_ONLY)
        list(APPEND KELVANE_CORE_FMT_VARIANTS ${variant})
        message(STATUS "version_fmt.h is tested with ${fmt_name} (${variant})")
    else()
        message(STATUS "version_fmt.h is not tested with ${fmt_name}: it does not compile "
            "header-only for this target")
        list(APPEND fmt_missing "a ${fmt_name} that compiles here")
    endif()
else()
    message(STATUS "version_fmt.h is not tested with an archived {fmt}: no ${fmt_archive} "
        "(set KELVANE_TOOLS_DIR or KELVANE_CORE_TEST_FMT_ARCHIVE)")
    list(APPEND fmt_missing "the archive ${fmt_archive} (KELVANE_CORE_TEST_FMT_ARCHIVE)")
endif()
if(KELVANE_CORE_REQUIRE_FMT_TESTS AND fmt_missing)
    list(JOIN fmt_missing " and " fmt_missing)
    message(FATAL_ERROR "KELVANE_CORE_REQUIRE_FMT_TESTS is on, but ${fmt_missing} is missing")
endif()

# A function, so that the standard it sets stays here (block() needs CMake 3.25); the result
# is a cache variable.
function(kelvane_check_usable_std_format)
    set(CMAKE_CXX_STANDARD 20)
    set(CMAKE_CXX_STANDARD_REQUIRED ON)
    set(CMAKE_CXX_EXTENSIONS OFF)
    check_cxx_source_compiles([[
#include <format>
#include <string_view>
struct Probe {};
template <> struct std::formatter<Probe> : std::formatter<std::string_view> {
    template <typename Context> auto format(Probe, Context& context) const {
        return std::formatter<std::string_view>::format("probe", context);
    }
};
int main() { return std::format("{:>6}", Probe{}).size() == 6 ? 0 : 1; }
]] KELVANE_CORE_USABLE_STD_FORMAT)
endfunction()
kelvane_check_usable_std_format()
if(KELVANE_CORE_USABLE_STD_FORMAT)
    message(STATUS "std::formatter<Version> is tested: <format> is usable")
elseif(KELVANE_CORE_REQUIRE_STD_FORMAT_TESTS)
    message(FATAL_ERROR "KELVANE_CORE_REQUIRE_STD_FORMAT_TESTS is on, but <format> is not usable "
        "with this compiler and standard library in C++20")
else()
    message(STATUS "std::formatter<Version> is not tested: <format> is not usable with this "
        "compiler and standard library in C++20")
endif()
