// SPDX-License-Identifier: MIT
// A separator set of any size as 256 bits on the stack, built once per call: membership is
// one shift and mask per byte, and nothing is allocated, where is_any_of copies a set of more
// than 16 bytes to the heap and searches it for every byte. Members are exactly the bytes of
// the set, as is_any_of decides them.
#ifndef KELVANE_CORE_SRC_PARSE_BYTE_SET_H
#define KELVANE_CORE_SRC_PARSE_BYTE_SET_H

#include "../common/platform.h"
#include "words.h"

#include <cstddef>
#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

class ByteSet {
public:
    ByteSet(const char* members, std::size_t size) noexcept {
        for (std::size_t index = 0; index != size; ++index) {
            const std::uint64_t byte = Byte(members[index]);
            bits_[byte >> 6U] |= std::uint64_t{1} << (byte & 63U);
        }
    }
    bool operator()(char byte) const noexcept {
        const std::uint64_t value = Byte(byte);
        return (bits_[value >> 6U] >> (value & 63U) & 1U) != 0;
    }
    // Whether '0' to '9' (bits 48 to 57 of the first word) hold a member.
    bool HoldsDigit() const noexcept { return (bits_[0] >> 48U & 0x3FFU) != 0; }
    // Whether every member is below 0x80.
    bool HoldsAsciiOnly() const noexcept { return (bits_[2] | bits_[3]) == 0; }
    // The members among the bytes of a word, asked only about its non-digits, as the scans
    // ask a set that holds no digit (separators.h).
    Word Members(Word word, Word non_digits) const noexcept {
        return MembersAmongNonDigits(*this, word, non_digits);
    }
    Word NonMembers(Word word, Word non_digits) const noexcept {
        return non_digits & ~Members(word, non_digits);
    }
    // Up to max of the members, lowest first, into members; the number of members.
    std::size_t List(char* members, std::size_t max) const noexcept {
        std::size_t count = 0;
        for (std::size_t word = 0; word < 4; ++word) {
            for (std::uint64_t bits = bits_[word]; bits != 0; bits &= bits - 1) {
                if (count < max) {
                    members[count] = static_cast<char>(word * 64 + LowestSetBit(bits));
                }
                ++count;
            }
        }
        return count;
    }

private:
    std::uint64_t bits_[4] = {0, 0, 0, 0};
};

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
