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

# The module's source, compiled by each consumer for its own flags: a built module interface
# is valid only for the compiler and options that built it. An export set of its own, read
# by CMake 3.28 and later only, leaves the package unchanged for every older CMake.
if(KELVANE_CORE_MODULE_BUILT)
    install(TARGETS kelvane_core_module EXPORT KelvaneCoreModuleTargets
        ARCHIVE COMPONENT development
        FILE_SET CXX_MODULES
            DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvane-core/modules
            COMPONENT development)
    install(EXPORT KelvaneCoreModuleTargets
        NAMESPACE Kelvane::
        DESTINATION ${KELVANE_CORE_CMAKE_DIR}
        CXX_MODULES_DIRECTORY modules
        COMPONENT development)
endif()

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

# The .pc file names its prefix literally, as Debian's do: pkg-config then drops -I/usr/include
# and -L/usr/lib/<triplet> as system directories, which it cannot see through a
# ${pcfiledir}-relative prefix. The prefix is the one installed to, so `cmake --install
# --prefix DIR` gets DIR; a tree moved after installing is read with `pkg-config
# --define-prefix`. Directories that a packager set absolute are written as they are.
set(KELVANE_CORE_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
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
# Configured twice: now with everything but the prefix, at install time with the prefix.
set(KELVANE_CORE_PC_PREFIX "@KELVANE_CORE_PC_PREFIX@")
set(KELVANE_CORE_PC_TEMPLATE ${PROJECT_BINARY_DIR}/kelvane-core.pc.install)
set(KELVANE_CORE_PC_FILE ${PROJECT_BINARY_DIR}/kelvane-core.pc)
configure_file(cmake/kelvane-core.pc.in ${KELVANE_CORE_PC_TEMPLATE} @ONLY)
install(CODE "
    get_filename_component(KELVANE_CORE_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    configure_file(\"${KELVANE_CORE_PC_TEMPLATE}\" \"${KELVANE_CORE_PC_FILE}\" @ONLY)"
    COMPONENT development)
install(FILES ${KELVANE_CORE_PC_FILE}
    DESTINATION ${KELVANE_CORE_PKGCONFIG_DIR}
    COMPONENT development)
