// SPDX-License-Identifier: MIT
// VersionFromChars: the version a text starts with and where the reading stops, against a
// table of cases, a plain model and the strict VersionFromString.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version_io.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <gtest/gtest.h>

#include "support/literal_parser.h"
#include "support/locales.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::MaxVersionTextLength;
using Kelvane::Core::Util::VersionFromChars;
using Kelvane::Core::Util::VersionFromCharsResult;
using Kelvane::Core::Util::VersionFromString;
using Kelvane::Core::Util::VersionToCharsResult;

// What a reading gave, with the stop as an offset from the start of the text.
struct Outcome {
    std::errc ec;
    Version version;
    std::size_t stop;
    std::int32_t component;

    friend bool operator==(const Outcome& lhs, const Outcome& rhs) {
        return lhs.ec == rhs.ec && lhs.version == rhs.version && lhs.stop == rhs.stop &&
               lhs.component == rhs.component;
    }
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        *out << "ec " << static_cast<int>(outcome.ec) << ", " << outcome.version << ", stop "
             << outcome.stop << ", component " << outcome.component;
    }
};

// Reads a copy of the text in a heap block of exactly its size, so that a read past the end
// is one that AddressSanitizer reports.
Outcome Read(const std::string& text, const std::string& separators) {
    const std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    const std::unique_ptr<char[]> set(new char[separators.size() + 1]);
    text.copy(copy.get(), text.size());
    separators.copy(set.get(), separators.size());
    const char* const first = copy.get();
    const VersionFromCharsResult result =
        VersionFromChars(first, first + text.size(), set.get(), separators.size());
    EXPECT_GE(result.ptr, first);
    EXPECT_LE(result.ptr, first + text.size());
    EXPECT_EQ(static_cast<bool>(result), result.ec == std::errc());
    return {result.ec, result.version, static_cast<std::size_t>(result.ptr - first),
            result.component};
}

const std::errc kVersion = std::errc();
const std::errc kNotAVersion = std::errc::invalid_argument;
const std::errc kOutOfRange = std::errc::result_out_of_range;

