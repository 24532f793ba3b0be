// SPDX-License-Identifier: MIT
// The parser against the literal one (Boost's split into strings, then the standard
// conversion) on generated inputs: same version, or same exception and message. Every text
// also goes through each reading behind VersionFromString directly (the short reading, the
// byte loop, the word scan and, on x86-64, the SSE2 scan) that can read it, whichever of them
// the chooser picks; and the chooser is held to the table of docs/parsing.md. TryVersionFromString,
// and each reading as it serves it, are held to the same outcomes, with the component that
// VersionFromString reports out of range.
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parse/choose_reading.h"
#include "parsing_tables.h"
#include "support/literal_parser.h"
#include "support/locales.h"
#include "support/long_texts.h"
#include "support/parse_outcome.h"
#include "support/reading_hooks.h"
#include "support/sse2_lanes_outcome.h"

namespace {

namespace Detail = Kelvane::Core::Util::Detail;
using Kelvane::Core::Version;
using kelvane_test::LiteralVersionFromString;
using kelvane_test::Observe;
using kelvane_test::ParseOutcome;

using Detail::Reading;

const struct {
    const char* name;
    Reading reading;
} kReadings[] = {
    {"short reading", Reading::kShortText},
    {"byte loop", Reading::kByteLoop},
    {"word scan", Reading::kWordScan},
#if defined(KELVANE_CORE_SSE2_SCAN)
    {"SSE2 scan", Reading::kSse2Scan},
#endif
};

void ExpectOutcome(const std::string& text, const std::string& separators,
                   const ParseOutcome& expected) {
    EXPECT_EQ(Observe([&] { return Kelvane::Core::Util::VersionFromString(text, separators); }),
              expected)
        << "VersionFromString: " << testing::PrintToString(text) << " with "
        << testing::PrintToString(separators);
    int expected_component = -1;
    if (!expected.error.empty()) {
        Observe([&] { return LiteralVersionFromString(text, separators, &expected_component); });
    }
    int component = -1;
    EXPECT_EQ(kelvane_test::ObserveTry(text, separators, &component), expected)
        << "TryVersionFromString: " << testing::PrintToString(text) << " with "
        << testing::PrintToString(separators);
    EXPECT_EQ(component, expected_component)
        << "TryVersionFromString's component: " << testing::PrintToString(text) << " with "
        << testing::PrintToString(separators);
    for (const auto& reading : kReadings) {
        if (!Detail::CanRead(reading.reading, text.size(), separators)) {
            continue;
        }
        EXPECT_EQ(Observe([&] {
                      return Detail::ReadWithSet(reading.reading, text.data(), text.size(),
                                                 separators);
                  }),
                  expected)
            << reading.name << ": " << testing::PrintToString(text) << " with "
            << testing::PrintToString(separators);
        // Exactly the text's bytes, so that a read past them is a fault.
        const std::unique_ptr<char[]> copy(new char[text.size()]);
        text.copy(copy.get(), text.size());
        component = -1;
        EXPECT_EQ(
            kelvane_test::OutcomeOf(Detail::TryReadWithSet(reading.reading, copy.get(), text.size(),
                                                           separators.data(), separators.size()),
                                    copy.get(), text.size(), &component),
            expected)
            << reading.name << " for TryVersionFromString: " << testing::PrintToString(text)
            << " with " << testing::PrintToString(separators);
        EXPECT_EQ(component, expected_component)
            << reading.name
            << " for TryVersionFromString, component: " << testing::PrintToString(text) << " with "
            << testing::PrintToString(separators);
    }
#if defined(KELVANE_CORE_SSE2_SCAN)
    if (separators.size() != 1 && Detail::CanRead(Reading::kSse2Scan, text.size(), separators)) {
        EXPECT_EQ(kelvane_test::ObserveSse2OnlyLanes(text, separators, &component), expected)
            << "SSE2 scan, SSE2 lanes, for TryVersionFromString: " << testing::PrintToString(text)
            << " with " << testing::PrintToString(separators);
        EXPECT_EQ(component, expected_component)
            << "SSE2 scan, SSE2 lanes, for TryVersionFromString, component: "
            << testing::PrintToString(text) << " with " << testing::PrintToString(separators);
    }
#endif
}

// The cells of a row of a Markdown table, trimmed.
std::vector<std::string> CellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = row.find('|') + 1;
    for (std::size_t end = row.find('|', start); end != std::string::npos;
         start = end + 1, end = row.find('|', start)) {
        const std::size_t first = row.find_first_not_of(' ', start);
        const std::size_t last = row.find_last_not_of(' ', end - 1);
        cells.push_back(first < end ? row.substr(first, last + 1 - first) : std::string());
    }
    return cells;
}

