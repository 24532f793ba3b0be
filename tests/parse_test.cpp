// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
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

ParseOutcome Gives(const Version& version) { return {version, {}}; }
// Text that is no version is an ordinary result here: a default-constructed Version and an empty
// error, not an exception.
ParseOutcome Absent() { return Gives(Version()); }
ParseOutcome Throws() { return ParseOutcome::Thrown(kOutOfRange); }

// Both strings are std::string so that a NUL can be a member of the set or a byte of the text. A
// plain literal would end at its first NUL, so such cases build the string from a list of
// characters or a count.
struct ParseCase {
    std::string text;
    std::string separators;
    ParseOutcome expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. PrintToString escapes NUL and other unprintable bytes, which keeps the name of a
// failing case readable.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.text) << " with " << testing::PrintToString(c.separators);
}

class ParseTest : public testing::TestWithParam<ParseCase> {};

// Runs once for each ParseCase of the suites below. One comparison covers both the version and the
// error, so a case that should throw fails if a version comes back instead.
TEST_P(ParseTest, GivesExpectedOutcome) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ObserveParse(c.text, c.separators), c.expected);
}

// Leading zeros do not count towards the range: eleven zeros before 2147483647 still give the
// largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, ParseTest,
    testing::Values(ParseCase{"1", ".", Gives(Version(1))},
                    ParseCase{"1.2", ".", Gives(Version(1, 2))},
                    ParseCase{"1.2.10", ".", Gives(Version(1, 2, 10))},
                    ParseCase{"1.2.3.4", ".", Gives(Version(1, 2, 3, 4))},
                    ParseCase{"0.0.0.0", ".", Gives(Version(0, 0, 0, 0))},
                    ParseCase{"01.002", ".", Gives(Version(1, 2))},
                    ParseCase{"00000000000000000000001", ".", Gives(Version(1))},
                    ParseCase{"2147483647.0", ".", Gives(Version(2147483647, 0))},
                    ParseCase{"000000000002147483647", ".", Gives(Version(2147483647))},
                    ParseCase{"4_0_1", "_", Gives(Version(4, 0, 1))}));

// Components after the fourth are checked but not converted. A fifth of 2147483648 therefore does
// not throw and an empty one does no harm, yet a byte there that is neither digit nor separator
// still makes the whole text absent.
INSTANTIATE_TEST_SUITE_P(BeyondTheFourth, ParseTest,
                         testing::Values(ParseCase{"1.2.3.4.5", ".", Gives(Version(1, 2, 3, 4))},
                                         ParseCase{"1.2.3.4.", ".", Gives(Version(1, 2, 3, 4))},
                                         ParseCase{"1.2.3.4..", ".", Gives(Version(1, 2, 3, 4))},
                                         ParseCase{"1.2.3.4.2147483648", ".",
                                                   Gives(Version(1, 2, 3, 4))},
                                         ParseCase{"1.2.3.4.x", ".", Absent()},
                                         ParseCase{"1.2.3.4.5.6.7.\xff", ".", Absent()}));

// Signs, spaces and a hexadecimal prefix, which some number conversions accept, are stray bytes
// here. An empty component among the first four also makes the version absent, as in "1..2".
INSTANTIATE_TEST_SUITE_P(
    NotAVersion, ParseTest,
    testing::Values(ParseCase{"", ".", Absent()}, ParseCase{"", "", Absent()},
                    ParseCase{".", ".", Absent()}, ParseCase{"1..2", ".", Absent()},
                    ParseCase{".1", ".", Absent()}, ParseCase{"1.", ".", Absent()},
                    ParseCase{"a.1", ".", Absent()}, ParseCase{"-1.2", ".", Absent()},
                    ParseCase{"+1", ".", Absent()}, ParseCase{" 1", ".", Absent()},
                    ParseCase{"1.2 ", ".", Absent()}, ParseCase{"0x1F", ".", Absent()},
                    ParseCase{"1.\xb2", ".", Absent()}, ParseCase{"1.2.3.\x80", ".", Absent()}));

// Membership in the set comes before being a digit: "171" split at '7' gives 1 and 1, while "7"
// leaves two empty components. An empty set splits nothing, so "12" is one component and the dot
// of "1.2" is a stray byte. The literal with 0xff is in two pieces because the hex escape would
// otherwise take in the '2' after it.
INSTANTIATE_TEST_SUITE_P(
    SeparatorSets, ParseTest,
    testing::Values(ParseCase{"1 2", " ", Gives(Version(1, 2))}, ParseCase{"V1.2", ".V", Absent()},
                    ParseCase{"1.2", "", Absent()}, ParseCase{"12", "", Gives(Version(12))},
                    ParseCase{"1-2_3", "-_", Gives(Version(1, 2, 3))},
                    ParseCase{"1-2.3", "-", Absent()}, ParseCase{"171", "7", Gives(Version(1, 1))},
                    ParseCase{"7", "7", Absent()}, ParseCase{"1.2", "..", Gives(Version(1, 2))},
                    ParseCase{"1x2y3z4", "zyx", Gives(Version(1, 2, 3, 4))},
                    ParseCase{std::string{'1', '\0', '2'}, std::string(1, '\0'),
                              Gives(Version(1, 2))},
                    ParseCase{std::string{'1', '\0', '2'}, ".", Absent()},
                    ParseCase{"1\xff"
                              "2",
                              "\xff", Gives(Version(1, 2))},
                    // More members than fit the predicate's inline storage.
                    ParseCase{"1;2|3", "abcdefghijklmnopqrstuvwxyz;|", Gives(Version(1, 2, 3))}));

