// SPDX-License-Identifier: MIT
// Inputs a host might be fed by someone hostile: every byte value, huge texts, NULs, and
// locales other than "C". Each has a known answer; none may crash or misbehave.
#include <kelvane/core/util/version_text.h>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/literal_parser.h"
#include "support/locales.h"
#include "support/parse_outcome.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::VersionFromString;
using kelvane_test::kOutOfRange;
using kelvane_test::ObserveParse;
using kelvane_test::ParseOutcome;

constexpr std::size_t kMiB = std::size_t{1} << 20U;

// Tried by the locale tests; Windows names its locales by language, country and code page.
bool IsAsciiDigit(int byte) { return byte >= '0' && byte <= '9'; }

std::string AllBytes() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// In the "C" locale only '0' to '9' are digits; every other byte, above 0x7F included,
// rejects the text unless it is a separator.
TEST(HostileInputTest, EveryByteInTextAndSeparatorSetInTheCLocale) {
    for (int byte = 0; byte < 256; ++byte) {
        const char b = static_cast<char>(byte);
        const std::string text = std::string("1") + b + "2";
        Version expected;
        if (byte == '.') {
            expected = Version(1, 2);
        } else if (IsAsciiDigit(byte)) {
            expected = Version(100 + (byte - '0') * 10 + 2);
        }
        EXPECT_EQ(VersionFromString(text, "."), expected) << byte;
        EXPECT_EQ(VersionFromString(std::string(1, b), "."),
                  IsAsciiDigit(byte) ? Version(byte - '0') : Version())
            << byte;
        if (!IsAsciiDigit(byte)) {
            EXPECT_EQ(VersionFromString(text, std::string(1, b)), Version(1, 2)) << byte;
        }
    }
}

TEST(HostileInputTest, SeparatorSetOfAllBytesMakesEveryByteABoundary) {
    const std::string all = AllBytes();
    EXPECT_EQ(VersionFromString("1", all), Version()); // two empty components
    EXPECT_EQ(VersionFromString(all, all), Version());
    std::string non_digits;
    for (const char byte : all) {
        if (!IsAsciiDigit(static_cast<unsigned char>(byte))) {
            non_digits += byte;
        }
    }
    EXPECT_EQ(VersionFromString(std::string("1\xff"
                                            "2") +
                                    '\0' + "3 4.5",
                                non_digits),
              Version(1, 2, 3, 4));
}

TEST(HostileInputTest, HugeTextsHaveTheirAnswers) {
    EXPECT_EQ(VersionFromString(std::string(64 * kMiB, '.'), "."), Version());
    EXPECT_EQ(VersionFromString(std::string(64 * kMiB, '0'), "."), Version(0));
    EXPECT_EQ(ObserveParse(std::string(64 * kMiB, '9'), "."), ParseOutcome::Thrown(kOutOfRange));
    EXPECT_EQ(VersionFromString("1.2.3.4" + std::string(64 * kMiB, '.'), "."), Version(1, 2, 3, 4));
    EXPECT_EQ(VersionFromString(std::string(64 * kMiB, '5') + "x", "."), Version());
}

TEST(HostileInputTest, ThousandDigitComponentsWithLeadingZeros) {
    const std::string zeros(1000, '0');
    EXPECT_EQ(VersionFromString(zeros + "." + zeros + "42." + zeros + "2147483647", "."),
              Version(0, 42, 2147483647));
    EXPECT_EQ(ObserveParse(zeros + "2147483648." + zeros, "."), ParseOutcome::Thrown(kOutOfRange));
    EXPECT_EQ(ObserveParse(zeros + "1" + zeros, "."), ParseOutcome::Thrown(kOutOfRange));
}

TEST(HostileInputTest, NulBytesAreOrdinaryCharacters) {
    const std::string nul(1, '\0');
    EXPECT_EQ(VersionFromString("1" + nul, "."), Version());
    EXPECT_EQ(VersionFromString(nul + "1", nul), Version());
    EXPECT_EQ(VersionFromString("1" + nul + "2" + nul + "3", nul + "."), Version(1, 2, 3));
    EXPECT_EQ(VersionFromString("1.2", "." + nul), Version(1, 2));
}

