// SPDX-License-Identifier: MIT
// Built once for each {fmt} the build found (tests/CMakeLists.txt), in C++20, where {fmt}
// checks literal format strings at compile time and so runs the formatter's parse() there.
#include <kelvane/core/version_fmt.h>

#include <cstddef>

#include <gtest/gtest.h>

#include "support/version_format_cases.h"

namespace {

using Kelvane::Core::Version;

template <std::size_t Size> void ExpectFormatted(const kelvane_test::FormatCase (&cases)[Size]) {
    for (const kelvane_test::FormatCase& c : cases) {
        EXPECT_EQ(fmt::format(fmt::runtime(c.format), c.version, kelvane_test::kWidthArgument),
                  c.text)
            << c.format;
    }
}

TEST(VersionFmtTest, FormatsTheTextPaddedAsAString) {
    ExpectFormatted(kelvane_test::kFormatCases);
    ExpectFormatted(kelvane_test::kUtf8FillCases);
}

// Checked at compile time: the formatter's parse() runs there, on the rest of the string.
TEST(VersionFmtTest, ChecksLiteralFormatStrings) {
    EXPECT_EQ(fmt::format("{:*^12}|{:>{}}", Version(1, 2, 3), Version(4), 3), "***1.2.3****|  4");
    EXPECT_EQ(fmt::to_string(Version(1, -1, 3)), "1.-1.3");
    EXPECT_EQ(fmt::format("{}>=2.0", Version(1, 2)), "1.2>=2.0");
    EXPECT_EQ(fmt::format("{}<x", Version(1, 2)), "1.2<x");
    EXPECT_EQ(fmt::format("{:}>9.3}}", Version(1, 2)), "1.2>9.3}");
    EXPECT_EQ(fmt::format("{:\xF0\x9F\x98\x80>6}", Version(1, 2)),
              "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
              "1.2");
}

TEST(VersionFmtTest, RejectsEveryOtherOption) {
    for (const char* format : kelvane_test::kRejectedFormats) {
        EXPECT_THROW((void)fmt::format(fmt::runtime(format), Version(1, 2), 8), fmt::format_error)
            << format;
    }
}

} // namespace
