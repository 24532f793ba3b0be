// SPDX-License-Identifier: MIT
// Eight bytes of text as one 64-bit word (SWAR: SIMD within a register), the first byte in the
// lowest eight bits whatever the machine's byte order. The tests on words give a mask with
// 0x80 in each byte they select; each is exact per byte, since no carry or borrow crosses from
// one byte into the next, so a byte's answer never depends on its neighbours.
#ifndef KELVANE_CORE_SRC_PARSE_WORDS_H
#define KELVANE_CORE_SRC_PARSE_WORDS_H

#include "../common/platform.h"

#include <cstddef>
#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

using Word = std::uint64_t;
constexpr std::size_t kWordBytes = 8;
// The word scan passes over a block of words after one test when it has nothing to see.
constexpr std::size_t kWordsPerBlock = 4;
constexpr std::size_t kWordBlockBytes = kWordsPerBlock * kWordBytes;
constexpr Word kOnes = 0x0101010101010101U;
constexpr Word kHighBits = kOnes * 0x80U;
constexpr Word kLowBits = kOnes * 0x7FU;

// Written byte by byte so that it means the same on every machine; compilers make one load
// of it, with a byte swap where the machine is big-endian.
inline Word LoadWord(const char* bytes) noexcept {
    return Byte(bytes[0]) | Byte(bytes[1]) << 8U | Byte(bytes[2]) << 16U | Byte(bytes[3]) << 24U |
           Byte(bytes[4]) << 32U | Byte(bytes[5]) << 40U | Byte(bytes[6]) << 48U |
           Byte(bytes[7]) << 56U;
}

inline Word LoadFour(const char* bytes) noexcept {
    return Byte(bytes[0]) | Byte(bytes[1]) << 8U | Byte(bytes[2]) << 16U | Byte(bytes[3]) << 24U;
}

// The last 1 to 7 bytes of a text, zeros above them, without reading past the text: two
// overlapping four-byte reads, or the first, the middle and the last byte.
inline Word LoadPartialWord(const char* bytes, std::size_t length) noexcept {
    if (length >= 4) {
        return LoadFour(bytes) | LoadFour(bytes + length - 4) << (8 * (length - 4));
    }
    return Byte(bytes[0]) | Byte(bytes[length / 2]) << (8 * (length / 2)) |
           Byte(bytes[length - 1]) << (8 * (length - 1));
}

// The value with 1 in each byte of a word of any width, and with 0x80.
template <typename Lanes> constexpr Lanes kLaneOnes = static_cast<Lanes>(~Lanes{0}) / 0xFFU;
template <typename Lanes> constexpr Lanes kLaneHighBits = kLaneOnes<Lanes> * 0x80U;

// The low seven bits of each byte plus 0x7F set its top bit exactly when they are not all
// zero; the sums stay below 0x100, so no carry crosses into the next byte (Hacker's Delight,
// section 6-1).
constexpr Word NonZeroBytes(Word word) noexcept {
    return (((word & kLowBits) + kLowBits) | word) & kHighBits;
}

constexpr Word ZeroBytes(Word word) noexcept { return NonZeroBytes(word) ^ kHighBits; }

// Whether any byte is zero, for a word of any width: one step fewer than ZeroBytes, whose mask
// it does not give (a borrow may mark a byte above a zero one), but the lowest zero byte always
// sets its bit, so the answer is exact.
template <typename Lanes> constexpr bool HasZeroByte(Lanes word) noexcept {
    return ((word - kLaneOnes<Lanes>)&~word & kLaneHighBits<Lanes>) != 0;
}

// The same range test: the exclusive or maps '0' to '9' onto 0 to 9 with no borrow between
// bytes, and adding 0x76 to the low seven bits sets the top bit from 10 up.
constexpr Word NonDigitBytes(Word word) noexcept {
    const Word offset = word ^ (kOnes * 0x30U);
    return (((offset & kLowBits) + kOnes * (0x80U - 10U)) | offset) & kHighBits;
}

// The index of the first selected byte; mask is not zero.
constexpr std::size_t FirstByte(Word mask) noexcept { return LowestSetBit(mask) / 8; }

// The members of a set among the bytes of word that non_digits selects, for a set that answers
// one byte at a time: the scans ask such a set about non-digits only, so it holds no digit.
template <typename IsMember>
Word MembersAmongNonDigits(const IsMember& is_member, Word word, Word non_digits) {
    Word members = 0;
    for (; non_digits != 0; non_digits &= non_digits - 1) {
        const std::size_t shift = 8 * FirstByte(non_digits);
        if (is_member(static_cast<char>(word >> shift))) {
            members |= Word{0x80} << shift;
        }
    }
    return members;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
