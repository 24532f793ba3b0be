// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version_io.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/literal_formatter.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::VersionFromString;
using Kelvane::Core::Util::VersionToString;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct FormatCase {
    Version version;
    std::int32_t count;
    std::string separator;
    std::string expected;
};

TEST(FormatTest, WritesTheCountedComponentsJoinedBySeparator) {
    const FormatCase cases[] = {
        // Automatic count: up to the highest present component.
        {Version(1, 2, 3, 4), 0, ".", "1.2.3.4"},
        {Version(1, 2), 0, ".", "1.2"},
        {Version(1), 0, ".", "1"},
        {Version(1, -1, -1, 5), 0, ".", "1.-1.-1.5"},
        {Version(1, -1, 3), 0, ".", "1.-1.3"},
        {Version(1, 2, 3, -5), 0, ".", "1.2.3.-5"},
        {Version(), 0, ".", "-1"},
        {Version(-1, 2), 0, ".", "-1.2"},
        {Version(-1, -1, -1, 0), 0, ".", "-1.-1.-1.0"},
        {Version(-7), 0, ".", "-7"},
        // Explicit counts.
        {Version(1, 2, 3, 4), 1, ".", "1"},
        {Version(1, 2, 3, 4), 2, ".", "1.2"},
        {Version(1, 2, 3, 4), 3, ".", "1.2.3"},
        {Version(1, 2, 3, 4), 4, ".", "1.2.3.4"},
        {Version(1, 2, 3, 4), 5, ".", "1.2.3.4"},
        {Version(1, 2, 3, 4), 7, ".", "1.2.3.4"},
        {Version(1, 2, 3, 4), kMax, ".", "1.2.3.4"},
        {Version(1, 2, 3, 4), -1, ".", ""},
        {Version(1, 2, 3, 4), -3, ".", ""},
        {Version(1, 2, 3, 4), kMin, ".", ""},
        {Version(1, 2), 4, ".", "1.2.-1.-1"},
        // Separators are used whole.
        {Version(1, 2, 3, 4), 0, "", "1234"},
        {Version(1, 2, 3, 4), 0, ", ", "1, 2, 3, 4"},
        {Version(1, 2), 0, std::string(1, '\0'), std::string{'1', '\0', '2'}},
        {Version(1, 2, 3), 0, std::string(40, '-'),
         "1" + std::string(40, '-') + "2" + std::string(40, '-') + "3"},
        // Extreme values in full.
        {Version(kMin, 0), 0, ".", "-2147483648.0"},
        {Version(kMax, kMax, kMax, kMax), 0,
         "::", "2147483647::2147483647::2147483647::2147483647"},
        {Version(kMin, kMin, kMin, kMin), 0, ".",
         "-2147483648.-2147483648.-2147483648.-2147483648"},
        {Version(0, 10, 100, 1000000000), 0, ".", "0.10.100.1000000000"},
        // Pieces that start in the high half of the short text's 16 bytes.
        {Version(1234, 567, 8, 9), 0, ".", "1234.567.8.9"},
        {Version(9999, 9999, 9999), 0, ".", "9999.9999.9999"},
        // A separator of 5 to 7 bytes right before the last byte of a text past the string's
        // own buffer: a copy of it that spills past its end would spill past the text's.
        {Version(1000000000, 2), 0, "-----", "1000000000-----2"},
        {Version(1000000000, 2), 0, "------", "1000000000------2"},
        {Version(kMax, kMin, 0, 7), 0, "+-*-+-+", "2147483647+-*-+-+-2147483648+-*-+-+0+-*-+-+7"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(VersionToString(c.version, c.count, c.separator), c.expected)
            << testing::PrintToString(c.version) << " count " << c.count;
        // The same text into a buffer of exactly its size, through the string_view overload.
        std::string buffer(c.expected.size(), '#');
        char* const first = &buffer[0];
        const Kelvane::Core::Util::VersionToCharsResult written =
            Kelvane::Core::Util::VersionToChars(first, first + buffer.size(), c.version, c.count,
                                                std::string_view(c.separator));
        EXPECT_TRUE(written && written.ptr == first + buffer.size() && buffer == c.expected)
            << "VersionToChars: " << testing::PrintToString(c.version) << " count " << c.count
            << " gave '" << buffer << "'";
    }
}

// Every separator length up to well past any buffer on the stack or in the string, with
// the shortest and the longest components and every count: the text is exactly the
// components and separators, with nothing after them.
TEST(FormatTest, SeparatorsOfEveryLengthAreWrittenWholeAndNothingElse) {
    // The last two end in one digit on texts past the string's own buffer, where a separator
    // copy that writes past the separator would write past the text.
    const Version versions[] = {Version(1, 2, 3, 4),    Version(kMin, kMax, -1, kMin),
                                Version(1, -1, 3),      Version(7),
                                Version(1000000000, 2), Version(kMax, kMin, 0, 7)};
    for (std::size_t length = 0; length <= 300; ++length) {
        std::string separator(length, '\0');
        for (std::size_t index = 0; index < length; ++index) {
            separator[index] = static_cast<char>('a' + index % 26);
        }
        for (const Version& version : versions) {
            for (int count = 0; count <= 4; ++count) {
                EXPECT_EQ(VersionToString(version, count, separator),
                          kelvane_test::LiteralVersionToString(version, count, separator))
                    << "separator of " << length << " bytes, count " << count;
            }
        }
    }
}

// Every digit count, from 0 to 2147483647, with equal weight.
std::int32_t RandomComponent(std::mt19937& random) {
    const int digits = std::uniform_int_distribution<int>(1, 10)(random);
    std::int64_t limit = 1;
    for (int index = 0; index < digits; ++index) {
        limit *= 10;
    }
    limit = std::min<std::int64_t>(limit - 1, kMax);
    return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(0, limit)(random));
}

// Versions without holes and without negative components read back unchanged.
TEST(FormatTest, AutomaticTextReadsBackForContiguousNonNegativeVersions) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 20000; ++round) {
        std::int32_t fields[4] = {-1, -1, -1, -1};
        const int count = std::uniform_int_distribution<int>(1, 4)(random);
        for (int index = 0; index < count; ++index) {
            fields[index] = RandomComponent(random);
        }
        const Version version(fields[0], fields[1], fields[2], fields[3]);
        for (const char* separator : {".", "-", "\x80"}) {
            const std::string text = VersionToString(version, 0, separator);
            EXPECT_EQ(VersionFromString(text, separator), version) << text;
        }
    }
}

TEST(FormatTest, HolesWriteMinusOneWhichDoesNotReadBack) {
    const std::string text = VersionToString(Version(1, -1, 3), 0, ".");
    EXPECT_EQ(text, "1.-1.3");
    EXPECT_EQ(VersionFromString(text, "."), Version());
}

} // namespace
