// SPDX-License-Identifier: MIT
// The two readings of version text behind Util::VersionFromString. The library uses the
// word-at-a-time one; the byte-at-a-time one is the plain loop it is held to. Both are
// internal: the tests compile the sources themselves to reach them.
#ifndef KELVANE_CORE_SRC_VERSION_PARSE_PATHS_H
#define KELVANE_CORE_SRC_VERSION_PARSE_PATHS_H

#include <kelvane/core/version.h>

#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Both return exactly what VersionFromString returns, and throw what it throws.
Version ParseByteAtATime(const std::string& text, const std::string& separators);
Version ParseWordAtATime(const std::string& text, const std::string& separators);

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