// The rows of the table that starts with header, after its header and rule, as cells.
std::vector<std::vector<std::string>> DocumentedTable(const std::string& header) {
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    for (const char* line : kelvane_test::kWhichReadingRunsRows) {
        const std::string row(line);
        if (row == header) {
            inside = true;
        } else if (inside && row.rfind("|---", 0) != 0) {
            if (CellsOf(row).size() != CellsOf(header).size()) {
                break;
            }
            rows.push_back(CellsOf(row));
        }
    }
    return rows;
}

// The lengths a row of the table names: "up to N bytes", "N to M bytes", "N bytes or more"
// (up to 300 bytes, past every length the chooser tells apart).
bool ParseLengths(const std::string& text, std::size_t (&sizes)[2]) {
    unsigned long first = 0;
    unsigned long last = 0;
    char rest[32] = {};
    if (std::sscanf(text.c_str(), "up to %lu bytes%31s", &last, rest) == 1) {
        sizes[0] = 0;
        sizes[1] = last;
        return true;
    }
    if (std::sscanf(text.c_str(), "%lu to %lu bytes%31s", &first, &last, rest) == 2) {
        sizes[0] = first;
        sizes[1] = last;
        return true;
    }
    if (text.size() > 14 && text.compare(text.size() - 14, 14, " bytes or more") == 0 &&
        std::sscanf(text.c_str(), "%lu", &first) == 1) {
        sizes[0] = first;
        sizes[1] = 300;
        return true;
    }
    return false;
}

