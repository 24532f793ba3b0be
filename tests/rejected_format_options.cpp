// SPDX-License-Identifier: MIT
// Must not compile: a literal format string is checked at compile time, and a precision is
// not for a version. tests/CMakeLists.txt builds it once per formatter and expects the
// formatter's own complaint.
#if defined(KELVANE_TEST_FMT)
#include <kelvane/core/version_fmt.h>
#define KELVANE_TEST_FORMAT fmt::format
#else
#include <format>

#include <kelvane/core/version_io.h>
#define KELVANE_TEST_FORMAT std::format
#endif

int main() {
    return static_cast<int>(KELVANE_TEST_FORMAT("{:.2}", Kelvane::Core::Version(1, 2)).size());
}