std::string EveryByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// The table of the header, and the rules at their edges: where the reading goes past a
// separator and where it stops, what sets do, and values out of range.
TEST(VersionFromCharsTest, ReadsTheVersionATextStartsWith) {
    const std::string nul(1, '\0');
    const std::string large_set = "abcdefghijklmnopqrstuvwxyz._-"; // allocates in is_any_of
    const struct {
        std::string text;
        std::string separators;
        Outcome expected;
    } cases[] = {
        {"1.2.10", ".", {kVersion, Version(1, 2, 10), 6, -1}},
        {"1.2.3-beta", ".", {kVersion, Version(1, 2, 3), 5, -1}},
        {"1.2.", ".", {kVersion, Version(1, 2), 3, -1}},
        {"1..2", ".", {kVersion, Version(1), 1, -1}},
        {"1.", ".", {kVersion, Version(1), 1, -1}},
        {"1.2.3.4.5.6", ".", {kVersion, Version(1, 2, 3, 4), 11, -1}},
        {"1.2.3.4.", ".", {kVersion, Version(1, 2, 3, 4), 7, -1}},
        {"1.2.3.4.x", ".", {kVersion, Version(1, 2, 3, 4), 7, -1}},
        {"007 x", ".", {kVersion, Version(7), 3, -1}},
        {"00000000000000000000001", ".", {kVersion, Version(1), 23, -1}},
        {"120.0.6099.71 Safari", ".", {kVersion, Version(120, 0, 6099, 71), 13, -1}},
        {"2.0)", ".", {kVersion, Version(2, 0), 3, -1}},
        {".1", ".", {kNotAVersion, Version(), 0, -1}},
        {"", ".", {kNotAVersion, Version(), 0, -1}},
        {"v1", ".", {kNotAVersion, Version(), 0, -1}},
        {"-1", ".", {kNotAVersion, Version(), 0, -1}},
        {" 1", ".", {kNotAVersion, Version(), 0, -1}},
        {"\xb2", ".", {kNotAVersion, Version(), 0, -1}},
        // Sets: any byte, digits and NUL included; an empty set has no members.
        {"1 2", " ", {kVersion, Version(1, 2), 3, -1}},
        {"171", "7", {kVersion, Version(1, 1), 3, -1}},
        {"7", "7", {kNotAVersion, Version(), 0, -1}},
        {"1" + nul + "2", nul, {kVersion, Version(1, 2), 3, -1}},
        {"1" + nul + "2", ".", {kVersion, Version(1), 1, -1}},
        {"1.2", "..", {kVersion, Version(1, 2), 3, -1}},
        {"1.2", "", {kVersion, Version(1), 1, -1}},
        {"12", "", {kVersion, Version(12), 2, -1}},
        {"V1.2", ".V", {kNotAVersion, Version(), 0, -1}},
        {"1-2_3.4", "-_", {kVersion, Version(1, 2, 3), 5, -1}},
        {"1.2-3_4x", large_set, {kVersion, Version(1, 2, 3, 4), 7, -1}},
        {"1.2", EveryByte(), {kNotAVersion, Version(), 0, -1}},
        {"1\xff"
         "2\x80"
         "3",
         "\x80\xff",
         {kVersion, Version(1, 2, 3), 5, -1}},
        // Out of range: the reading still stops where the version ends, and names the
        // component VersionFromString reports, the last of the first four out of range.
        {"2147483647.0", ".", {kVersion, Version(2147483647, 0), 12, -1}},
        {"2147483648", ".", {kOutOfRange, Version(), 10, 0}},
        {"2147483648.1 x", ".", {kOutOfRange, Version(), 12, 0}},
        {"2147483648.1.", ".", {kOutOfRange, Version(), 12, 0}},
        {"1.2147483648", ".", {kOutOfRange, Version(), 12, 1}},
        {"99999999999.99999999999", ".", {kOutOfRange, Version(), 23, 1}},
        {"1.2.3.99999999999999999999999", ".", {kOutOfRange, Version(), 29, 3}},
        // 2^64 + 1 and 2^64: values that wrapped would read as 1 and 0.
        {"18446744073709551617.2", ".", {kOutOfRange, Version(), 22, 0}},
        {"1.18446744073709551616", ".", {kOutOfRange, Version(), 22, 1}},
        {"1.2.3.4.99999999999", ".", {kVersion, Version(1, 2, 3, 4), 19, -1}},
        {"0000000000002147483647", ".", {kVersion, Version(2147483647), 22, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text, c.separators), c.expected)
            << testing::PrintToString(c.text) << " with " << testing::PrintToString(c.separators);
    }
}

// A result made by its default constructor says nothing was read, or written.
TEST(VersionFromCharsTest, DefaultResultsAreFailures) {
    const VersionFromCharsResult read;
    EXPECT_FALSE(read);
    EXPECT_EQ(read.ec, std::errc::invalid_argument);
    EXPECT_EQ(read.ptr, nullptr);
    EXPECT_EQ(read.version, Version());
    EXPECT_EQ(read.component, -1);
    const VersionToCharsResult written;
    EXPECT_FALSE(written);
    EXPECT_EQ(written.ec, std::errc::value_too_large);
    EXPECT_EQ(written.ptr, nullptr);
}

