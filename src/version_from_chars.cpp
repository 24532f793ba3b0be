// SPDX-License-Identifier: MIT
// VersionFromChars: one call into the door of parsing (parse/choose_reading.h), which hands the
// text to the prefix reading (parse/prefix_reading.h).
#include <kelvane/core/util/version_chars.h>

#include "parse/choose_reading.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {

VersionFromCharsResult VersionFromChars(const char* first, const char* last, const char* separators,
                                        std::size_t separators_size) noexcept {
    return Detail::ReadPrefix(first, last, separators, separators_size);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