// The rows of the tables "Which reading runs" in docs/parsing.md, read from the page itself, at
// every length each row names, with sets of each kind it names: an edit to the page or to the
// chooser that makes them disagree fails here, as does a row the test cannot read.
TEST(ParseDifferentialTest, ChooserFollowsTheDocumentedTable) {
    // The platform table names the long-text scan of this platform from 32 bytes on.
    const auto platforms =
        DocumentedTable("| platform | up to 19 bytes | from 20 or 24 bytes | from 32 bytes |");
    ASSERT_EQ(platforms.size(), 2U);
#if defined(KELVANE_CORE_SSE2_SCAN)
    const std::string this_platform = "x86-64";
#else
    const std::string this_platform = "s390x";
#endif
    std::string long_scan_name;
    for (const auto& row : platforms) {
        if (row[0].find(this_platform) != std::string::npos) {
            long_scan_name = row[3];
        }
    }
    const std::map<std::string, Reading> long_scans = {{"SSE2 scan", Reading::kSse2Scan},
                                                       {"SWAR word scan", Reading::kWordScan}};
    ASSERT_EQ(long_scans.count(long_scan_name), 1U)
        << "the platform table's long-text scan: " << long_scan_name;
    const Reading long_scan_from_32 = long_scans.at(long_scan_name);

    const std::string nul(1, '\0');
    const std::map<std::string, std::vector<std::string>> sets_of_kind = {
        {"holds no digit (one byte, several, or none)", {".", nul, "._", "", "x\xff-"}},
        {"holds a digit", {"0", "9", ".5", "7._"}},
        {"one byte", {".", "0", nul}},
        {"two or more bytes, or none, holding no digit", {"._", "", "-_ x"}},
        {"two or more bytes, one of them a digit", {".5", "0123456789"}},
        {"one byte that is not a digit", {".", nul, "\xff"}},
        {"one digit", {"0", "9"}},
    };
    const std::map<std::string, Reading> readings = {{"the short reading", Reading::kShortText},
                                                     {"the byte loop", Reading::kByteLoop},
                                                     {"the word scan", Reading::kWordScan},
                                                     {"the long-text scan", Reading::kSse2Scan}};
    const auto rows = DocumentedTable("| text | separator set | reading |");
    ASSERT_EQ(rows.size(), sets_of_kind.size()) << "the table has a row this test cannot read";
    for (const auto& row : rows) {
        std::size_t sizes[2] = {};
        ASSERT_TRUE(ParseLengths(row[0], sizes)) << "lengths: " << row[0];
        ASSERT_EQ(sets_of_kind.count(row[1]), 1U) << "sets: " << row[1];
        ASSERT_EQ(readings.count(row[2]), 1U) << "reading: " << row[2];
        const bool long_scan = row[2] == "the long-text scan";
        for (const std::string& separators : sets_of_kind.at(row[1])) {
            for (std::size_t size = sizes[0]; size <= sizes[1]; ++size) {
                const Reading expected = !long_scan  ? readings.at(row[2])
                                         : size < 32 ? Reading::kWordScan
                                                     : long_scan_from_32;
                EXPECT_EQ(Detail::ChooseReading(size, separators), expected)
                    << size << " bytes with " << testing::PrintToString(separators) << ", row "
                    << testing::PrintToString(row);
                EXPECT_TRUE(Detail::CanRead(expected, size, separators));
            }
        }
    }
}

void ExpectSameAsLiteral(const std::string& text, const std::string& separators) {
    ExpectOutcome(text, separators,
                  Observe([&] { return LiteralVersionFromString(text, separators); }));
}

// Texts on which a slip in one reading once went unseen, with their outcomes written out.
TEST(ParseDifferentialTest, EveryReadingGivesTheKnownOutcomes) {
    const ParseOutcome absent{Version(), {}};
    const ParseOutcome one_to_four{Version(1, 2, 3, 4), {}};
    // A stray byte in a block without separators, after the fourth separator.
    const std::string stray_in_plain_block =
        "1.2.3.4.5" + std::string(23, '5') + 'x' + std::string(31, '5');
    const struct {
        std::string text;
        std::string separators;
        ParseOutcome expected;
    } cases[] = {
        // ':' after a byte below '0' is no digit, though a borrow from that byte makes it one.
        {"1.2.3.4.5.6.7.8.9.11.1.:5", ".", absent},
        {stray_in_plain_block, ".", absent},
        {stray_in_plain_block, "._", absent},
        // Separators found in the text's order of bytes, not in the machine's.
        {"1.2.3.4.5.6.7.8.9.10.11.12.13", ".", one_to_four},
        // More separators in the word, and in the block, where the fourth is found.
        {"1234567.2.3.4..." + std::string(8, '.'), ".", {Version(1234567, 2, 3, 4), {}}},
        {"1234567.2.3.4..." + std::string(48, '.'), ".", {Version(1234567, 2, 3, 4), {}}},
        // A digit as the separator inside blocks of digits, which a scan that passes over
        // blocks of digits must still look into.
        {"1515151515151515151515151515151515", "5", {Version(1, 1, 1, 1), {}}},
        {std::string(40, '0') + "75253545" + std::string(20, '0'), "5", {Version(7, 2, 3, 4), {}}},
        {"1" + std::string(40, '9') + "52535" + std::string(30, '0'), "5",
         ParseOutcome::Thrown(kelvane_test::kOutOfRange)},
    };
    for (const auto& c : cases) {
        ExpectOutcome(c.text, c.separators, c.expected);
    }
    // The first of them at every length to past four blocks: the separator in every place of
    // a word and a block.
    std::string alternating;
    while (alternating.size() < 140) {
        alternating += alternating.size() % 2 == 0 ? '1' : '5';
        ExpectSameAsLiteral(alternating, "5");
    }
}

