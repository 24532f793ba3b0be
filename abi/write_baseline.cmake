# SPDX-License-Identifier: MIT
# Writes the ABI baseline of LIBRARY to BASELINE, with source paths made relative to
# SOURCE_DIR so that the file does not depend on where the tree was checked out.
#   cmake -DABIDW=... -DLIBRARY=... -DBASELINE=... -DSOURCE_DIR=... -P write_baseline.cmake
execute_process(
    COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs --out-file
            ${BASELINE}.tmp ${LIBRARY}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "abidw failed: ${result}")
endif()
file(READ ${BASELINE}.tmp corpus)
string(REPLACE "${SOURCE_DIR}/" "" corpus "${corpus}")
file(WRITE ${BASELINE} "${corpus}")
file(REMOVE ${BASELINE}.tmp)
message(STATUS "wrote ${BASELINE}")
