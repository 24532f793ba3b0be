# SPDX-License-Identifier: MIT
# Builds and installs the VersionLabel library, which takes Kelvane Core as a subproject, then
# builds a program that find_packages VersionLabel from that install, and runs it.
#   cmake -DSOURCE_DIR=<library's git tree> -DWORK=<directory> -DSETTINGS=<initial cache>
#         -DGENERATOR=<generator> -P run.cmake
set(here ${CMAKE_CURRENT_LIST_DIR})
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE "${WORK}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${result}): ${command}")
    endif()
endfunction()

run(${CMAKE_COMMAND} -S ${here}/library -B ${WORK}/library -G ${GENERATOR} -C ${SETTINGS}
    -DKELVANE_CORE_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_INSTALL_PREFIX=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/library)
run(${CMAKE_COMMAND} --install ${WORK}/library)
run(${CMAKE_COMMAND} -S ${here}/program -B ${WORK}/program -G ${GENERATOR} -C ${SETTINGS}
    -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK}/program)
run(${WORK}/program/consumer)
