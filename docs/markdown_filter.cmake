# SPDX-License-Identifier: MIT
# Doxygen's input filter for the Markdown pages: cmake -P markdown_filter.cmake PAGE.md prints
# the page as Doxygen should read it.
# - The licence comment goes, so that the page's first heading becomes its title.
# - The README's "# Kelvane Core" heading goes too: the banner of every page already names the
#   project, and the main page's title would read "Kelvane Core: Kelvane Core".
set(page "${CMAKE_ARGV3}")
file(READ "${page}" text)
string(REGEX REPLACE "^<!-- SPDX-License-Identifier: [^\n]*-->\n" "" text "${text}")
get_filename_component(name "${page}" NAME)
if(name STREQUAL "README.md")
    string(REGEX REPLACE "^# [^\n]*\n" "@mainpage notitle\n" text "${text}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo_append "${text}")
