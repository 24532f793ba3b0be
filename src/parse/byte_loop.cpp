// SPDX-License-Identifier: MIT
// The byte loop's entries (byte_loop.h) for the sets that the chooser hands it, and the
// fallback to it for the sets the readings fall back with, but is_any_of's
// (is_any_of_readings.cpp).
#include "byte_loop.h"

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

Version ReadByteLoop(const char* text, std::size_t size, IsSingleSeparator separator) {
    return LoopOverBytes(text, size, separator);
}

Version ReadByteLoop(const char* text, std::size_t size, IsSingleSeparator separator,
                     ReportOutOfRange& out_of_range) noexcept {
    return LoopOverBytes(text, size, separator, out_of_range);
}

Version ReadByteLoop(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range) noexcept {
    return LoopOverBytes(text, size, separators, out_of_range);
}

template Version FallBackToByteLoop<IsSingleSeparator, ThrowOutOfRange>(const char*, std::size_t,
                                                                        IsSingleSeparator,
                                                                        ThrowOutOfRange);
template Version
FallBackToByteLoop<IsSingleSeparator, ReportOutOfRange>(const char*, std::size_t, IsSingleSeparator,
                                                        ReportOutOfRange&) noexcept;
template Version FallBackToByteLoop<ByteSet, ReportOutOfRange>(const char*, std::size_t,
                                                               const ByteSet&,
                                                               ReportOutOfRange&) noexcept;
template Version FallBackToByteLoop<SmallSet, ReportOutOfRange>(const char*, std::size_t, SmallSet,
                                                                ReportOutOfRange&) noexcept;
} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
