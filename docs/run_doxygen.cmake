# SPDX-License-Identifier: MIT
# Builds the API reference when the docs target is built:
#   cmake -DREADME=<README.md> -DMAIN_PAGE=<copy to write> -DDOXYFILE=<Doxyfile> -P run_doxygen.cmake
# Doxygen is looked for here, on the PATH, so that it may be installed after configuring.
find_program(DOXYGEN_EXECUTABLE doxygen)
if(NOT DOXYGEN_EXECUTABLE)
    message(FATAL_ERROR
        "The API reference needs Doxygen, which is not on the PATH. Install it "
        "(Debian: apt-get install doxygen) and build the docs target again.")
endif()

# The main page is the README without its "# Kelvane Core" heading: the banner of every page
# already names the project, and the heading would make the title read "Kelvane Core: Kelvane
# Core".
file(READ ${README} text)
string(REGEX REPLACE "^# [^\n]*\n" "@mainpage notitle\n" text "${text}")
file(WRITE ${MAIN_PAGE} "${text}")

execute_process(COMMAND ${DOXYGEN_EXECUTABLE} ${DOXYFILE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Doxygen failed (${status}); its messages are above.")
endif()
