// SPDX-License-Identifier: MIT
// A version's place in the order as one 128-bit unsigned number in two halves: the four
// components with their sign bits flipped, major first, so that INT32_MIN..INT32_MAX maps onto
// 0..UINT32_MAX in order and the keys compare as the versions do. The requirement's intervals
// are held as keys, so matching compares two pairs of integers and builds nothing.
#ifndef KELVANE_CORE_SRC_REQUIREMENT_KEY_H
#define KELVANE_CORE_SRC_REQUIREMENT_KEY_H

#include <kelvane/core/version.h>

#include "../common/fields.h"
#include "../common/platform.h"

#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

struct Key {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr std::uint32_t kSignBit = 0x80000000U;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
// The key of (INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN), below every valid version.
constexpr Key kLeastKey = {0, 0};
// The key of (INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX).
constexpr Key kGreatestKey = {kAllOnes, kAllOnes};

inline std::uint64_t KeyHalf(std::int32_t first, std::int32_t second) noexcept {
    return (std::uint64_t{static_cast<std::uint32_t>(first) ^ kSignBit} << 32U) |
           (static_cast<std::uint32_t>(second) ^ kSignBit);
}

KELVANE_CORE_INLINE Key KeyOf(const Fields& fields) noexcept {
    return {KeyHalf(fields.values[0], fields.values[1]),
            KeyHalf(fields.values[2], fields.values[3])};
}

KELVANE_CORE_INLINE Key KeyOf(const Version& version) noexcept { return KeyOf(FieldsOf(version)); }

inline std::int32_t FieldOfHalf(std::uint64_t half, unsigned shift) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(half >> shift) ^ kSignBit);
}

inline Fields FieldsOfKey(const Key& key) noexcept {
    return Fields{{FieldOfHalf(key.high, 32U), FieldOfHalf(key.high, 0U), FieldOfHalf(key.low, 32U),
                   FieldOfHalf(key.low, 0U)}};
}

inline Version VersionOfKey(const Key& key) noexcept { return MakeVersion(FieldsOfKey(key)); }

inline bool operator==(const Key& lhs, const Key& rhs) noexcept {
    return lhs.high == rhs.high && lhs.low == rhs.low;
}

inline bool operator!=(const Key& lhs, const Key& rhs) noexcept { return !(lhs == rhs); }

#if defined(__SIZEOF_INT128__)
// One 128-bit comparison is a compare and a subtract with borrow: no branch to mispredict.
__extension__ typedef unsigned __int128 WideKey;

KELVANE_CORE_INLINE WideKey Widened(const Key& key) noexcept {
    return (static_cast<WideKey>(key.high) << 64U) | key.low;
}

KELVANE_CORE_INLINE bool operator<(const Key& lhs, const Key& rhs) noexcept {
    return Widened(lhs) < Widened(rhs);
}
#else
KELVANE_CORE_INLINE bool operator<(const Key& lhs, const Key& rhs) noexcept {
    return lhs.high < rhs.high || (lhs.high == rhs.high && lhs.low < rhs.low);
}
#endif

KELVANE_CORE_INLINE bool operator<=(const Key& lhs, const Key& rhs) noexcept {
    return !(rhs < lhs);
}

// lhs - rhs modulo 2^128. Two keys' differences from one base compare as the keys do when both
// lie at or above it, and a key below it wraps above every such difference, so one comparison
// tests both ends of a window (key - base <= width).
KELVANE_CORE_INLINE Key Minus(const Key& lhs, const Key& rhs) noexcept {
    return {lhs.high - rhs.high - static_cast<std::uint64_t>(lhs.low < rhs.low), lhs.low - rhs.low};
}

inline const Key& Lesser(const Key& lhs, const Key& rhs) noexcept { return rhs < lhs ? rhs : lhs; }

inline const Key& Greater(const Key& lhs, const Key& rhs) noexcept { return lhs < rhs ? rhs : lhs; }

// The key just below; key is not kLeastKey.
inline Key Predecessor(const Key& key) noexcept {
    return {key.low == 0 ? key.high - 1 : key.high, key.low - 1};
}

// The key just above; key is not kGreatestKey.
inline Key Successor(const Key& key) noexcept {
    return {key.low == kAllOnes ? key.high + 1 : key.high, key.low + 1};
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
