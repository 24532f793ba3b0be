// SPDX-License-Identifier: MIT
// The readings' entries for VersionFromString with a set of other than one byte, which each
// build is_any_of once (is_any_of.h): the one unit that brings in Boost.
#include "is_any_of.h"

#include "byte_loop.h"
#include "readings.h"
#include "separators.h"
#include "short_text.h"
#include "sse2_scan.h"
#include "verdict.h"
#include "word_scan.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// is_any_of decides membership: each reading builds it once, asks it about the bytes that are
// not digits, and shares it with its fallback.
template Version FallBackToByteLoop<IsAnyOfSeparators, ThrowOutOfRange>(const char*, std::size_t,
                                                                        const IsAnyOfSeparators&,
                                                                        ThrowOutOfRange);

KELVANE_CORE_NOINLINE Version ReadShortText(const char* text, std::size_t size,
                                            const std::string& separators) {
    const IsAnyOfSeparators is_any_of(separators);
    ThrowOutOfRange out_of_range;
    return ReadShort(text, size, is_any_of, out_of_range);
}

Version ReadByteLoop(const char* text, std::size_t size, const std::string& separators) {
    const IsAnyOfSeparators is_any_of(separators);
    return LoopOverBytes(text, size, is_any_of);
}

Version ReadWordScan(const char* text, std::size_t size, const std::string& separators) {
    const IsAnyOfSeparators is_any_of(separators);
    return ScanWords(text, size, is_any_of);
}

#if defined(KELVANE_CORE_SSE2_SCAN)
// The lanes find no member; is_any_of is asked about the bytes that are not digits.
Version ReadSse2Scan(const char* text, std::size_t size, const std::string& separators) {
    const IsAnyOfSeparators is_any_of(separators);
    return ScanWithLanes(text, size, SeparatorSetLanes<IsAnyOfSeparators>(is_any_of));
}
#endif

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
