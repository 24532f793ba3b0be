// SPDX-License-Identifier: MIT
// Built once for each {fmt} the build found (tests/CMakeLists.txt), in C++20, where {fmt}
// checks literal format strings at compile time and so runs the formatter's parse() there.
#include <kelvane/core/version_fmt.h>

#include <gtest/gtest.h>

#include "support/version_format_cases.h"

namespace {

using Kelvane::Core::Version;

TEST(VersionFmtTest, FormatsTheTextPaddedAsAString) {
    for (const kelvane_test::FormatCase& c : kelvane_test::kFormatCases) {
        EXPECT_EQ(fmt::format(fmt::runtime(c.format), c.version, kelvane_test::kWidthArgument),
                  c.text)
            << c.format;
    }
}

TEST(VersionFmtTest, ChecksLiteralFormatStrings) {
    EXPECT_EQ(fmt::format("{:*^12}|{:>{}}", Version(1, 2, 3), Version(4), 3), "***1.2.3****|  4");
    EXPECT_EQ(fmt::to_string(Version(1, -1, 3)), "1.-1.3");
}

TEST(VersionFmtTest, RejectsEveryOtherOption) {
    for (const char* format : kelvane_test::kRejectedFormats) {
        EXPECT_THROW((void)fmt::format(fmt::runtime(format), Version(1, 2), 8), fmt::format_error)
            << format;
    }
}

} // namespace
