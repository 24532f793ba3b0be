// SPDX-License-Identifier: MIT
// VersionFromString: the chooser picks the reading (parse/choose_reading.h), which reads the
// text with the separator set built once: a one-byte set as a byte in a register, here, any
// other through is_any_of, out of line.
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
    const IsAnyOfSeparators is_any_of(separators);
    return Read(reading, text, size, is_any_of);
}

KELVANE_CORE_NOINLINE Version ReadWithSet(const char* text, std::size_t size,
                                          const std::string& separators) {
    return ReadWithSet(ChooseReading(size, separators), text, size, separators);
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
