# SPDX-License-Identifier: MIT
# kelvane_core_objects: the library's sources compiled once more, for the programs that reach
# its internals (the differential and primitive tests) and for the fuzz targets. They link the
# objects statically, see the headers of src/, and are not held to the shared library's
# export rules.
#
# With Clang whose libFuzzer links, the objects carry libFuzzer's coverage instrumentation
# (-fsanitize=fuzzer-no-link), so that the fuzz targets are guided through the library. The
# tests link the same objects without libFuzzer, Clang adding the runtime of the coverage
# hooks; where such a program does not link, the objects stay uninstrumented.
# Sets KELVANE_CORE_LIBFUZZER_LINKS (a cached check) when libFuzzer links.
set(KELVANE_CORE_INSTRUMENT_OBJECTS OFF)
if(KELVANE_CORE_BUILD_FUZZERS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    include(CheckCXXSourceCompiles)
    include(CMakePushCheckState)
    cmake_push_check_state(RESET)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
]] KELVANE_CORE_LIBFUZZER_LINKS)
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer-no-link)
    check_cxx_source_compiles([[
int Branch(int x) { return x > 3 ? x * 2 : x + 1; }
int main(int argc, char**) { return Branch(argc) == 2 ? 0 : 1; }
]] KELVANE_CORE_INSTRUMENTED_LINKS_ALONE)
    cmake_pop_check_state()
    if(KELVANE_CORE_LIBFUZZER_LINKS AND KELVANE_CORE_INSTRUMENTED_LINKS_ALONE)
        set(KELVANE_CORE_INSTRUMENT_OBJECTS ON)
    elseif(KELVANE_CORE_LIBFUZZER_LINKS)
        message(STATUS "Fuzz targets: the library is not coverage-instrumented, as the tests "
            "could not link instrumented code without libFuzzer")
    endif()
endif()

add_library(kelvane_core_objects OBJECT ${KELVANE_CORE_SOURCES})
target_include_directories(kelvane_core_objects PUBLIC
    ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(kelvane_core_objects PUBLIC KELVANE_CORE_STATIC)
target_compile_features(kelvane_core_objects PUBLIC cxx_std_17)
set_target_properties(kelvane_core_objects PROPERTIES CXX_STANDARD 17 CXX_EXTENSIONS OFF)
target_link_libraries(kelvane_core_objects PRIVATE kelvane_core_boost_headers kelvane_core_warnings)
if(KELVANE_CORE_INSTRUMENT_OBJECTS)
    target_compile_options(kelvane_core_objects PRIVATE -fsanitize=fuzzer-no-link)
endif()
