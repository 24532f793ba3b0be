# SPDX-License-Identifier: MIT
include(CMakeFindDependencyMacro)
find_dependency(KelvaneCore 1.2 CONFIG)
include(${CMAKE_CURRENT_LIST_DIR}/VersionLabelTargets.cmake)
