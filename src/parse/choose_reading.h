// SPDX-License-Identifier: MIT
// Which reading takes a text: ChooseReading decides from the text's length and the separator
// set alone, before a byte of the text is read, and Read hands the text to that reading. The
// rows of the table in docs/parsing.md, which the tests check.
#ifndef KELVANE_CORE_SRC_PARSE_CHOOSE_READING_H
#define KELVANE_CORE_SRC_PARSE_CHOOSE_READING_H

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/platform.h"
#include "readings.h"
#include "separators.h"

#include <cstddef>
#include <string>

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

inline bool SetHoldsDigit(const std::string& separators) noexcept {
    return separators.size() == 1 ? IsAsciiDigit(separators[0]) : HoldsDigit(separators);
}

inline Reading ChooseReading(std::size_t size, const std::string& separators) noexcept {
    return ChooseReading(size, separators.size(), SetHoldsDigit(separators));
}

// Whether a reading can take the text at all: every reading the chooser may pick, and more
// (the tests hold each reading to the model on every text it can take).
inline bool CanRead(Reading reading, std::size_t size, const std::string& separators) noexcept {
    switch (reading) {
    case Reading::kShortText:
        return size <= kShortTextMax && !SetHoldsDigit(separators);
    case Reading::kByteLoop:
        return true;
    case Reading::kWordScan:
        return separators.size() == 1 || !SetHoldsDigit(separators);
    case Reading::kSse2Scan:
#if defined(KELVANE_CORE_SSE2_SCAN)
        return !SetHoldsDigit(separators);
#else
        return false;
#endif
    }
    return false;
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

// The text through the chosen reading with a set of other than one byte, or through the given
// reading with any set. The reading builds is_any_of, which copies a set of more than 16 bytes
// to the heap, once, and its fallback shares it.
Version ReadWithSet(const char* text, std::size_t size, const std::string& separators);
Version ReadWithSet(Reading reading, const char* text, std::size_t size,
                    const std::string& separators);

// TryVersionFromString through the given reading, which can read the text.
VersionFromCharsResult TryReadWithSet(Reading reading, const char* text, std::size_t size,
                                      const char* separators, std::size_t separators_size) noexcept;

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
