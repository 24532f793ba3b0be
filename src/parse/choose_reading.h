// SPDX-License-Identifier: MIT
// The one door into parsing: which form the separator set takes and which reading takes the
// text, decided from the text's length and the set alone, before a byte of the text is read,
// for each of the three entries (ReadWhole for VersionFromString, TryReadWhole for
// TryVersionFromString, ReadPrefix for VersionFromChars). ChooseReading gives the rows of the
// table in docs/parsing.md, which the tests check; Read hands the text to the reading.
#ifndef KELVANE_CORE_SRC_PARSE_CHOOSE_READING_H
#define KELVANE_CORE_SRC_PARSE_CHOOSE_READING_H

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "byte_set.h"
#include "prefix_reading.h"
#include "readings.h"
#include "separators.h"
#include "small_set.h"
#include "verdict.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

enum class Reading { kShortText, kByteLoop, kWordScan, kSse2Scan };

// With a one-byte set the word scan pays for its set-up from about three words on; below that
// the byte loop with its single compare is as fast. Larger sets gain from the scan, since it
// asks is_any_of about the non-digit bytes only.
constexpr std::size_t kWordScanFrom = 24;
// From 32 bytes on, the SSE2 scan is faster than the word scan for every kind of text: a text
// shorter than a block it reads as overlapping vectors, with no block loop. Below, the two are
// about even (docs/parsing.md gives the measurements).
constexpr std::size_t kSse2ScanFrom = 32;

// The choice, from the text's length, the set's size and whether the set holds a digit.
constexpr Reading ChooseReading(std::size_t size, std::size_t set_size, bool set_holds_digit) {
    if (size <= kShortTextMax) {
        return set_holds_digit ? Reading::kByteLoop : Reading::kShortText;
    }
    if (set_size == 1 && size < kWordScanFrom) {
        return Reading::kByteLoop;
    }
    if (set_holds_digit) {
        // The scans ask a larger set about non-digits only; a one-byte set the word scan tests
        // in the word itself.
        return set_size == 1 ? Reading::kWordScan : Reading::kByteLoop;
    }
#if defined(KELVANE_CORE_SSE2_SCAN)
    if (size >= kSse2ScanFrom) {
        return Reading::kSse2Scan;
    }
#endif
    return Reading::kWordScan;
}

// The text through the reading, which can read it, with the set already built.
template <typename Separators> KELVANE_CORE_INLINE Version Read(Reading reading, const char* text,
                                                                std::size_t size,
                                                                const Separators& separators) {
    switch (reading) {
    case Reading::kShortText:
        return ReadShortText(text, size, separators);
    case Reading::kWordScan:
        return ReadWordScan(text, size, separators);
#if defined(KELVANE_CORE_SSE2_SCAN)
    case Reading::kSse2Scan:
        return ReadSse2Scan(text, size, separators);
#endif
    default:
        return ReadByteLoop(text, size, separators);
    }
}

// The same for TryVersionFromString, with its set (one byte, or a ByteSet) and out_of_range
// told the component out of range.
template <typename Separators>
KELVANE_CORE_INLINE Version Read(Reading reading, const char* text, std::size_t size,
                                 const Separators& separators,
                                 ReportOutOfRange& out_of_range) noexcept {
    switch (reading) {
    case Reading::kShortText:
        return ReadShortText(text, size, separators, out_of_range);
    case Reading::kWordScan:
        return ReadWordScan(text, size, separators, out_of_range);
#if defined(KELVANE_CORE_SSE2_SCAN)
    case Reading::kSse2Scan:
        return ReadSse2Scan(text, size, separators, out_of_range);
#endif
    default:
        return ReadByteLoop(text, size, separators, out_of_range);
    }
}

// A small set serves the short reading alone: TryVersionFromString hands it to no other.
KELVANE_CORE_INLINE Version Read(Reading /*short text*/, const char* text, std::size_t size,
                                 SmallSet separators, ReportOutOfRange& out_of_range) noexcept {
    return ReadShortText(text, size, separators, out_of_range);
}

