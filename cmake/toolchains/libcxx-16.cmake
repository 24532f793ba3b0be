# SPDX-License-Identifier: MIT
# Clang 16 with libc++ 16 and its assertions, on the build machine (not a cross build).
# Debian's libc++ 16 packages conflict with libc++ 14 (libc++-dev), so scripts/check unpacks
# them into build/libcxx/libc++-16 of the source tree instead of installing them; the
# environment variable KELVANE_LIBCXX_ROOT names another root (the directory holding
# usr/lib/llvm-16). -fexperimental-library makes <format> usable. libc++ 16 drops
# std::unary_function from C++17 on, which Boost 1.74 uses unless told
# (BOOST_NO_CXX98_FUNCTION_BASE).
#   cmake --preset libcxx   (GoogleTest built with this file by scripts/build-googletest)
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)

if(DEFINED ENV{KELVANE_LIBCXX_ROOT})
    set(kelvane_libcxx_root $ENV{KELVANE_LIBCXX_ROOT})
else()
    get_filename_component(kelvane_libcxx_root
        ${CMAKE_CURRENT_LIST_DIR}/../../build/libcxx/libc++-16 ABSOLUTE)
endif()
set(kelvane_llvm ${kelvane_libcxx_root}/usr/lib/llvm-16)
if(NOT EXISTS ${kelvane_llvm}/include/c++/v1/version)
    message(FATAL_ERROR "libc++ 16 is not in ${kelvane_libcxx_root} (scripts/check libcxx "
        "unpacks it there; KELVANE_LIBCXX_ROOT names another root)")
endif()

string(APPEND CMAKE_CXX_FLAGS_INIT
    " -stdlib++-isystem ${kelvane_llvm}/include/c++/v1 -fexperimental-library"
    " -D_LIBCPP_ENABLE_ASSERTIONS=1 -DBOOST_NO_CXX98_FUNCTION_BASE")
foreach(kind IN ITEMS EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS_INIT
        " -stdlib=libc++ -L${kelvane_llvm}/lib -Wl,-rpath,${kelvane_llvm}/lib")
endforeach()
