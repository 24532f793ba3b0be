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
#include <cstring>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

constexpr std::size_t kSmallSetMin = 2;
constexpr std::size_t kSmallSetMax = 4;

class SmallSet {
public:
    // The first two and the last two of the kSmallSetMin to kSmallSetMax members, which overlap
    // for fewer than four: a member twice changes nothing.
    SmallSet(const char* members, std::size_t size) noexcept {
        std::uint16_t first = 0;
        std::uint16_t last = 0;
        std::memcpy(&first, members, sizeof first);
        std::memcpy(&last, members + size - sizeof last, sizeof last);
        lanes_ = first | std::uint32_t{last} << 16U;
    }
    bool operator()(char byte) const noexcept {
        return HasZeroByte(lanes_ ^ kLaneOnes<std::uint32_t> * static_cast<unsigned char>(byte));
    }
    // Whether a lane is '0' to '9': its low seven bits at most 0x39 and at least 0x30, and its
    // top bit clear; no lane borrows from or carries into the next.
    bool HoldsDigit() const noexcept {
        constexpr std::uint32_t kHigh = kLaneHighBits<std::uint32_t>;
        const std::uint32_t low = lanes_ & 0x7F7F7F7FU;
        const std::uint32_t at_most = (0x39393939U | kHigh) - low;
        const std::uint32_t at_least = low + (kHigh - 0x30303030U);
        return (at_most & at_least & ~lanes_ & kHigh) != 0;
    }

private:
    std::uint32_t lanes_ = 0;
};

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
