// SPDX-License-Identifier: MIT
// The one-pass parser against the literal one (Boost's split into strings, then the
// standard conversion) on generated inputs: same version, or same exception and message.
#include <kelvane/core/util/version_text.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "support/literal_parser.h"
#include "support/parse_outcome.h"

namespace {

using kelvane_test::LiteralVersionFromString;
using kelvane_test::Observe;
using kelvane_test::ObserveParse;

void ExpectSameAsLiteral(const std::string& text, const std::string& separators) {
    EXPECT_EQ(ObserveParse(text, separators),
              Observe([&] { return LiteralVersionFromString(text, separators); }))
        << testing::PrintToString(text) << " with " << testing::PrintToString(separators);
}

std::string RandomString(std::mt19937& random, const std::string& alphabet, std::size_t max_size) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, max_size)(random), '\0');
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (char& byte : text) {
        byte = alphabet[pick(random)];
    }
    return text;
}

// Short texts over a small alphabet, so that separators, empty components, digits that
// are separators, long runs and stray bytes all meet often.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitOnGeneratedTexts) {
    const std::string alphabet = std::string("0123456789..--_x 9\xff\x80") + '\0';
    const std::string separator_alphabet = std::string(".-_x9 \xff") + '\0';
    std::mt19937 random(42);
    for (int round = 0; round < 200000; ++round) {
        const std::string separators = RandomString(random, separator_alphabet, 3);
        ExpectSameAsLiteral(RandomString(random, alphabet, 24), separators);
    }
}

// Numbers near the limit, with and without leading zeros, in every position.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitNearTheLimit) {
    const char* const numbers[] = {
        "0",          "2147483646",           "2147483647",
        "2147483648", "4294967295",           "4294967296",
        "9999999999", "18446744073709551616", "99999999999999999999999999999"};
    const char* const zeros[] = {"", "0", "0000000000000000000000000000000000000000"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick_number(0, std::size(numbers) - 1);
    std::uniform_int_distribution<std::size_t> pick_zeros(0, std::size(zeros) - 1);
    std::uniform_int_distribution<int> pick_count(0, 6);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int count = pick_count(random);
        for (int index = 0; index < count; ++index) {
            if (index != 0) {
                text += '.';
            }
            if (pick_count(random) != 0) { // now and then an empty component
                text += zeros[pick_zeros(random)];
                text += numbers[pick_number(random)];
            }
        }
        ExpectSameAsLiteral(text, ".");
    }
}

// In the manner of fast_float's integer tests: every digit count, with and without leading
// zeros, followed by every one of the 256 bytes and then by a further component.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitForEveryDigitCountAndFollowingByte) {
    for (const char* leading : {"", "000"}) {
        for (std::size_t digits = 1; digits <= 21; ++digits) {
            for (const char first : {'1', '2', '9'}) {
                const std::string number =
                    leading + std::string(1, first) + std::string(digits - 1, '7');
                for (int byte = 0; byte < 256; ++byte) {
                    const std::string text = number + static_cast<char>(byte) + "5";
                    ExpectSameAsLiteral(text, ".");
                    ExpectSameAsLiteral(text, std::string(1, static_cast<char>(byte)));
                }
            }
        }
    }
}

} // namespace
