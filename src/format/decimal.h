// SPDX-License-Identifier: MIT
// Decimal digits of a component for the writers: its digit count without a branch or loop,
// and the digit pairs that write two digits per store.
#ifndef KELVANE_CORE_SRC_FORMAT_DECIMAL_H
#define KELVANE_CORE_SRC_FORMAT_DECIMAL_H

#include "../common/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The largest component of four digits at most: nearly every component of a version. The
// writers give these a path of their own, with at most two digit pairs and no loop.
constexpr std::uint32_t kFourDigitsMax = 9999;

// Unsigned, so that the magnitude of -2147483648 is representable.
inline std::uint32_t Magnitude(std::int32_t value) noexcept {
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0U - bits : bits;
}

// The digit count from the highest set bit and one table load: adding the entry for that bit
// makes bits 32 and up hold the count (Kendall Willets' method, as in {fmt}'s count_digits).
struct DigitCountTable {
    std::uint64_t add[32];
};

constexpr DigitCountTable MakeDigitCountTable() {
    DigitCountTable table{};
    for (int bits = 0; bits < 32; ++bits) {
        const std::uint64_t smallest = std::uint64_t{1} << bits;
        std::uint64_t digits = 1;
        std::uint64_t power = 10;
        while (power <= smallest) {
            power *= 10;
            ++digits;
        }
        table.add[bits] =
            (digits << 32U) + (power < 2 * smallest ? (std::uint64_t{1} << 32U) - power : 0);
    }
    return table;
}

constexpr DigitCountTable kDigitCounts = MakeDigitCountTable();

inline std::size_t DigitCount(std::uint32_t magnitude) noexcept {
    return static_cast<std::size_t>((magnitude + kDigitCounts.add[HighestSetBit(magnitude | 1U)]) >>
                                    32U);
}

// The length of a component's text, its sign included.
inline std::size_t ComponentLength(std::int32_t value) noexcept {
    return static_cast<std::size_t>(value < 0) + DigitCount(Magnitude(value));
}

// Two ASCII digits for each value 0 to 99.
constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

inline void WritePair(char* out, std::uint32_t value) noexcept {
    std::memcpy(out, kDigitPairs + std::size_t{2} * value, 2);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
