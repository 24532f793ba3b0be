# SPDX-License-Identifier: MIT
# Installs the build tree into PREFIX and checks what a consumer gets: the public headers, an
# exported target that names their directory, and no file that asks for Boost.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_installed_tree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${result}")
endif()

file(GLOB_RECURSE headers RELATIVE "${PREFIX}/include" "${PREFIX}/include/*")
set(expected "kelvane/core/detail/format_options.h;kelvane/core/util/version_chars.h"
    "kelvane/core/util/version_text.h"
    "kelvane/core/version.h;kelvane/core/version_fmt.h;kelvane/core/version_io.h"
    "kelvane/core/version_requirement.h")
list(SORT headers)
if(NOT headers STREQUAL expected)
    message(FATAL_ERROR "installed headers are '${headers}', expected '${expected}'")
endif()

# Tools that read the exported properties rather than FILE_SETs (Meson's cmake method) need it.
file(GLOB_RECURSE targets_file "${PREFIX}/*/KelvaneCoreTargets.cmake")
file(READ "${targets_file}" targets)
if(NOT targets MATCHES "INTERFACE_INCLUDE_DIRECTORIES \"\\\${_IMPORT_PREFIX}/include\"")
    message(FATAL_ERROR "${targets_file} gives Kelvane::Core no INTERFACE_INCLUDE_DIRECTORIES")
endif()

file(GLOB_RECURSE installed "${PREFIX}/include/*" "${PREFIX}/*.cmake" "${PREFIX}/*.pc")
foreach(path IN LISTS installed)
    file(READ "${path}" content)
    string(TOLOWER "${content}" content)
    if(content MATCHES "boost")
        message(FATAL_ERROR "${path} mentions Boost: consumers must not need it")
    endif()
endforeach()
message(STATUS "installed tree in ${PREFIX} is complete and free of Boost")