TEST(VersionFromCharsTest, ReadsOnlyItsRange) {
    const char text[] = "12.34.56";
    const VersionFromCharsResult cut = VersionFromChars(text, text + 4, ".", 1);
    EXPECT_EQ(cut.version, Version(12, 3));
    EXPECT_EQ(cut.ptr, text + 4);
    const VersionFromCharsResult empty = VersionFromChars(text, text, ".", 1);
    EXPECT_EQ(empty.ec, std::errc::invalid_argument);
    EXPECT_EQ(empty.ptr, text);
    const VersionFromCharsResult nothing = VersionFromChars(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(nothing.ec, std::errc::invalid_argument);
    EXPECT_EQ(nothing.ptr, nullptr);
}

TEST(VersionFromCharsTest, ViewsGiveWhatThePointersGive) {
    const std::string text = std::string("1.2") + '\0' + "3 tail";
    const std::string_view view(text);
    const VersionFromCharsResult result = VersionFromChars(view, std::string_view("\0.", 2));
    EXPECT_EQ(result.version, Version(1, 2, 3));
    EXPECT_EQ(result.ptr, text.data() + 5);
    EXPECT_FALSE(VersionFromChars(std::string_view(), std::string_view(".")));
    EXPECT_EQ(VersionFromChars(std::string_view("4_5"), std::string_view()).version, Version(4));
}

// Every byte after the first component: a separator continues the reading, a digit the
// component, anything else stops it.
TEST(VersionFromCharsTest, StopsAtEveryByteThatIsNeitherDigitNorSeparator) {
    for (int byte = 0; byte < 256; ++byte) {
        const char value = static_cast<char>(byte);
        const std::string text = std::string("1") + value + "2";
        const Outcome outcome = Read(text, "._");
        SCOPED_TRACE(byte);
        if (value == '.' || value == '_') {
            EXPECT_EQ(outcome, (Outcome{kVersion, Version(1, 2), 3, -1}));
        } else if (value >= '0' && value <= '9') {
            EXPECT_EQ(outcome, (Outcome{kVersion, Version(100 + (value - '0') * 10 + 2), 3, -1}));
        } else {
            EXPECT_EQ(outcome, (Outcome{kVersion, Version(1), 1, -1}));
        }
    }
}

bool AboveLimit(const std::string& digits) {
    const std::size_t significant = digits.find_first_not_of('0');
    return significant != std::string::npos &&
           (digits.size() - significant > 10 ||
            std::stoll(digits.substr(significant)) > 2147483647);
}

// The rules written the plain way: the version is the longest start of the text that is a
// version text with no empty component, and it reads as VersionFromString reads it.
Outcome ModelRead(const std::string& text, const std::string& separators) {
    for (std::size_t size = text.size(); size > 0; --size) {
        const std::string prefix = text.substr(0, size);
        std::vector<std::string> parts;
        boost::algorithm::split(parts, prefix, boost::algorithm::is_any_of(separators),
                                boost::algorithm::token_compress_off);
        bool fits = true;
        for (const std::string& part : parts) {
            fits = fits && !part.empty();
            for (const char byte : part) {
                fits = fits && byte >= '0' && byte <= '9';
            }
        }
        if (!fits) {
            continue;
        }
        try {
            return {kVersion, kelvane_test::LiteralVersionFromString(prefix, separators), size, -1};
        } catch (const std::out_of_range&) {
            std::int32_t component =
                parts.size() < 4 ? static_cast<std::int32_t>(parts.size()) - 1 : 3;
            while (!AboveLimit(parts[static_cast<std::size_t>(component)])) {
                --component;
            }
            return {kOutOfRange, Version(), size, component};
        }
    }
    return {kNotAVersion, Version(), 0, -1};
}

std::string RandomString(std::mt19937& random, const std::string& alphabet, std::size_t max_size) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, max_size)(random), '\0');
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (char& byte : text) {
        byte = alphabet[pick(random)];
    }
    return text;
}

