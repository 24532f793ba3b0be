# SPDX-License-Identifier: MIT
# Installs the library as the CMake package KelvaneCore and the pkg-config module
# kelvane-core. Components: "runtime" (the shared library) and "development" (headers,
# the link-time namelink, the static library and the package files).
include(CMakePackageConfigHelpers)

set(KELVANE_CORE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/KelvaneCore)

# INCLUDES DESTINATION puts the include directory into the exported target's
# INTERFACE_INCLUDE_DIRECTORIES: a FILE_SET alone leaves it empty, and tools that read the
# exported properties (Meson's cmake method) would see no include directory.
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.23)
    set(KELVANE_CORE_HEADERS_INSTALL FILE_SET HEADERS COMPONENT development)
else()
    set(KELVANE_CORE_HEADERS_INSTALL)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development
        FILES_MATCHING PATTERN "*.h")
endif()
install(TARGETS kelvane_core EXPORT KelvaneCoreTargets
    RUNTIME COMPONENT runtime
    LIBRARY COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE COMPONENT development
    ${KELVANE_CORE_HEADERS_INSTALL}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT KelvaneCoreTargets
    NAMESPACE Kelvane::
    DESTINATION ${KELVANE_CORE_CMAKE_DIR}
    COMPONENT development)

configure_package_config_file(cmake/KelvaneCoreConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KelvaneCoreConfig.cmake
    INSTALL_DESTINATION ${KELVANE_CORE_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KelvaneCoreConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
        ${PROJECT_BINARY_DIR}/KelvaneCoreConfig.cmake
        ${PROJECT_BINARY_DIR}/KelvaneCoreConfigVersion.cmake
    DESTINATION ${KELVANE_CORE_CMAKE_DIR}
    COMPONENT development)

# The .pc file finds its prefix from its own place, so a staged or relocated install works;
# directories that a packager set absolute are written as they are.
set(KELVANE_CORE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${KELVANE_CORE_PKGCONFIG_DIR}")
    set(KELVANE_CORE_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH KELVANE_CORE_PC_UP /${KELVANE_CORE_PKGCONFIG_DIR} /)
    string(REGEX REPLACE "/$" "" KELVANE_CORE_PC_UP "${KELVANE_CORE_PC_UP}")
    set(KELVANE_CORE_PC_PREFIX "\${pcfiledir}/${KELVANE_CORE_PC_UP}")
endif()
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(KELVANE_CORE_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(KELVANE_CORE_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
if(BUILD_SHARED_LIBS)
    set(KELVANE_CORE_PC_CFLAGS "")
else()
    set(KELVANE_CORE_PC_CFLAGS " -DKELVANE_CORE_STATIC")
endif()
configure_file(cmake/kelvane-core.pc.in ${PROJECT_BINARY_DIR}/kelvane-core.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kelvane-core.pc
    DESTINATION ${KELVANE_CORE_PKGCONFIG_DIR}
    COMPONENT development)