// The character test runs over the whole text first, then the used components are converted
// from the fourth down to the first: the first failure in that order decides.
INSTANTIATE_TEST_SUITE_P(WhichFailureWins, ParseTest,
                         testing::Values(ParseCase{"2147483648.0", ".", Throws()},
                                         ParseCase{"1.2147483648", ".", Throws()},
                                         ParseCase{"1.2.3.99999999999999999999", ".", Throws()},
                                         ParseCase{"2147483648.1", ".", Throws()},
                                         ParseCase{".2147483648", ".", Throws()},
                                         ParseCase{"2147483648.1.", ".", Absent()},
                                         ParseCase{"1.2147483648.", ".", Absent()},
                                         ParseCase{"2147483648.x", ".", Absent()},
                                         ParseCase{"2147483648.1.2.3.x", ".", Absent()},
                                         ParseCase{"2147483648", "", Throws()}));

// Each entry point takes a set of one byte, a small set and a table of 256 bits at different
// sizes, and a short text and a long one by different readings, whose lanes differ again for
// few members and for bytes above 0x7f: every size from 1 to 17, of bytes below 0x80 only,
// with a digit and with a byte above 0x7f among them, each member in turn the only separator
// of texts of every reading's length, and the next byte, not a member, ending the version.
TEST(SetSizeTest, EveryEntryPointSplitsAtEachMemberOfSetsOfEverySize) {
    // The bytes are distinct, so bytes[size] is never a member of the set made from the first size
    // bytes; a repeated byte would break that. The first 14 are below 0x80, and longer prefixes
    // take in 0x80 and up.
    const std::string bytes = std::string(".,-_+:;/ ~!#x\x7f\x80\xfe\xff") + '\0';
    // No length may be below 3, the size of the shorter text, or the padding below would wrap
    // around. The pairs 19 and 20, and 31 and 32, lie on either side of a change of reading.
    const std::size_t lengths[] = {3, 9, 19, 20, 24, 31, 32, 40, 64, 70};
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        std::string with_digit = bytes.substr(0, size);
        // Replacing a member keeps the set at its size. The texts hold only the digits 0 to 5, so
        // '7' splits them nowhere but where it is put.
        with_digit.back() = '7';
        std::string beyond_ascii = bytes.substr(0, size);
        beyond_ascii.front() = '\xa0';
        for (const std::string& separators : {bytes.substr(0, size), with_digit, beyond_ascii}) {
            // The last turn uses the byte outside the set, which makes the text no version.
            for (const char byte : separators + bytes[size]) {
                const std::string two = std::string("1") + byte + '2';
                const std::string five = two + byte + '3' + byte + '4' + byte + '5';
                for (const std::size_t length : lengths) {
                    std::string text = length < five.size() ? two : five;
                    // Leading zeros bring the text to its length without changing a value: at
                    // length 19, ten zeros go before the nine bytes of five.
                    text.insert(0, length - text.size(), '0');
                    const std::string what = testing::PrintToString(text) + " with " +
                                             testing::PrintToString(separators);
                    // No component exceeds 5, so the literal parser cannot throw out of range
                    // here, and the same comparison serves present and absent versions.
                    const Version expected =
                        kelvane_test::LiteralVersionFromString(text, separators);
                    EXPECT_EQ(ObserveParse(text, separators), Gives(expected)) << what;
                    EXPECT_EQ(kelvane_test::ObserveTry(text, separators), Gives(expected)) << what;
                    // Parsing and shrinking in one call has to equal parsing first and shrinking
                    // the result.
                    EXPECT_EQ(Kelvane::Core::Util::ShrinkVersionFromString(text, 3, separators),
                              Kelvane::Core::Util::ShrinkVersion(expected, 3))
                        << what;
                    // The prefix reading stops at the byte that is not a member.
                    const std::size_t stop = std::min(text.find(bytes[size]), text.size());
                    // When the text lacks the outside byte, find returns npos and the minimum
                    // above turns it into the text's size, so the whole text is expected to be
                    // read.
                    const Kelvane::Core::Util::VersionFromCharsResult prefix =
                        Kelvane::Core::Util::VersionFromChars(text, separators);
                    // Here the outside byte ends the version instead of spoiling it: for '1', that
                    // byte and '2', the prefix is "1" and the version is 1, though the calls above
                    // find none.
                    EXPECT_EQ(prefix.version, kelvane_test::LiteralVersionFromString(
                                                  text.substr(0, stop), separators))
                        << what;
                    EXPECT_EQ(prefix.ptr, text.data() + stop) << what;
                }
            }
        }
    }
}

TEST(ParseExceptionTest, IsStdOutOfRangeWithTheConversionMessage) {
    try {
        // 4294967296 is 2^32, which would become 0 if cut to 32 bits, so a conversion that wraps
        // instead of checking the range would be caught here.
        VersionFromString("4294967296", ".");
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        // Compares the characters of the message, not the pointers.
        EXPECT_STREQ(error.what(), kOutOfRange);
    }
}

} // namespace
