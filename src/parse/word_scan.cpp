// SPDX-License-Identifier: MIT
// The word scan's entries (word_scan.h) for the sets that the chooser hands it, but is_any_of's
// (is_any_of_readings.cpp).
#include "word_scan.h"

#include "byte_set.h"
#include "readings.h"
#include "separators.h"
#include "verdict.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

Version ReadWordScan(const char* text, std::size_t size, IsSingleSeparator separator) {
    return ScanWords(text, size, separator);
}

Version ReadWordScan(const char* text, std::size_t size, IsSingleSeparator separator,
                     ReportOutOfRange& out_of_range) noexcept {
    return ScanWords(text, size, separator, out_of_range);
}

Version ReadWordScan(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range) noexcept {
    return ScanWords(text, size, separators, out_of_range);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
