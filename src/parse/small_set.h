// SPDX-License-Identifier: MIT
// A separator set of two to four bytes for a short text, as the four bytes of one word: a short
// text asks about a few bytes only, so the 256-bit table (byte_set.h) would cost more to build
// than it saves. Membership is the zero-byte test of words.h against the byte in every lane,
// exactly the bytes of the set, as is_any_of decides them.
#ifndef KELVANE_CORE_SRC_PARSE_SMALL_SET_H
#define KELVANE_CORE_SRC_PARSE_SMALL_SET_H

#include "../common/platform.h"
#include "words.h"

#include <cstddef>
#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

constexpr std::size_t kSmallSetMin = 2;
constexpr std::size_t kSmallSetMax = 4;

class SmallSet {
public:
    // The first two and the last two of the kSmallSetMin to kSmallSetMax members, which overlap
    // for fewer than four: a member twice changes nothing. They fill both halves of the word,
    // so that no lane is left zero to match a NUL.
    SmallSet(const char* members, std::size_t size) noexcept
        : lanes_((LoadTwo(members) | LoadTwo(members + size - 2) << 16U) * kHalves) {}
    bool operator()(char byte) const noexcept {
        return ZeroBytes(lanes_ ^ (kOnes * Byte(byte))) != 0;
    }
    bool HoldsDigit() const noexcept { return NonDigitBytes(lanes_) != kHighBits; }

private:
    static constexpr Word kHalves = (Word{1} << 32U) + 1U;
    static Word LoadTwo(const char* bytes) noexcept {
        return Byte(bytes[0]) | Byte(bytes[1]) << 8U;
    }

    Word lanes_;
};

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
