// SPDX-License-Identifier: MIT
// Formatting against the plain model, std::to_string joined by the separator: every value that the
// short writer handles, every boundary of a digit count and of a highest set bit, and the values
// beyond, in every position and with separators of zero, one and several bytes.
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/literal_formatter.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::VersionToString;

std::vector<std::int32_t> Values() {
    std::vector<std::int32_t> values;
    for (std::int32_t value = -1; value <= 10001; ++value) {
        values.push_back(value);
    }
    for (const std::int32_t value : {-2147483647 - 1, -10000, -9999, -10, -2, 99999, 100000,
                                     999999999, 1000000000, 2147483647}) {
        values.push_back(value);
    }
    // Where the digit count or the highest set bit changes, on both signs.
    for (std::int64_t bound = 10; bound <= 1000000000; bound *= 10) {
        for (const std::int64_t value : {bound - 1, bound}) {
            values.push_back(static_cast<std::int32_t>(value));
            values.push_back(static_cast<std::int32_t>(-value));
        }
    }
    for (int bit = 1; bit < 31; ++bit) {
        const std::int32_t power = std::int32_t{1} << bit;
        for (const std::int32_t value : {power - 1, power, -power, -power + 1}) {
            values.push_back(value);
        }
    }
    return values;
}

TEST(FormatDifferentialTest, EveryComponentValueInEveryPositionAgreesWithToString) {
    for (const std::string separator : {".", "", " :: "}) {
        for (const std::int32_t value : Values()) {
            for (int position = 0; position < 4; ++position) {
                std::int32_t fields[4] = {7, 80, 900, 1000};
                fields[position] = value;
                const Version version(fields[0], fields[1], fields[2], fields[3]);
                EXPECT_EQ(VersionToString(version, 4, separator),
                          kelvane_test::LiteralVersionToString(version, 4, separator));
            }
        }
    }
}

// Separators of every length from none to past a word, each byte different, so that a copy that
// starts, ends or overlaps in the wrong place shows; short texts and ones past the string's own
// buffer.
TEST(FormatDifferentialTest, SeparatorsOfEveryLengthAgreeWithToString) {
    const std::string bytes = "<[{(|!)}]>-";
    const Version versions[] = {Version(1, 2, 10), Version(10, 20, 300, 4000),
                                Version(0, -2147483647 - 1, 9999, 2147483647)};
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::string separator = bytes.substr(0, length);
        for (const Version& version : versions) {
            for (std::int32_t count = 0; count <= 4; ++count) {
                EXPECT_EQ(VersionToString(version, count, separator),
                          kelvane_test::LiteralVersionToString(version, count, separator))
                    << "separator '" << separator << "' count " << count;
            }
        }
    }
}

// Texts from a few bytes to past the string's own buffer, where the writer changes how it
// makes the string: every count, separators of zero to three bytes, components of one to
// ten digits and negative ones.
TEST(FormatDifferentialTest, EveryCountAndLengthAroundTheStringBufferAgreesWithToString) {
    const std::int32_t magnitudes[] = {0, 7, 42, 999, 1000, 9999, 10000, 123456, 2147483647};
    for (const std::string separator : {"", ".", "::", " - "}) {
        for (const std::int32_t first : magnitudes) {
            for (const std::int32_t second : magnitudes) {
                for (const std::int32_t sign : {1, -1}) {
                    const Version version(first, sign * second, second, first);
                    for (std::int32_t count = -1; count <= 5; ++count) {
                        EXPECT_EQ(VersionToString(version, count, separator),
                                  kelvane_test::LiteralVersionToString(version, count, separator))
                            << first << " " << sign * second << " count " << count;
                    }
                }
            }
        }
    }
}

// Components from -1 to 9999 joined by a one-byte separator are written apart from the
// rest: every combination of the values at the edges of that case and beyond them, every
// count and separators of zero to three bytes. The texts with '.' reach 15 and 16 bytes, where
// libstdc++'s string outgrows its own buffer, and 22 and 23, where libc++'s does.
TEST(FormatDifferentialTest, EveryCombinationAtTheEdgesOfShortComponentsAgreesWithToString) {
    const std::int32_t values[] = {-2147483647 - 1, -2, -1, 0, 9, 99, 100, 9999, 10000, 2147483647};
    std::set<std::size_t> lengths_with_dot;
    for (const std::string separator : {"", ".", "::", " - "}) {
        for (const std::int32_t major : values) {
            for (const std::int32_t minor : values) {
                for (const std::int32_t patch : values) {
                    for (const std::int32_t build : values) {
                        const Version version(major, minor, patch, build);
                        for (std::int32_t count = -1; count <= 5; ++count) {
                            const std::string text = VersionToString(version, count, separator);
                            ASSERT_EQ(text, kelvane_test::LiteralVersionToString(version, count,
                                                                                 separator))
                                << major << " " << minor << " " << patch << " " << build
                                << " count " << count << " separator '" << separator << "'";
                            if (separator == ".") {
                                lengths_with_dot.insert(text.size());
                            }
                        }
                    }
                }
            }
        }
    }
    for (const std::size_t length : {15U, 16U, 22U, 23U}) {
        EXPECT_EQ(lengths_with_dot.count(length), 1U) << length;
    }
}

} // namespace
