// SPDX-License-Identifier: MIT
// The SSE2 scan's entries (sse2_scan.h) for the sets that the chooser hands it, but is_any_of's
// (is_any_of_readings.cpp), and the choice of lanes for a ByteSet.
#include "sse2_scan.h"

#if defined(KELVANE_CORE_SSE2_SCAN)

#include "byte_set.h"
#include "lanes.h"
#include "readings.h"
#include "separators.h"
#include "verdict.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

Version ReadSse2Scan(const char* text, std::size_t size, IsSingleSeparator separator) {
    return ScanWithByte(text, size, separator);
}

Version ReadSse2Scan(const char* text, std::size_t size, IsSingleSeparator separator,
                     ReportOutOfRange& out_of_range) noexcept {
    return ScanWithByte(text, size, separator, out_of_range);
}

Version ReadSse2Scan(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range) noexcept {
    return ReadSse2Scan(text, size, separators, out_of_range, SetLanes::kBest);
}

// A set of a few bytes, such as "._-", is compared in the lanes, or with SSSE3 looked up there
// when below 0x80; a larger one without SSSE3 asked per byte that is not a digit.
Version ReadSse2Scan(const char* text, std::size_t size, const ByteSet& separators,
                     ReportOutOfRange& out_of_range, SetLanes lanes) noexcept {
    char members[128];
#if defined(KELVANE_CORE_SSSE3_LANES)
    if (lanes == SetLanes::kBest && separators.HoldsAsciiOnly() && HasSsse3()) {
        const std::size_t count = separators.List(members, sizeof members);
        if (count >= 2) {
            return ScanWithLanes(text, size, NibbleLanes<ByteSet>(separators, members, count),
                                 out_of_range);
        }
    }
#else
    static_cast<void>(lanes);
#endif
    switch (separators.List(members, kMaxFewMembers)) {
    case 1:
        return ScanWithLanes(text, size, FewMembersLanes<1>(separators, members), out_of_range);
    case 2:
        return ScanWithLanes(text, size, FewMembersLanes<2>(separators, members), out_of_range);
    case 3:
        return ScanWithLanes(text, size, FewMembersLanes<3>(separators, members), out_of_range);
    case 4:
        return ScanWithLanes(text, size, FewMembersLanes<4>(separators, members), out_of_range);
    default:
        break;
    }
    return ScanWithLanes(text, size, SeparatorSetLanes<ByteSet>(separators), out_of_range);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
