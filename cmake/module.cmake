# SPDX-License-Identifier: MIT
# The C++20 module kelvane.core (`import kelvane.core;`), on the target Kelvane::CoreModule.
# A target of its own, so that Kelvane::Core and whoever links only it are never scanned for
# modules nor built as C++20. KELVANE_CORE_MODULE: AUTO builds it where CMake and the compiler
# support modules, ON requires that, OFF never builds it. Sets KELVANE_CORE_MODULE_BUILT and,
# where it is not built, KELVANE_CORE_MODULE_PROBLEM: why, which the package's config file
# repeats to a project that asks for the module.
set(KELVANE_CORE_MODULE AUTO CACHE STRING
    "Build the C++20 module kelvane.core: AUTO where supported, ON (an error where not), OFF")
set_property(CACHE KELVANE_CORE_MODULE PROPERTY STRINGS AUTO ON OFF)

# What CMake scans with: Clang 16 or later with clang-scan-deps (found by CMake next to the
# compiler or as clang-scan-deps-<major>, else named by CMAKE_CXX_COMPILER_CLANG_SCAN_DEPS),
# GCC 14 or later, MSVC 19.34 or later. Of the generators, only the Ninja ones are taken: the
# Visual Studio one builds modules too, but is not checked.
set(kelvane_core_module_problem "")
set(kelvane_core_compiler "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}")
string(REGEX REPLACE "^([0-9]+).*" "\\1" kelvane_core_compiler_major
    "${CMAKE_CXX_COMPILER_VERSION}")
if(CMAKE_VERSION VERSION_LESS 3.28)
    set(kelvane_core_module_problem "it needs CMake 3.28 or later, this is ${CMAKE_VERSION}")
elseif(NOT CMAKE_GENERATOR MATCHES "^Ninja")
    set(kelvane_core_module_problem
        "it needs the Ninja or Ninja Multi-Config generator, this is ${CMAKE_GENERATOR}")
elseif(NOT "cxx_std_20" IN_LIST CMAKE_CXX_COMPILE_FEATURES)
    set(kelvane_core_module_problem "${kelvane_core_compiler} has no C++20")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND
       CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "GNU" AND
       CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 16)
    set(kelvane_core_scan_deps "${CMAKE_CXX_COMPILER_CLANG_SCAN_DEPS}")
    if(NOT kelvane_core_scan_deps OR
       (IS_ABSOLUTE "${kelvane_core_scan_deps}" AND NOT EXISTS "${kelvane_core_scan_deps}"))
        string(CONCAT kelvane_core_module_problem "clang-scan-deps is not found (Debian: "
            "clang-tools-${kelvane_core_compiler_major}; "
            "or set CMAKE_CXX_COMPILER_CLANG_SCAN_DEPS)")
    endif()
elseif(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND kelvane_core_compiler_major GREATER_EQUAL 14)
       AND NOT (CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" AND MSVC_VERSION GREATER_EQUAL 1934))
    string(CONCAT kelvane_core_module_problem "CMake cannot scan ${kelvane_core_compiler} "
        "for modules (Clang 16, GCC 14, MSVC 19.34 and later)")
endif()

set(KELVANE_CORE_MODULE_BUILT OFF)
if(KELVANE_CORE_MODULE STREQUAL "OFF")
    set(KELVANE_CORE_MODULE_PROBLEM "KELVANE_CORE_MODULE was OFF")
    message(STATUS "Module kelvane.core is not built in this configuration: "
        "KELVANE_CORE_MODULE is OFF")
    return()
elseif(kelvane_core_module_problem)
    if(KELVANE_CORE_MODULE STREQUAL "ON")
        message(FATAL_ERROR "KELVANE_CORE_MODULE is ON, but ${kelvane_core_module_problem}")
    endif()
    set(KELVANE_CORE_MODULE_PROBLEM "${kelvane_core_module_problem}")
    message(STATUS "Module kelvane.core is not built in this configuration: "
        "${kelvane_core_module_problem}")
    return()
elseif(NOT KELVANE_CORE_MODULE STREQUAL "AUTO" AND NOT KELVANE_CORE_MODULE STREQUAL "ON")
    message(FATAL_ERROR "KELVANE_CORE_MODULE is '${KELVANE_CORE_MODULE}', not AUTO, ON or OFF")
endif()
set(KELVANE_CORE_MODULE_BUILT ON)
set(KELVANE_CORE_MODULE_PROBLEM "")
message(STATUS "Module kelvane.core is built: link Kelvane::CoreModule to import it")

# Static whatever BUILD_SHARED_LIBS says: it holds only the module's initialiser, and the
# library's code stays in Kelvane::Core. Position-independent, so that a shared library of a
# consumer can link it.
add_library(kelvane_core_module STATIC)
add_library(Kelvane::CoreModule ALIAS kelvane_core_module)
target_sources(kelvane_core_module PUBLIC
    FILE_SET CXX_MODULES
    BASE_DIRS src/module
    FILES src/module/kelvane.core.cppm)
target_compile_features(kelvane_core_module PUBLIC cxx_std_20)
target_link_libraries(kelvane_core_module
    PUBLIC kelvane_core
    PRIVATE $<BUILD_INTERFACE:kelvane_core_warnings>)
# Clang 16 does not find a module it built under -std=gnu++20: extensions stay off here, and
# a consumer that imports the module turns them off too.
set_target_properties(kelvane_core_module PROPERTIES
    CXX_EXTENSIONS OFF
    OUTPUT_NAME kelvane-core-module
    EXPORT_NAME CoreModule
    POSITION_INDEPENDENT_CODE ON)
