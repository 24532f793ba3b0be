# SPDX-License-Identifier: MIT
# cmake -DNPM=<npm, or empty> -DPACKAGE=<folder> -P install_semver.cmake: installs semver@7
# into PACKAGE/node_modules unless it is there already. Without npm, or when npm fails
# (offline, say), prints one line starting "node-semver tests skipped: " with the reason,
# which marks the test as skipped.
if(EXISTS "${PACKAGE}/node_modules/semver/package.json")
    file(READ "${PACKAGE}/node_modules/semver/package.json" manifest)
    string(JSON version GET "${manifest}" version)
    if(version MATCHES "^7\\.")
        message(STATUS "node-semver ${version} is installed in ${PACKAGE}")
        return()
    endif()
endif()
if(NOT NPM)
    message("node-semver tests skipped: npm was not found when configuring (KELVANE_CORE_NPM)")
    return()
endif()
execute_process(
    COMMAND "${NPM}" install --no-audit --no-fund --prefix "${PACKAGE}" semver@7
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    string(STRIP "${output}" output)
    string(REGEX REPLACE ".*\n" "" last_line "${output}")
    if(last_line STREQUAL "")
        set(last_line "exit status ${status}")
    endif()
    message("${output}")
    message("node-semver tests skipped: npm could not install semver@7 (${last_line})")
    return()
endif()
message(STATUS "npm installed semver@7 into ${PACKAGE}")
