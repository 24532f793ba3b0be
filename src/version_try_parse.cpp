// SPDX-License-Identifier: MIT
// TryVersionFromString: one call into the door of parsing (parse/choose_reading.h), which reads
// the text by VersionFromString's rules with a component out of range reported in the result
// instead of thrown, and with a set that allocates nothing.
#include <kelvane/core/util/version_chars.h>

#include "parse/choose_reading.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {

VersionFromCharsResult TryVersionFromString(const char* text, std::size_t size,
                                            const char* separators,
                                            std::size_t separators_size) noexcept {
    return Detail::TryReadWhole(text, size, separators, separators_size);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
