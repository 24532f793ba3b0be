// SPDX-License-Identifier: MIT
// Digit tests and values: the plain test for '0' to '9', the C runtime's test in the current
// locale, and a component's value: of a few digits as they are, or capped so that any length
// of digits fits.
#ifndef KELVANE_CORE_SRC_COMMON_DIGITS_H
#define KELVANE_CORE_SRC_COMMON_DIGITS_H

#include "platform.h"

#include <cctype>
#include <cstddef>
#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The largest value a component may have: the largest int32_t.
constexpr std::uint64_t kComponentMax = 2147483647;
// Accumulated values stop growing here: any length of digits stays in range of uint64_t,
// and every saturated value still compares above kComponentMax.
constexpr std::uint64_t kSaturated = kComponentMax + 1;

// The value of a byte '0' to '9'; 10 or more for every other byte.
inline unsigned DigitValue(char byte) noexcept {
    return static_cast<unsigned char>(byte) - static_cast<unsigned>('0');
}

inline bool IsAsciiDigit(char byte) noexcept { return DigitValue(byte) < 10U; }

// The C runtime's digit test in the current locale. Every locale counts '0' to '9' as digits,
// so the runtime is asked about other bytes only, which no accepted text holds; the cast keeps
// bytes above 0x7F from reaching isdigit as negative values, which is undefined behaviour.
// GCC and Clang turn a direct call of isdigit into a test for '0' to '9', but Windows' runtime
// also calls the superscripts 0xB2, 0xB3 and 0xB9 digits in its code pages: through a pointer
// the compiler cannot see through, the runtime itself answers (docs/parsing.md).
inline bool IsLocaleDigit(char byte) noexcept {
    int (*const volatile runtime_isdigit)(int) = &std::isdigit;
    return IsAsciiDigit(byte) || runtime_isdigit(static_cast<unsigned char>(byte)) != 0;
}

// The value after one more digit, held at kSaturated.
inline std::uint64_t AppendCapped(std::uint64_t value, unsigned digit) noexcept {
    const std::uint64_t next = value * 10U + digit;
    return next < kSaturated ? next : kSaturated;
}

// Leading zeros carry no meaning, so a component of more significant digits than this is out
// of range whatever they are, and one of at most this many fits an uint64_t.
constexpr std::ptrdiff_t kMaxSignificantDigits = 10;

// The value of the 1 to kMaxSignificantDigits digits '0' to '9' in [first, last), uncapped; the
// first digit needs no multiplication, which is all that most components have.
KELVANE_CORE_INLINE std::uint64_t ValueOfDigits(const char* first, const char* last) noexcept {
    std::uint64_t value = DigitValue(*first);
    while (++first != last) {
        value = value * 10U + DigitValue(*first);
    }
    return value;
}

// The value of the digits '0' to '9' in [first, last), or kSaturated when there are more than
// kMaxSignificantDigits of them, which is out of range once leading zeros are passed over.
inline std::uint64_t CappedValue(const char* first, const char* last) noexcept {
    if (last - first > kMaxSignificantDigits) {
        return kSaturated;
    }
    std::uint64_t value = 0;
    for (; first != last; ++first) {
        value = value * 10U + DigitValue(*first);
    }
    return value;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
