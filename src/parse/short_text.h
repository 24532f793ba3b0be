// SPDX-License-Identifier: MIT
// The short reading: short texts (up to kShortTextMax bytes) with a set that holds no digit, as
// most callers have them. Two things make it cheaper per byte than the byte loop, which tests
// each byte against the separators, against '0' to '9' and against the end:
// - The end needs no test inside a number: the byte after the text (a std::string's
//   terminating NUL) is not a digit, so it stops every run of digits as a sentinel stops a
//   search (Knuth, TAOCP vol. 3, 6.1, Algorithm Q). Whether the run stopped at the end is asked
//   once per component.
// - Digits are tested first, and only a byte that is not one is asked whether it separates.
// A short text has no component that overflows an uint64_t, so values are not capped; the
// common case, no component empty or above the range, needs one test of all values at once,
// and every other case falls back to the byte loop. TryVersionFromString's texts have no such
// byte after them: for them each run also stops at the end. Included by the readings' units
// only: the entries are in short_text.cpp and is_any_of_readings.cpp.
#ifndef KELVANE_CORE_SRC_PARSE_SHORT_TEXT_H
#define KELVANE_CORE_SRC_PARSE_SHORT_TEXT_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "readings.h"
#include "separators.h"
#include "verdict.h"

#include <cstddef>
#include <cstdint>
namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The reading itself, of internal linkage in each unit that includes it, so that the
// compiler may shape its calls; the entries below are its only way in.
namespace {

// Where the short reading stops early, out of line: at a stray byte (one that is neither a
// digit nor a separator), or with stray null at an empty component or one out of range, which
// the byte loop judges, since there the failure of the highest component decides.
template <typename Separators, typename OutOfRange>
KELVANE_CORE_COLD Version StopEarly(const char* text, const char* end,
                                    SetArgument<Separators> separators, const char* stray,
                                    PolicyArgument<OutOfRange> out_of_range) {
    const auto size = static_cast<std::size_t>(end - text);
    if (stray != nullptr) {
        return VerdictAtStray<Separators, OutOfRange>(*stray, text, size, separators, out_of_range);
    }
    return FallBackToByteLoop<Separators, OutOfRange>(text, size, separators, out_of_range);
}

// The value of the byte at pos as DigitValue gives it; the end of the text, which holds no
// digit, is read only where a NUL follows the text.
template <bool kNulAfterText>
KELVANE_CORE_INLINE unsigned DigitAt(const char* pos, const char* end) noexcept {
    if (!kNulAfterText && pos == end) {
        return 10U;
    }
    return DigitValue(*pos);
}

// The value of the run of digits that starts at pos with first_digit, pos left at the first
// byte after it. Every run ends, at the latest at the end of the text; it is not capped.
template <bool kNulAfterText> KELVANE_CORE_INLINE std::uint64_t
ReadDigitRun(const char*& pos, const char* end, unsigned first_digit) noexcept {
    std::uint64_t value = first_digit;
    for (unsigned digit = DigitAt<kNulAfterText>(++pos, end); digit <= 9U;
         digit = DigitAt<kNulAfterText>(++pos, end)) {
        value = value * 10U + digit;
    }
    return value;
}

// The byte at pos when it is neither the end of the text nor a separator; null otherwise.
template <typename Separators>
const char* StrayOrNull(const char* pos, const char* end, const Separators& is_separator) {
    return pos == end || is_separator(*pos) ? nullptr : pos;
}

template <typename Separators, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadShort(const char* text, std::size_t size,
                                      const Separators& is_separator, OutOfRange& out_of_range) {
    constexpr bool kNul = OutOfRange::kNulAfterText;
    const char* pos = text;
    const char* const end = pos + size;               // *end is not a digit, or not read
    FieldPairs fields = {{kAbsentPair, kAbsentPair}}; // absent unless read
    std::uint64_t all_bits = 0;                       // above kComponentMax when one value is
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = 0; index < kFieldCount; ++index) {
        const unsigned first_digit = DigitAt<kNul>(pos, end);
        if (first_digit > 9U) { // an empty component or a stray byte
            return StopEarly<Separators, OutOfRange>(
                text, end, is_separator, StrayOrNull(pos, end, is_separator), out_of_range);
        }
        const std::uint64_t value = ReadDigitRun<kNul>(pos, end, first_digit);
        all_bits |= value;
        std::uint64_t& pair = fields.pairs[index / 2];
        pair = WithField(pair, index % 2, value);
        if (pos == end) {
            break;
        }
        if (!is_separator(*pos)) {
            return StopEarly<Separators, OutOfRange>(text, end, is_separator, pos, out_of_range);
        }
        ++pos;
    }
    for (; pos != end; ++pos) { // components after the fourth: the character test only
        if (!IsAsciiDigit(*pos) && !is_separator(*pos)) {
            return StopEarly<Separators, OutOfRange>(text, end, is_separator, pos, out_of_range);
        }
    }
    if (all_bits > kComponentMax) {
        return StopEarly<Separators, OutOfRange>(text, end, is_separator, nullptr, out_of_range);
    }
    return MakeVersion(fields);
}

} // namespace

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