// One byte of note at every place of texts up to past one block, in runs of digits and of
// leading zeros: a separator, a stray byte, a zero that splits nothing. The SSE2 scan reads a
// text shorter than a block as overlapping vectors, so some places are seen by two of them and
// the last bytes by the last one only.
TEST(ParseDifferentialTest, EveryReadingJudgesEveryPlaceOfShortTexts) {
    for (std::size_t size = 1; size <= 70; ++size) {
        for (const std::string& base : {std::string(size, '7'), std::string(size - 1, '0') + "3"}) {
            for (std::size_t place = 0; place < size; ++place) {
                for (const char byte : {'.', 'x', '0'}) {
                    std::string text = base;
                    text[place] = byte;
                    ExpectSameAsLiteral(text, ".");
                    ExpectSameAsLiteral(text, "-.");
                }
            }
        }
    }
}

// Texts of 32 to 63 bytes, which the SSE2 scan reads in two halves of 32 bytes, and of the
// lengths around the blocks of the texts of up to four blocks that it reads without a block
// loop: each of the first four components at the limit, above it, empty, of ten significant
// digits after leading zeros, of zeros only, of 16 and 17 digits with one significant, or
// 2^64 + 1, among components in range whose sum is above the limit; the text padded to each
// length by a fifth component or by leading zeros of major.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitForEachComponentOfTextsOfTwoHalvesAndBlocks) {
    const char* const components[] = {
        "2147483647",          "2147483648",       "",
        "9999999999",          "0002147483647",    "00000000000",
        "0004294967296",       "0000000000000001", "00000000000000001",
        "18446744073709551617"};
    std::vector<std::size_t> sizes = {64, 65, 127, 128, 129, 192, 255, 256, 257};
    for (std::size_t size = 32; size < 64; ++size) {
        sizes.push_back(size);
    }
    for (std::size_t place = 0; place < 4; ++place) {
        for (const char* component : components) {
            std::string fields[4] = {"1", "1073741824", "22", "1879048192"};
            fields[place] = component;
            const std::string version =
                fields[0] + '.' + fields[1] + '.' + fields[2] + '.' + fields[3];
            for (const std::size_t size : sizes) {
                if (version.size() + 1 > size) {
                    continue;
                }
                const std::size_t pad = size - version.size();
                for (const std::string& text :
                     {version + '.' + std::string(pad - 1, '5'), std::string(pad, '0') + version}) {
                    ExpectSameAsLiteral(text, ".");
                    ExpectSameAsLiteral(text, "._");
                }
            }
        }
    }
}

std::string RandomString(std::mt19937& random, const std::string& alphabet, std::size_t max_size) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, max_size)(random), '\0');
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (char& byte : text) {
        byte = alphabet[pick(random)];
    }
    return text;
}

// Texts of up to 24 bytes over a small alphabet, so that separators, empty components, digits
// that are separators, long runs and stray bytes all meet often.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitOnGeneratedTexts) {
    const std::string alphabet = std::string("0123456789..--_x 9\xff\x80") + '\0';
    const std::string separator_alphabet = std::string(".-_x9 \xff") + '\0';
    std::mt19937 random(42);
    for (int round = 0; round < 200000; ++round) {
        const std::string separators = RandomString(random, separator_alphabet, 3);
        ExpectSameAsLiteral(RandomString(random, alphabet, 24), separators);
    }
}

