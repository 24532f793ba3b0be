// SPDX-License-Identifier: MIT
// Inputs a host might be fed by someone hostile: every byte value, huge texts, NULs, and
// locales other than "C". Each has a known answer; none may crash or misbehave.
#include <kelvane/core/util/version_text.h>

#include <clocale>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "support/literal_parser.h"
#include "support/parse_outcome.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::VersionFromString;
using kelvane_test::kOutOfRange;
using kelvane_test::ObserveParse;
using kelvane_test::ParseOutcome;

constexpr std::size_t kMiB = std::size_t{1} << 20U;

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
// isdigit-based reading in every locale the machine has, over every byte. Windows names its
// locales by language, country and code page.
TEST(HostileInputTest, OtherLocalesAgreeWithTheirOwnDigitTest) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    int tried = 0;
    for (const char* name : {"C.UTF-8", "en_US.UTF-8", "en_US.ISO-8859-1", "de_DE.ISO-8859-1",
                             "English_United States.1252", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;
        }
        ++tried;
        SCOPED_TRACE(name);
        for (int byte = 0; byte < 256; ++byte) {
            const std::string text = std::string("1.") + static_cast<char>(byte) + "2.3";
            Version literal;
            ASSERT_NO_THROW(literal = kelvane_test::LiteralVersionFromString(text, "."));
            EXPECT_EQ(VersionFromString(text, "."), literal) << byte;
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
    if (tried == 0) {
        GTEST_SKIP() << "none of these locales could be set: not installed, or unreadable by "
                        "this C library (under qemu-user a big-endian target cannot read the "
                        "host's locale files)";
    }
}

} // namespace
