// SPDX-License-Identifier: MIT
// The two readings of version text behind Util::VersionFromString: the byte loop, which it
// uses for short texts with a one-byte separator set, and the word-at-a-time scan, which it
// uses for everything else. Both are internal: the tests compile the sources themselves to
// reach them and hold each to the other on every input.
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