// Sets of 0 to 256 bytes, any bytes (NUL, digits and 0x80 and up among them, repeats too),
// with texts made of their members, digits and any other byte: TryVersionFromString decides
// membership as is_any_of does. Among them the set of every byte and every set of all bytes
// but one.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitForSetsOfEverySize) {
    std::mt19937 random(256);
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 5);
    std::vector<std::string> sets;
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) {
        every_byte += static_cast<char>(byte);
    }
    sets.push_back(every_byte);
    for (int byte = 0; byte < 256; ++byte) {
        std::string all_but_one = every_byte;
        all_but_one.erase(static_cast<std::size_t>(byte), 1);
        sets.push_back(all_but_one);
    }
    for (std::size_t size = 0; size <= 256; ++size) {
        for (int round = 0; round < 4; ++round) {
            std::string set(size, '\0');
            for (char& byte : set) {
                byte = static_cast<char>(any_byte(random));
            }
            sets.push_back(set);
        }
    }
    for (const std::string& separators : sets) {
        for (int round = 0; round < 24; ++round) {
            std::string text(std::uniform_int_distribution<std::size_t>(0, 100)(random), '\0');
            for (char& byte : text) {
                const int which = kind(random);
                if (which <= 1 && !separators.empty()) {
                    byte = separators[std::uniform_int_distribution<std::size_t>(
                        0, separators.size() - 1)(random)];
                } else if (which <= 4) {
                    byte = static_cast<char>('0' + any_byte(random) % 10);
                } else {
                    byte = static_cast<char>(any_byte(random));
                }
            }
            ExpectSameAsLiteral(text, separators);
        }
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

// Random texts from the alphabet, a quarter of them with one byte anywhere set to any value,
// each through every set.
void ExpectRandomTextsSameAsLiteral(const std::string& alphabet,
                                    const std::vector<std::string>& separator_sets,
                                    std::mt19937::result_type seed, int rounds,
                                    std::size_t max_size) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::uniform_int_distribution<int> one_in(0, 3);
    for (int round = 0; round < rounds; ++round) {
        std::string text = RandomString(random, alphabet, max_size);
        if (!text.empty() && one_in(random) == 0) {
            text[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] =
                static_cast<char>(any_byte(random));
        }
        for (const std::string& separators : separator_sets) {
            ExpectSameAsLiteral(text, separators);
        }
    }
}

// Texts of every length up to nine words, mostly digits and separators so that they get far,
// with now and then any byte at any place, runs of zeros across word boundaries included.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitOnLongerTexts) {
    ExpectRandomTextsSameAsLiteral(std::string("0000000123456789.......-_ x") + '\0',
                                   {".", "._-", "", "0", ".5", std::string("._- x") + '\0'}, 1234,
                                   50000, 72);
}

// Texts of up to five blocks of 64 bytes, with long runs of zeros, so that components, their
// first significant digits and stray bytes fall on every side of the boundaries of words and
// blocks, and the last bytes are read from a partial block.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitAcrossBlocks) {
    ExpectRandomTextsSameAsLiteral(std::string(40, '0') + "123456789.........-_" + 'x' + '\0',
                                   {".", "._-", "", std::string("._- x") + '\0'}, 64, 20000, 320);
}

// One byte at every place of texts of two blocks and a part, of only zeros, of four components
// and zeros, and of only non-zero digits.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitForOneByteAtEveryPlace) {
    const std::string bases[] = {std::string(150, '0'), "1.2.3." + std::string(144, '0'),
                                 "7" + std::string(149, '5')};
    for (const std::string& base : bases) {
        for (std::size_t place = 0; place < base.size(); ++place) {
            for (const char byte : {'.', '_', '1', '0', 'x', '/', ':', '\0', '\xb2', '\xff'}) {
                std::string text = base;
                text[place] = byte;
                ExpectSameAsLiteral(text, ".");
                ExpectSameAsLiteral(text, "._");
            }
        }
    }
}

