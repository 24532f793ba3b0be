// SPDX-License-Identifier: MIT
// Built once for each {fmt} the build found (tests/CMakeLists.txt), in C++20, where {fmt}
// checks literal format strings at compile time and so runs the formatter's parse() there.
#include <kelvane/core/version_fmt.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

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

// Without options the text goes into {fmt}'s buffer in place where the buffer has room for
// the longest text, and otherwise byte by byte: every output gets the whole text.
TEST(VersionFmtTest, WritesTheWholeTextIntoEveryOutput) {
    constexpr std::int32_t kMin = -2147483647 - 1;
    const Version longest(kMin, kMin, kMin, kMin);
    const std::string text = "-2147483648.-2147483648.-2147483648.-2147483648";
    EXPECT_EQ(fmt::format("{}", longest), text);
    std::string appended = "x";
    fmt::format_to(std::back_inserter(appended), "{}", longest);
    EXPECT_EQ(appended, "x" + text);
    char array[64] = {};
    *fmt::format_to(array, "{}", longest) = '\0';
    EXPECT_EQ(std::string(array), text);
    char cut[10] = {};
    EXPECT_EQ(fmt::format_to_n(cut, sizeof cut, "{}", longest).size, text.size());
    EXPECT_EQ(std::string(cut, sizeof cut), text.substr(0, sizeof cut));
    // A memory_buffer holds 500 bytes before it grows: from 454 on, the text does not fit.
    for (std::size_t filled = 440; filled <= 500; ++filled) {
        const std::string dots(filled, '.');
        fmt::memory_buffer buffer;
        buffer.append(dots.data(), dots.data() + dots.size());
        fmt::format_to(std::back_inserter(buffer), "{}", longest);
        EXPECT_EQ(fmt::to_string(buffer), dots + text) << filled;
    }
}

TEST(VersionFmtTest, RejectsEveryOtherOption) {
    for (const char* format : kelvane_test::kRejectedFormats) {
        EXPECT_THROW((void)fmt::format(fmt::runtime(format), Version(1, 2), 8), fmt::format_error)
            << format;
    }
}

} // namespace
