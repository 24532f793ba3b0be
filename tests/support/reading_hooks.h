// SPDX-License-Identifier: MIT
// The test hooks into the readings behind the library's parsing entries: each reading by name
// with any set, whether it can take a text at all, and the chooser asked about a set given as
// text. Only the differential tests and the fuzz targets, which link the library's objects,
// include this; the library never does.
#ifndef KELVANE_CORE_TESTS_SUPPORT_READING_HOOKS_H
#define KELVANE_CORE_TESTS_SUPPORT_READING_HOOKS_H

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/version.h>

#include "parse/byte_set.h"
#include "parse/choose_reading.h"
#include "parse/separators.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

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

// VersionFromString through the given reading, which can read the text, with the set formed as
// VersionFromString forms it.
inline Version ReadWithSet(Reading reading, const char* text, std::size_t size,
                           const std::string& separators) {
    if (separators.size() == 1) {
        return Read(reading, text, size, IsSingleSeparator(separators[0]));
    }
    return Read(reading, text, size, separators);
}

// TryVersionFromString through the given reading, which can read the text, with the set formed
// as TryVersionFromString forms it for a reading other than the short one.
inline VersionFromCharsResult TryReadWithSet(Reading reading, const char* text, std::size_t size,
                                             const char* separators,
                                             std::size_t separators_size) noexcept {
    if (separators_size == 1) {
        return TryRead(reading, text, size, IsSingleSeparator(separators[0]));
    }
    return TryRead(reading, text, size, ByteSet(separators, separators_size));
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