// TryVersionFromString's verdict from the reading's. A version has a major; the all-absent
// version is either failure, and out_of_range says which. The version is tested as the two
// field pairs it is returned in, which keeps it in registers: a copy through memory would store
// it as two halves and load it as one.
template <typename Separators, typename Value = Version>
KELVANE_CORE_INLINE VersionFromCharsResult TryRead(Reading reading, const char* text,
                                                   std::size_t size,
                                                   const Separators& separators) noexcept {
    ReportOutOfRange out_of_range;
    const Value version = Read(reading, text, size, separators, out_of_range);
    if (!Likely(out_of_range.component < 0)) {
        return {text, std::errc::result_out_of_range, AllAbsent(), out_of_range.component};
    }
    std::int32_t major = 0;
    if constexpr (kIsFourFields<Value>) {
        major = FieldOf(KELVANE_CORE_BIT_CAST(FieldPairs, version), 0);
    } else {
        major = version.GetMajor(); // the grown Version of the ABI tests
    }
    if (major < 0) {
        return {text, std::errc::invalid_argument, AllAbsent(), -1};
    }
    return {text + size, std::errc(), version, -1};
}

// VersionFromString with a set of other than one byte, which the reading builds into
// is_any_of once (which copies a set of more than 16 bytes to the heap) and shares with its
// fallback. Out of line, off the path of the one-byte set.
KELVANE_CORE_NOINLINE inline Version ReadWholeWithAnySet(const char* text, std::size_t size,
                                                         const std::string& separators) {
    return Read(ChooseReading(size, separators.size(), HoldsDigit(separators)), text, size,
                separators);
}

// VersionFromString: a one-byte set, the most common call, as a byte in a register, so that a
// short text goes straight to the short reading.
KELVANE_CORE_INLINE Version ReadWhole(const char* text, std::size_t size,
                                      const std::string& separators) {
    if (separators.size() == 1) {
        const IsSingleSeparator separator(separators[0]);
        return Read(ChooseReading(size, 1, IsAsciiDigit(separator.Member())), text, size,
                    separator);
    }
    return ReadWholeWithAnySet(text, size, separators);
}

// TryVersionFromString: no set allocates. A one-byte set as a byte in a register; for a short
// text two to four bytes in the lanes of a word (small_set.h); any other a table of 256 bits on
// the stack (byte_set.h).
KELVANE_CORE_INLINE VersionFromCharsResult TryReadWhole(const char* text, std::size_t size,
                                                        const char* separators,
                                                        std::size_t separators_size) noexcept {
    if (separators_size == 1) {
        const IsSingleSeparator separator(separators[0]);
        return TryRead(ChooseReading(size, 1, IsAsciiDigit(separator.Member())), text, size,
                       separator);
    }
    if (separators_size >= kSmallSetMin && separators_size <= kSmallSetMax &&
        size <= kShortTextMax) {
        const SmallSet members(separators, separators_size);
        const Reading reading = ChooseReading(size, separators_size, members.HoldsDigit());
        if (reading == Reading::kShortText) {
            return TryRead(reading, text, size, members);
        }
    }
    const ByteSet set(separators, separators_size);
    return TryRead(ChooseReading(size, separators_size, set.HoldsDigit()), text, size, set);
}

// VersionFromChars: the prefix reading, with a one-byte set as a compare in a register and any
// other as a table of 256 bits on the stack, so that no set allocates.
KELVANE_CORE_INLINE VersionFromCharsResult ReadPrefix(const char* first, const char* last,
                                                      const char* separators,
                                                      std::size_t separators_size) noexcept {
    if (separators_size == 1) {
        return ReadPrefix(first, last, IsSingleSeparator(separators[0]));
    }
    return ReadPrefix(first, last, ByteSet(separators, separators_size));
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
