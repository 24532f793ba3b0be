// SPDX-License-Identifier: MIT
// The short reading: texts of up to kShortTextMax bytes with a set that holds no digit, as
// most callers have them. Two things make it cheaper per byte than the byte loop, which tests
// each byte against the separators, against '0' to '9' and against the end:
// - The end needs no test inside a number. A std::string is followed by its terminating NUL,
//   which may be read, and which is not a digit, so it stops every run of digits as a sentinel
//   stops a search (Knuth, The Art of Computer Programming, vol. 3, section 6.1, Algorithm Q).
//   Whether the run stopped at the end is asked once per component.
// - Digits are tested first, and only a byte that is not one is asked whether it separates.
// A text this short has no component that overflows an uint64_t, so values are not capped;
// the common case, no component empty or above the range, needs one test of all values at
// once, and every other case is handed to the byte loop, whose verdict is exact.
#include "readings.h"
#include "rules.h"
#include "separators.h"

#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {
namespace {

// What ends the short reading early. A byte that is neither a digit nor a separator (stray)
// rejects the text whatever else it holds, unless the locale calls it a digit. Everything else
// (an empty component, one out of range, such a locale digit) the byte loop judges, since there
// the failure of the highest component decides.
KELVANE_CORE_COLD Version ShortTextOutlier(const std::string& text, const std::string& separators,
                                           const char* stray) {
    if (stray != nullptr && !IsDigit(*stray)) {
        return AllAbsent();
    }
    return ParseByteAtATime(text, separators);
}

// The value of the run of digits that starts at pos with first_digit, pos left at the first
// byte after it. Every run ends, at the latest at the NUL after the text; it is not capped.
KELVANE_CORE_INLINE std::uint64_t ReadDigitRun(const char*& pos, unsigned first_digit) noexcept {
    std::uint64_t value = first_digit;
    for (unsigned digit = DigitValue(*++pos); digit <= 9U; digit = DigitValue(*++pos)) {
        value = value * 10U + digit;
    }
    return value;
}

// The byte at pos when it is neither the end of the text nor a separator; null otherwise.
template <typename IsSeparator>
const char* StrayOrNull(const char* pos, const char* end, const IsSeparator& is_separator) {
    return pos == end || is_separator(*pos) ? nullptr : pos;
}

template <typename IsSeparator>
KELVANE_CORE_INLINE Version ReadShortText(const std::string& text, const std::string& separators,
                                          const IsSeparator& is_separator) {
    const char* pos = text.data();
    const char* const end = pos + text.size();        // *end is the terminating NUL
    FieldPairs fields = {{kAbsentPair, kAbsentPair}}; // absent unless read
    std::uint64_t all_bits = 0;                       // above kComponentMax when one value is
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = 0; index < kFieldCount; ++index) {
        const unsigned first_digit = DigitValue(*pos);
        if (first_digit > 9U) { // an empty component or a stray byte
            return ShortTextOutlier(text, separators, StrayOrNull(pos, end, is_separator));
        }
        const std::uint64_t value = ReadDigitRun(pos, first_digit);
        all_bits |= value;
        std::uint64_t& pair = fields.pairs[index / 2];
        pair = WithField(pair, index % 2, value);
        if (pos == end) {
            break;
        }
        if (!is_separator(*pos)) {
            return ShortTextOutlier(text, separators, pos);
        }
        ++pos;
    }
    for (; pos != end; ++pos) { // components after the fourth: the character test only
        if (!IsAsciiDigit(*pos) && !is_separator(*pos)) {
            return ShortTextOutlier(text, separators, pos);
        }
    }
    if (all_bits > kComponentMax) {
        return ShortTextOutlier(text, separators, nullptr);
    }
    return MakeVersion(fields);
}

KELVANE_CORE_NOINLINE Version ReadShortTextWithSet(const std::string& text,
                                                   const std::string& separators) {
    return ReadShortText(text, separators, IsAnyOfSeparators(separators));
}

} // namespace

// Each kept apart, so that the reading with one separator needs no room for is_any_of, and
// so that where its loops fall does not depend on the choice in front of it.
KELVANE_CORE_NOINLINE Version ReadShortTextWithSeparator(const std::string& text,
                                                         const std::string& separators) {
    return ReadShortText(text, separators, IsSingleSeparator(separators[0]));
}

Version ParseShortText(const std::string& text, const std::string& separators) {
    if (text.size() <= kShortTextMax) {
        if (separators.size() == 1) {
            if (!IsAsciiDigit(separators[0])) {
                return ReadShortTextWithSeparator(text, separators);
            }
        } else if (!HoldsDigit(separators)) {
            return ReadShortTextWithSet(text, separators);
        }
    }
    return ParseByteAtATime(text, separators);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