// Where VersionFromString reads a text, the prefix reading gives the same version, and reads
// it to the end unless a component after the fourth is empty or starts with a byte that only
// the locale calls a digit.
void ExpectSameAsStrict(const std::string& text, const std::string& separators,
                        const Outcome& outcome) {
    Version strict;
    try {
        strict = VersionFromString(text, separators);
    } catch (const std::out_of_range&) {
        return;
    }
    if (strict == Version()) {
        return;
    }
    EXPECT_EQ(outcome.ec, kVersion);
    EXPECT_EQ(outcome.version, strict);
    std::vector<std::string> parts;
    boost::algorithm::split(parts, text, boost::algorithm::is_any_of(separators),
                            boost::algorithm::token_compress_off);
    bool all_start_with_digits = true;
    for (const std::string& part : parts) {
        all_start_with_digits =
            all_start_with_digits && !part.empty() && part[0] >= '0' && part[0] <= '9';
    }
    if (all_start_with_digits) {
        EXPECT_EQ(outcome.stop, text.size());
    }
}

TEST(VersionFromCharsTest, AgreesWithTheModelAndTheStrictReadingOnGeneratedTexts) {
    const std::string alphabet = std::string("0000123456789....-_x 9\xff\x80") + '\0';
    const std::string separator_alphabet = std::string(".-_x9 \xff") + '\0';
    std::mt19937 random(23);
    for (int round = 0; round < 100000; ++round) {
        const std::string separators = RandomString(random, separator_alphabet, 3);
        const std::string text = RandomString(random, alphabet, 24);
        const Outcome outcome = Read(text, separators);
        EXPECT_EQ(outcome, ModelRead(text, separators))
            << testing::PrintToString(text) << " with " << testing::PrintToString(separators);
        ExpectSameAsStrict(text, separators, outcome);
    }
}

// Components near the limit, with leading zeros, in every place, also past the fourth.
TEST(VersionFromCharsTest, AgreesWithTheModelNearTheLimit) {
    const std::string numbers[] = {"2147483647", "2147483648",           "0002147483647",
                                   "4294967296", "99999999999999999999", "1"};
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(numbers) - 1);
    std::uniform_int_distribution<int> count(1, 6);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int index = count(random); index > 0; --index) {
            text += numbers[pick(random)] + (index > 1 ? "." : "");
        }
        EXPECT_EQ(Read(text, "."), ModelRead(text, ".")) << text;
        ExpectSameAsStrict(text, ".", Read(text, "."));
    }
}

// A byte that the locale calls a digit continues its component but ends its value, as in
// VersionFromString; glibc's locales call no such byte a digit, Windows' code pages three.
TEST(VersionFromCharsTest, AgreesWithTheStrictReadingInOtherLocales) {
    const int tried = kelvane_test::ForEachLocale([](const char* name) {
        SCOPED_TRACE(name);
        for (int byte = 128; byte < 256; ++byte) {
            const std::string digit(1, static_cast<char>(byte));
            for (const std::string& text :
                 {"1" + digit, "1" + digit + ".5", "1.2" + digit + "3.4", "1.2.3.4." + digit,
                  "2147483647" + digit + "9.1", "1" + digit + digit + "2"}) {
                ExpectSameAsStrict(text, ".", Read(text, "."));
            }
        }
    });
    if (tried == 0) {
        GTEST_SKIP() << "no locale besides C is installed";
    }
}

TEST(VersionFromCharsTest, MaxVersionTextLengthHoldsTheLongestText) {
    static_assert(MaxVersionTextLength(0, 1) == 47, "four components, three separators");
    static_assert(MaxVersionTextLength(1, 5) == 11, "one component, no separator");
    static_assert(MaxVersionTextLength(2, 2) == 24, "two components, one separator");
    static_assert(MaxVersionTextLength(7, 0) == 44, "above four counts as four");
    static_assert(MaxVersionTextLength(-3, 9) == 0, "a negative count writes nothing");
    const Version longest(-2147483647 - 1, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1);
    for (std::int32_t count = -1; count <= 5; ++count) {
        for (const std::string& separator : {std::string(), std::string("."), std::string(", ")}) {
            EXPECT_EQ(Kelvane::Core::Util::VersionToString(longest, count, separator).size(),
                      MaxVersionTextLength(count, separator.size()))
                << count << " " << separator;
        }
    }
}

} // namespace
