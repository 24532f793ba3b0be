// SPDX-License-Identifier: MIT
// Which reading of the text VersionFromString takes (the readings: parse/readings.h). The
// lengths at which each one starts to win were measured on x86-64 with texts of one long
// component, of many short ones, of four short ones and a long fifth, and with sets of one
// byte and of three.
#include <kelvane/core/util/version_text.h>

#include "parse/readings.h"
#include "parse/rules.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {

Version VersionFromString(const std::string& text, const std::string& separators) {
    if (text.size() <= Detail::kShortTextMax) {
        // The most common call, taken without the second look at the length.
        if (separators.size() == 1 && !Detail::IsAsciiDigit(separators[0])) {
            return Detail::ReadShortTextWithSeparator(text, separators);
        }
        return Detail::ParseShortText(text, separators);
    }
    // With a one-byte set the word scan pays for its set-up from about three words on; below
    // that the byte loop with its single compare is as fast. Larger sets gain from the scan,
    // since it asks is_any_of about the non-digit bytes only.
    constexpr std::size_t kWordScanFrom = 24;
    if (separators.size() == 1 && text.size() < kWordScanFrom) {
        return Detail::ParseByteAtATime(text, separators);
    }
#if defined(KELVANE_CORE_SSE2_SCAN)
    // From one whole block on, the SSE2 scan is faster for every kind of text: at 64 bytes it
    // takes 0.5 to 0.9 times the word scan's time, at 256 bytes 0.3 to 0.8.
    constexpr std::size_t kSse2ScanFrom = 64;
    if (text.size() >= kSse2ScanFrom) {
        return Detail::ParseSse2Scan(text, separators);
    }
#endif
    return Detail::ParseWordAtATime(text, separators);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
