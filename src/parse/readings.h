// SPDX-License-Identifier: MIT
// The readings of version text behind the parsing entries, one unit each in this folder,
// named like their files: ReadShortText, ReadByteLoop, ReadWordScan and, on x86-64,
// ReadSse2Scan (choose_reading.h says which takes a text). Each reads [text, text + size),
// with a one-byte set as a byte in a register or any other set through is_any_of, which it
// builds once and shares with its fallback; it returns exactly what VersionFromString returns,
// and throws what it throws, for every text it takes. Each also serves TryVersionFromString,
// with a one-byte set or a ByteSet and a ReportOutOfRange that is told the component out of
// range instead of a throw; for it nothing past the text is read.
#ifndef KELVANE_CORE_SRC_PARSE_READINGS_H
#define KELVANE_CORE_SRC_PARSE_READINGS_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "byte_set.h"
#include "separators.h"
#include "small_set.h"
#include "verdict.h"

#include <cstddef>
#include <string>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Texts up to this long are short texts: they have no component of more than 19 digits,
// which an uint64_t holds without saturating.
constexpr std::size_t kShortTextMax = 19;

// How the out-of-range policy is passed: VersionFromString's, which holds nothing, by value,
// and TryVersionFromString's, which records the component, by reference.
template <typename OutOfRange> using PolicyArgument =
    std::conditional_t<OutOfRange::kReports, OutOfRange&, std::remove_const_t<OutOfRange>>;

// Each reading's entries, one for each form of the set the chooser hands it, are defined in
// its unit as one call into the reading (its header); those with a std::string, which build
// is_any_of, all in is_any_of_readings.cpp, the one unit that brings in Boost. Each is an
// ordinary function rather than an explicit instantiation of one template, which GCC would
// emit in a COMDAT group and then not split into a hot and a cold part.

// Short texts with a set that holds no digit. text[size] must be readable and not a digit,
// as the terminating NUL of a std::string is.
Version ReadShortText(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadShortText(const char* text, std::size_t size, const std::string& separators);
Version ReadShortText(const char* text, std::size_t size, IsSingleSeparator separator,
                      ReportOutOfRange& out_of_range) noexcept;
Version ReadShortText(const char* text, std::size_t size, const ByteSet& separators,
                      ReportOutOfRange& out_of_range) noexcept;
Version ReadShortText(const char* text, std::size_t size, SmallSet separators,
                      ReportOutOfRange& out_of_range) noexcept;

// Any text with any set: the exact reading.
Version ReadByteLoop(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadByteLoop(const char* text, std::size_t size, const std::string& separators);
Version ReadByteLoop(const char* text, std::size_t size, IsSingleSeparator separator,
                     ReportOutOfRange& out_of_range) noexcept;
Version ReadByteLoop(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range) noexcept;

// Any text; a set of two or more bytes, or none, must hold no digit.
Version ReadWordScan(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadWordScan(const char* text, std::size_t size, const std::string& separators);
Version ReadWordScan(const char* text, std::size_t size, IsSingleSeparator separator,
                     ReportOutOfRange& out_of_range) noexcept;
Version ReadWordScan(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range) noexcept;

#if defined(KELVANE_CORE_SSE2_SCAN)
// Any text with a set that holds no digit.
Version ReadSse2Scan(const char* text, std::size_t size, IsSingleSeparator separator);
Version ReadSse2Scan(const char* text, std::size_t size, const std::string& separators);
Version ReadSse2Scan(const char* text, std::size_t size, IsSingleSeparator separator,
                     ReportOutOfRange& out_of_range) noexcept;
Version ReadSse2Scan(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range) noexcept;

// The lanes that find a ByteSet of two or more bytes: the best the processor has (SSSE3's
// byte shuffle for a set below 0x80), or SSE2's alone. The entry above takes the best; the
// tests hold each kind to the model.
enum class SetLanes { kBest, kSse2 };
Version ReadSse2Scan(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range, SetLanes lanes) noexcept;
#endif

// Falling back to the byte loop, whose verdict is exact, for what a reading does not judge
// itself: a byte that the locale calls a digit, and in the short reading an empty component or
// one out of range. With the set the reading built (is_any_of is not built again). Out of line
// and cold, off the readings' paths; defined in byte_loop.h and instantiated once for each set
// a reading falls back with, in byte_loop.cpp and is_any_of_readings.cpp.
template <typename Separators, typename OutOfRange> KELVANE_CORE_COLD Version
FallBackToByteLoop(const char* text, std::size_t size, SetArgument<Separators> separators,
                   PolicyArgument<OutOfRange> out_of_range) noexcept(OutOfRange::kReports);
extern template Version FallBackToByteLoop<IsSingleSeparator, ThrowOutOfRange>(const char*,
                                                                               std::size_t,
                                                                               IsSingleSeparator,
                                                                               ThrowOutOfRange);
extern template Version
FallBackToByteLoop<IsAnyOfSeparators, ThrowOutOfRange>(const char*, std::size_t,
                                                       const IsAnyOfSeparators&, ThrowOutOfRange);
extern template Version
FallBackToByteLoop<IsSingleSeparator, ReportOutOfRange>(const char*, std::size_t, IsSingleSeparator,
                                                        ReportOutOfRange&) noexcept;
extern template Version FallBackToByteLoop<ByteSet, ReportOutOfRange>(const char*, std::size_t,
                                                                      const ByteSet&,
                                                                      ReportOutOfRange&) noexcept;
extern template Version FallBackToByteLoop<SmallSet, ReportOutOfRange>(const char*, std::size_t,
                                                                       SmallSet,
                                                                       ReportOutOfRange&) noexcept;

// The verdict at a byte that is neither '0' to '9' nor a separator: it rejects the text, unless
// the locale calls it a digit; what such a byte does to the conversion the byte loop knows.
template <typename Separators, typename OutOfRange>
Version VerdictAtStray(char stray, const char* text, std::size_t size,
                       SetArgument<Separators> separators,
                       PolicyArgument<OutOfRange> out_of_range) {
    if (IsLocaleDigit(stray)) {
        return FallBackToByteLoop<Separators, OutOfRange>(text, size, separators, out_of_range);
    }
    return AllAbsent();
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
