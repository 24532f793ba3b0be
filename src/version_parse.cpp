// SPDX-License-Identifier: MIT
// VersionFromString: one call into the door of parsing (parse/choose_reading.h).
#include <kelvane/core/util/version_text.h>

#include "parse/choose_reading.h"

#include <string>

namespace Kelvane {
namespace Core {
namespace Util {

Version VersionFromString(const std::string& text, const std::string& separators) {
    return Detail::ReadWhole(text.data(), text.size(), separators);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