#if defined(KELVANE_CORE_SSE2_SCAN)
// One byte at every place of texts of several groups of blocks that the SSE2 scan passes over
// together while they have nothing to see: zeros before the first significant digit, digits,
// zeros after three separators, and digits and separators after the fourth. Only the SSE2 scan
// has such groups; elsewhere the tests across blocks hold the word scan to long texts.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitAcrossStretchesOfQuietBlocks) {
    const std::string separated = kelvane_test::SeparatedText(600);
    const std::string bases[] = {std::string(600, '0'), "7" + std::string(599, '5'),
                                 "1.2.3." + std::string(594, '0'), separated};
    for (const std::string& base : bases) {
        for (std::size_t place = 0; place < base.size(); ++place) {
            for (const char byte : {'.', '_', '1', 'x', '\xff'}) {
                std::string text = base;
                text[place] = byte;
                ExpectSameAsLiteral(text, ".");
                ExpectSameAsLiteral(text, "._");
            }
        }
    }
}
#endif

// Versions of every length up to five blocks, so that their first four components and the
// first significant digit of a long one fall in each of the blocks that a text of up to four
// is read as without a block loop, the last of which overlaps the one before; and one byte at
// every place of such versions of the lengths around the boundaries of blocks.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitOnVersionsOfEveryLength) {
    const auto versions = [](std::size_t size) {
        const std::string separated = kelvane_test::SeparatedText(size);
        std::string late = std::string(size, '0');
        late.replace(size - size / 3, 3, "7.8");
        std::string long_fourth = "1.2.3." + std::string(size, '0');
        long_fourth.resize(size);
        long_fourth[size - 1] = '9';
        return std::vector<std::string>{separated, late, long_fourth};
    };
    for (std::size_t size = 8; size <= 320; ++size) {
        for (const std::string& text : versions(size)) {
            ExpectSameAsLiteral(text, ".");
            ExpectSameAsLiteral(text, "._");
        }
    }
    const std::size_t boundaries[] = {63, 64, 65, 127, 128, 129, 191, 192, 193, 255, 256, 257};
    for (const std::size_t size : boundaries) {
        for (const std::string& base : versions(size)) {
            for (std::size_t place = 0; place < base.size(); ++place) {
                for (const char byte : {'.', '1', 'x', '\xff'}) {
                    std::string text = base;
                    text[place] = byte;
                    ExpectSameAsLiteral(text, ".");
                    ExpectSameAsLiteral(text, "._");
                }
            }
        }
    }
}

// Numbers near the limit after every count of leading zeros up to two blocks and a part.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitAfterLongRunsOfZeros) {
    for (std::size_t zeros = 0; zeros < 150; ++zeros) {
        for (const char* number : {"", "1", "2147483647", "2147483648", "99999999999"}) {
            for (const char* rest : {"", ".1", ".1.2.3.4", "x"}) {
                const std::string text = std::string(zeros, '0') + number + rest;
                ExpectSameAsLiteral(text, ".");
                ExpectSameAsLiteral("1.2." + text, ".");
                ExpectSameAsLiteral(text, ".-");
            }
        }
    }
}

// A byte that a locale calls a digit, at every place of a text that the word scan reads in
// full words and in its last, partial one, of one that the SSE2 scan reads in whole and
// partial blocks, and of a text short enough for the short reading.
TEST(ParseDifferentialTest, AgreesWithLiteralSplitInOtherLocales) {
    const int tried = kelvane_test::ForEachLocale([](const char* name) {
        SCOPED_TRACE(name);
        for (const std::string& base :
             {std::string("1.22.333.4444.55555.666666.7"), std::string("1.22.333.4444.5"),
              "1.22.333.4444.5" + std::string(60, '0') + "7.8" + std::string(60, '9')}) {
            for (int byte = 128; byte < 256; ++byte) {
                for (std::size_t place = 0; place < base.size(); ++place) {
                    std::string text = base;
                    text[place] = static_cast<char>(byte);
                    ExpectSameAsLiteral(text, ".");
                    ExpectSameAsLiteral(text, "._");
                }
            }
        }
    });
    if (tried == 0) {
        GTEST_SKIP() << "no locale besides C is installed";
    }
}

} // namespace
