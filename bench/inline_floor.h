// SPDX-License-Identifier: MIT
// The inline floors: the library's comparison and hash on four plain integers, inlined where
// they are used. Ours is a call into the shared library for the same work, so a ratio against
// them shows what the call and the layout of a Version cost, and nothing else.
#ifndef KELVANE_CORE_BENCH_INLINE_FLOOR_H
#define KELVANE_CORE_BENCH_INLINE_FLOOR_H

#include <cstddef>
#include <cstdint>

namespace inline_floor {

struct Fields {
    std::int32_t values[4];
};

// Two components as one unsigned key that orders like the signed pair (the sign bit flipped).
inline std::uint64_t OrderKey(std::int32_t high, std::int32_t low) {
    constexpr std::uint32_t kSignBit = 0x80000000U;
    return (std::uint64_t{static_cast<std::uint32_t>(high) ^ kSignBit} << 32U) |
           (static_cast<std::uint32_t>(low) ^ kSignBit);
}

// Version's operator<: the two keys compared and combined bitwise, with no branch.
inline bool Less(const Fields& lhs, const Fields& rhs) {
    const std::uint64_t lhs_high = OrderKey(lhs.values[0], lhs.values[1]);
    const std::uint64_t rhs_high = OrderKey(rhs.values[0], rhs.values[1]);
    const auto high_less = static_cast<unsigned>(lhs_high < rhs_high);
    const auto high_equal = static_cast<unsigned>(lhs_high == rhs_high);
    const auto low_less = static_cast<unsigned>(OrderKey(lhs.values[2], lhs.values[3]) <
                                                OrderKey(rhs.values[2], rhs.values[3]));
    return (high_less | (high_equal & low_less)) != 0U;
}

// std::hash<Version>'s mix.
inline std::uint64_t Mix(std::uint64_t value) {
    value ^= value >> 33U;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33U;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33U;
    return value;
}

inline std::size_t Hash(std::int32_t major, std::int32_t minor, std::int32_t patch,
                        std::int32_t build) {
    const auto pack = [](std::int32_t first, std::int32_t second) {
        return (std::uint64_t{static_cast<std::uint32_t>(first)} << 32U) |
               static_cast<std::uint32_t>(second);
    };
    return static_cast<std::size_t>(Mix(pack(major, minor) ^ Mix(pack(patch, build))));
}

} // namespace inline_floor

#endif
