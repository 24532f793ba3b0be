// SPDX-License-Identifier: MIT
// VersionFromString: the chooser picks the reading (parse/choose_reading.h) and hands it the
// text; a one-byte set goes as a byte in a register, any other to be built into is_any_of once.
#include <kelvane/core/util/version_text.h>

#include "parse/choose_reading.h"
#include "parse/separators.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {

namespace Detail {

KELVANE_CORE_NOINLINE Version ReadWithSet(Reading reading, const char* text, std::size_t size,
                                          const std::string& separators) {
    if (separators.size() == 1) {
        return Read(reading, text, size, IsSingleSeparator(separators[0]));
    }
    return Read(reading, text, size, separators);
}

// Sets of one byte take VersionFromString's own path.
KELVANE_CORE_NOINLINE Version ReadWithSet(const char* text, std::size_t size,
                                          const std::string& separators) {
    return Read(ChooseReading(size, separators.size(), HoldsDigit(separators)), text, size,
                separators);
}

} // namespace Detail

Version VersionFromString(const std::string& text, const std::string& separators) {
    if (separators.size() == 1) {
        // The most common call: a short text goes straight to the short reading.
        const Detail::IsSingleSeparator separator(separators[0]);
        const Detail::Reading reading =
            Detail::ChooseReading(text.size(), 1, Detail::IsAsciiDigit(separator.Member()));
        return Detail::Read(reading, text.data(), text.size(), separator);
    }
    return Detail::ReadWithSet(text.data(), text.size(), separators);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
