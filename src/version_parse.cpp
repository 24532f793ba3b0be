// SPDX-License-Identifier: MIT
// Which reading of the text VersionFromString takes (the readings: parse/readings.h).
#include <kelvane/core/util/version_text.h>

#include "parse/readings.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {

Version VersionFromString(const std::string& text, const std::string& separators) {
    if (text.size() <= Detail::kShortTextMax) {
        return Detail::ParseShortText(text, separators);
    }
    // With a one-byte set the word scan pays for its set-up from about three words on; below
    // that the byte loop with its single compare is as fast. Larger sets gain from the scan,
    // since it asks is_any_of about the non-digit bytes only.
    constexpr std::size_t kWordScanFrom = 24;
    if (separators.size() == 1 && text.size() < kWordScanFrom) {
        return Detail::ParseByteAtATime(text, separators);
    }
    return Detail::ParseWordAtATime(text, separators);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
