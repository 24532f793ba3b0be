// SPDX-License-Identifier: MIT
// The short reading's entries (short_text.h) for the sets that the chooser hands it, but
// is_any_of's (is_any_of_readings.cpp). Each kept apart, so that the reading with one separator
// needs no room for is_any_of, and so that where its loops fall does not depend on the choice in
// front of it.
#include "short_text.h"

#include "byte_set.h"
#include "readings.h"
#include "separators.h"
#include "small_set.h"
#include "verdict.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

KELVANE_CORE_NOINLINE Version ReadShortText(const char* text, std::size_t size,
                                            IsSingleSeparator separator) {
    ThrowOutOfRange out_of_range;
    return ReadShort(text, size, separator, out_of_range);
}

KELVANE_CORE_NOINLINE Version ReadShortText(const char* text, std::size_t size,
                                            IsSingleSeparator separator,
                                            ReportOutOfRange& out_of_range) noexcept {
    return ReadShort(text, size, separator, out_of_range);
}

KELVANE_CORE_NOINLINE Version ReadShortText(const char* text, std::size_t size,
                                            const ByteSet& separators,
                                            ReportOutOfRange& out_of_range) noexcept {
    return ReadShort(text, size, separators, out_of_range);
}

KELVANE_CORE_NOINLINE Version ReadShortText(const char* text, std::size_t size, SmallSet separators,
                                            ReportOutOfRange& out_of_range) noexcept {
    return ReadShort(text, size, separators, out_of_range);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
