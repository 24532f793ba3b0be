// SPDX-License-Identifier: MIT
// The word scan's primitives on their own. Each byte test must answer for a byte from that
// byte alone, whatever its neighbours hold: a carry or borrow from one byte into the next
// changes the answer only next to certain bytes, which whole texts seldom place there. And a
// word must hold the same bytes in the same places on every byte order.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parse/words.h"

namespace {

namespace Detail = Kelvane::Core::Util::Detail;
using Detail::Word;

// A word of eight byte values, byte n in bits 8n to 8n + 7, made without the primitives.
Word WordOf(const unsigned (&bytes)[8]) {
    Word word = 0;
    for (std::size_t place = 0; place < 8; ++place) {
        word |= Word{bytes[place]} << (8 * place);
    }
    return word;
}

struct ByteTest {
    const char* name;
    Word (*test)(Word);
    bool (*selects)(unsigned byte);
};

const ByteTest kByteTests[] = {
    {"NonZeroBytes", Detail::NonZeroBytes, [](unsigned byte) { return byte != 0; }},
    {"ZeroBytes", Detail::ZeroBytes, [](unsigned byte) { return byte == 0; }},
    {"NonDigitBytes", Detail::NonDigitBytes,
     [](unsigned byte) { return byte < '0' || byte > '9'; }},
};

// Empty when the mask has 0x80 exactly in the bytes that test selects and nothing else.
std::string Mismatch(const ByteTest& test, const unsigned (&bytes)[8]) {
    Word expected = 0;
    for (std::size_t place = 0; place < 8; ++place) {
        expected |= test.selects(bytes[place]) ? Word{0x80} << (8 * place) : 0;
    }
    const Word mask = test.test(WordOf(bytes));
    if (mask == expected) {
        return {};
    }
    std::string text = std::string(test.name) + " of bytes";
    for (const unsigned byte : bytes) {
        text += ' ' + std::to_string(byte);
    }
    return text + ": " + std::to_string(mask) + " instead of " + std::to_string(expected);
}

// Every pair of values in every two neighbouring places, among bytes that start carries and
// borrows (0x00, 0xFF) or sit at the edges of the digits ('/', ':').
TEST(WordPrimitivesTest, ByteTestsAreExactWhateverTheNeighbours) {
    for (const unsigned filler : {0x00U, 0x2FU, 0x3AU, 0xFFU}) {
        for (std::size_t place = 0; place + 1 < 8; ++place) {
            for (unsigned low = 0; low < 256; ++low) {
                for (unsigned high = 0; high < 256; ++high) {
                    unsigned bytes[8] = {filler, filler, filler, filler,
                                         filler, filler, filler, filler};
                    bytes[place] = low;
                    bytes[place + 1] = high;
                    for (const ByteTest& test : kByteTests) {
                        const std::string mismatch = Mismatch(test, bytes);
                        ASSERT_EQ(mismatch, "");
                    }
                }
            }
        }
    }
}

TEST(WordPrimitivesTest, ByteTestsAreExactOnRandomWords) {
    std::mt19937 random(8);
    std::uniform_int_distribution<unsigned> any_byte(0, 255);
    for (int round = 0; round < 100000; ++round) {
        unsigned bytes[8];
        for (unsigned& byte : bytes) {
            byte = any_byte(random);
        }
        for (const ByteTest& test : kByteTests) {
            ASSERT_EQ(Mismatch(test, bytes), "");
        }
    }
}

// The first byte of the text is the lowest of the word on little- and big-endian machines.
TEST(WordPrimitivesTest, LoadWordPutsTheFirstByteLowestOnEveryByteOrder) {
    EXPECT_EQ(Detail::LoadWord("\x01\x02\x03\x04\x05\x06\x07\x08"), 0x0807060504030201U);
    EXPECT_EQ(Detail::LoadWord("\x81\x92\xa3\xb4\xc5\xd6\xe7\xf8"), 0xf8e7d6c5b4a39281U);
    // Bytes above 0x7F are not sign-extended into their neighbours.
    for (std::size_t place = 0; place < 8; ++place) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            char bytes[8] = {};
            bytes[place] = static_cast<char>(byte);
            EXPECT_EQ(Detail::LoadWord(bytes), Word{byte} << (8 * place));
        }
    }
    // What the scans make of a word: the place of its first byte that is not a digit.
    EXPECT_EQ(Detail::FirstByte(Detail::NonDigitBytes(Detail::LoadWord("12.45678"))), 2U);
    EXPECT_EQ(Detail::FirstByte(Detail::NonDigitBytes(Detail::LoadWord("1234567x"))), 7U);
}

// The last 1 to 7 bytes of a text, read from a block of exactly that size, so that a read
// past it is an error under AddressSanitizer and valgrind.
TEST(WordPrimitivesTest, LoadPartialWordReadsExactlyTheLastBytes) {
    for (std::size_t length = 1; length < 8; ++length) {
        for (const unsigned first : {0x01U, 0x80U, 0xF9U}) {
            char pattern[8] = {};
            Word expected = 0;
            for (std::size_t place = 0; place < length; ++place) {
                pattern[place] = static_cast<char>(first + place);
                expected |= Word{first + place} << (8 * place);
            }
            // Copied into a block of exactly its length; written in place there, GCC 12 at -O3
            // warns of a write into "a region of size 0" that the loop never makes.
            const std::vector<char> bytes(pattern, pattern + length);
            EXPECT_EQ(Detail::LoadPartialWord(bytes.data(), length), expected)
                << length << " bytes from " << first;
        }
    }
}

// Whatever is selected above it, the first selected byte is the one found.
TEST(WordPrimitivesTest, FirstByteIsTheLowestSelectedByte) {
    for (unsigned selected = 1; selected < 256; ++selected) {
        Word mask = 0;
        std::size_t lowest = 8;
        for (std::size_t place = 8; place-- > 0;) {
            if ((selected >> place & 1U) != 0) {
                mask |= Word{0x80} << (8 * place);
                lowest = place;
            }
        }
        EXPECT_EQ(Detail::FirstByte(mask), lowest) << selected;
    }
}

} // namespace
