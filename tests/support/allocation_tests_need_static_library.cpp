// SPDX-License-Identifier: MIT
// Stands in for the allocation tests in a Windows build against the DLL, where they cannot
// measure: Windows interposes nothing across DLLs, so the program's replaced operator new
// never sees what the library's DLL allocates. The static build runs them.
#include <gtest/gtest.h>

TEST(AllocationTest, NeedsTheStaticLibraryOnWindows) {
    GTEST_SKIP() << "allocations inside a DLL are invisible to this program's operator new "
                    "(no interposition on Windows); the allocation tests run against the "
                    "static library (BUILD_SHARED_LIBS=OFF)";
}