// The digit test follows the process's locale. The library must agree with the plain
// isdigit-based reading in every locale the machine has, over every byte.
TEST(HostileInputTest, OtherLocalesAgreeWithTheirOwnDigitTest) {
    const int tried = kelvane_test::ForEachLocale([](const char* name) {
        SCOPED_TRACE(name);
        for (int byte = 0; byte < 256; ++byte) {
            const std::string text = std::string("1.") + static_cast<char>(byte) + "2.3";
            Version literal;
            ASSERT_NO_THROW(literal = kelvane_test::LiteralVersionFromString(text, "."));
            EXPECT_EQ(VersionFromString(text, "."), literal) << byte;
        }
    });
    if (tried == 0) {
        GTEST_SKIP() << "none of these locales could be set: not installed, or unreadable by "
                        "this C library (under qemu-user a big-endian target cannot read the "
                        "host's locale files)";
    }
}

// The bytes other than '0' to '9' that the C runtime calls digits in the current locale.
std::string RuntimeOnlyDigits() {
    std::string digits;
    for (int byte = 0; byte < 256; ++byte) {
        if (!IsAsciiDigit(byte) && kelvane_test::RuntimeIsDigit(static_cast<char>(byte))) {
            digits += static_cast<char>(byte);
        }
    }
    return digits;
}

ParseOutcome Returns(const Version& version) { return {version, {}}; }

struct LocaleDigitCase {
    std::string text;
    ParseOutcome expected;
};

// Texts with the byte d, which the locale calls a digit. It passes the digit test, and it ends
// the number that the conversion reads, as it ends strtol's. Each reading meets it: the short
// one (up to 19 bytes), the word scan (longer texts), the byte loop they fall back on, and the
// digit test of the components after the fourth.
std::vector<LocaleDigitCase> LocaleDigitCases(char d) {
    const std::string digit(1, d);
    const std::string tail = ".5.6.7.8.9.10.11.12"; // makes a text too long for the short reading
    return {
        {"1.2" + digit, Returns(Version(1, 2))},
        // The digits after d are not read, so they cannot be out of range.
        {"1.2" + digit + "99999999999.3", Returns(Version(1, 2, 3))},
        {"1.2147483648" + digit, ParseOutcome::Thrown(kOutOfRange)},
        {digit, Returns(Version())},              // no digit to convert
        {"1." + digit + "2", Returns(Version())}, // likewise
        {"1.2.3.4.5" + digit, Returns(Version(1, 2, 3, 4))},
        {"1.2" + digit + ".3.4" + tail, Returns(Version(1, 2, 3, 4))},
        {digit + "1.2.3.4" + tail, Returns(Version())},
        {"1.2.3.4" + tail + digit, Returns(Version(1, 2, 3, 4))},
        // After the fourth separator, in a 32-byte block that holds no separator.
        {"1.2.3.4.5" + std::string(23, '5') + digit + std::string(31, '5'),
         Returns(Version(1, 2, 3, 4))},
        {"1.2147483648" + digit + tail, ParseOutcome::Thrown(kOutOfRange)},
    };
}

// Windows' runtime calls the superscripts 0xB2, 0xB3 and 0xB9 digits in its code pages. Where a
// locale has such digits, every reading must treat them as the conversion does.
TEST(HostileInputTest, BytesTheLocaleCallsDigitsEndTheConvertedNumber) {
    bool reached = false;
    const int tried = kelvane_test::ForEachLocale([&reached](const char* name) {
        for (const char d : RuntimeOnlyDigits()) {
            reached = true;
            for (const LocaleDigitCase& c : LocaleDigitCases(d)) {
                for (const char* separators : {".", "._"}) {
                    EXPECT_EQ(ObserveParse(c.text, separators), c.expected)
                        << "byte " << static_cast<unsigned>(static_cast<unsigned char>(d)) << " in "
                        << c.text.substr(0, 24) << " with " << separators << " in " << name;
                }
            }
        }
    });
    if (tried == 0) {
        GTEST_SKIP() << "none of these locales could be set";
    }
    if (!reached) {
        GTEST_SKIP() << "the C runtime calls only '0' to '9' digits in each of these locales "
                        "that could be set";
    }
}

} // namespace
