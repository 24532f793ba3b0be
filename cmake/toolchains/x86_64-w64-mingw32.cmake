# SPDX-License-Identifier: MIT
# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix); programs run under Wine
# (wine64). Boost's headers are not in the MinGW sysroot: pass -DBoost_INCLUDE_DIR=<a
# directory holding boost/>, or add a directory holding include/boost to CMAKE_FIND_ROOT_PATH.
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Appended to: roots given with -DCMAKE_FIND_ROOT_PATH (an install prefix that find_package
# should search, say) are kept.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs find their DLLs beside them or on WINEPATH; the compiler's own runtime DLLs
# (libstdc++, libgcc, winpthread) are put on WINEPATH. Each build gets a Wine prefix of its own.
set(runtime_dlls)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${path}")
        get_filename_component(directory "${path}" DIRECTORY)
        list(APPEND runtime_dlls "${directory}")
    endif()
endforeach()
list(REMOVE_DUPLICATES runtime_dlls)
list(JOIN runtime_dlls ":" runtime_dlls)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine-prefix "${runtime_dlls}")
