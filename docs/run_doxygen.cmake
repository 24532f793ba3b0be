# SPDX-License-Identifier: MIT
# Builds the API reference when the docs target is built: cmake -DDOXYFILE=<file> -P run_doxygen.cmake.
# Doxygen is looked for here, on the PATH, so that it may be installed after configuring.
find_program(DOXYGEN_EXECUTABLE doxygen)
if(NOT DOXYGEN_EXECUTABLE)
    message(FATAL_ERROR
        "The API reference needs Doxygen, which is not on the PATH. Install it "
        "(Debian: apt-get install doxygen) and build the docs target again.")
endif()
execute_process(COMMAND ${DOXYGEN_EXECUTABLE} ${DOXYFILE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Doxygen failed (${status}); its messages are above.")
endif()
