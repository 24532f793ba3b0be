# SPDX-License-Identifier: MIT
# Boost is a build-only, header-only dependency: only String Algorithms' headers are used, so
# they are found directly instead of through Boost's CMake package files, which are
# architecture-specific and missing in cross builds. Point Boost_INCLUDE_DIR at a directory
# holding boost/ (or put one under CMAKE_FIND_ROOT_PATH) when they are not found.
# Defines the target kelvane_core_boost_headers.
set(KELVANE_CORE_BOOST_MINIMUM 107400) # 1.74
find_path(Boost_INCLUDE_DIR boost/algorithm/string/classification.hpp
    DOC "Directory holding boost/ (Boost ${KELVANE_CORE_BOOST_MINIMUM} or newer, headers only)")
if(NOT Boost_INCLUDE_DIR)
    message(FATAL_ERROR "Boost's headers were not found (Debian: libboost-dev). Set "
        "Boost_INCLUDE_DIR to a directory holding boost/.")
endif()

file(STRINGS "${Boost_INCLUDE_DIR}/boost/version.hpp" KELVANE_CORE_BOOST_VERSION_LINE
    REGEX "^#define BOOST_VERSION [0-9]+$")
string(REGEX REPLACE "^#define BOOST_VERSION " "" KELVANE_CORE_BOOST_VERSION
    "${KELVANE_CORE_BOOST_VERSION_LINE}")
if(NOT KELVANE_CORE_BOOST_VERSION OR
   KELVANE_CORE_BOOST_VERSION LESS KELVANE_CORE_BOOST_MINIMUM)
    message(FATAL_ERROR "Boost in ${Boost_INCLUDE_DIR} is version "
        "'${KELVANE_CORE_BOOST_VERSION}'; ${KELVANE_CORE_BOOST_MINIMUM} or newer is needed.")
endif()

add_library(kelvane_core_boost_headers INTERFACE)
target_include_directories(kelvane_core_boost_headers SYSTEM INTERFACE ${Boost_INCLUDE_DIR})
