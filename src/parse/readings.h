// SPDX-License-Identifier: MIT
// The readings of version text behind Util::VersionFromString, one unit each in this folder,
// named like their files: ReadShortText, ReadByteLoop, ReadWordScan and, on x86-64,
// ReadSse2Scan (choose_reading.h says which takes a text). Each reads [text, text + size),
// with a one-byte set as a byte in a register or any other set through is_any_of, which it
// builds once and shares with its fallback; it returns exactly what VersionFromString returns,
// and throws what it throws, for every text it takes. Each unit defines its two entries alike,
// a repeat kept on purpose: each reading's entries stand in its own unit.
#ifndef KELVANE_CORE_SRC_PARSE_READINGS_H
#define KELVANE_CORE_SRC_PARSE_READINGS_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "separators.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Texts up to this long are short texts: they have no component of more than 19 digits,
// which an uint64_t holds without saturating.
constexpr std::size_t kShortTextMax = 19;

// Short texts with a set that holds no digit. text[size] must be readable and not a digit,
// as the terminating NUL of a std::string is.
Version ReadShortText(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadShortText(const char* text, std::size_t size, const std::string& separators);

// Any text with any set: the exact reading.
Version ReadByteLoop(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadByteLoop(const char* text, std::size_t size, const std::string& separators);

// Any text; a set of two or more bytes, or none, must hold no digit.
Version ReadWordScan(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadWordScan(const char* text, std::size_t size, const std::string& separators);

#if defined(KELVANE_CORE_SSE2_SCAN)
// Any text with a set that holds no digit.
Version ReadSse2Scan(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadSse2Scan(const char* text, std::size_t size, const std::string& separators);
#endif

// Falling back to the byte loop, whose verdict is exact, for what a reading does not judge
// itself: a byte that the locale calls a digit, and in the short reading an empty component or
// one out of range. Kept out of line and cold, off the readings' paths.
KELVANE_CORE_COLD Version FallBackToByteLoop(const char* text, std::size_t size,
                                             IsSingleSeparator separator);
KELVANE_CORE_COLD Version FallBackToByteLoop(const char* text, std::size_t size,
                                             const IsAnyOfSeparators& separators);

// The verdict at a byte that is neither '0' to '9' nor a separator: it rejects the text, unless
// the locale calls it a digit; what such a byte does to the conversion the byte loop knows.
template <typename Separators> Version
VerdictAtStray(char stray, const char* text, std::size_t size, SetArgument<Separators> separators) {
    if (IsLocaleDigit(stray)) {
        return FallBackToByteLoop(text, size, separators);
    }
    return AllAbsent();
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
