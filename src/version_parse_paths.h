// SPDX-License-Identifier: MIT
// The three readings of version text behind Util::VersionFromString: the short-text reading,
// which it uses for texts of up to 19 bytes whose separator set holds no digit; the byte loop,
// for texts of up to 23 bytes with a one-byte separator set and for what the short reading
// hands on; and the word-at-a-time scan, for everything else. All are internal: the tests
// compile the sources themselves to reach them and hold each to the others on every input.
#ifndef KELVANE_CORE_SRC_VERSION_PARSE_PATHS_H
#define KELVANE_CORE_SRC_VERSION_PARSE_PATHS_H

#include <kelvane/core/version.h>

#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Each returns exactly what VersionFromString returns, and throws what it throws, for any
// text. ParseShortText hands texts longer than 19 bytes, and sets with a digit, to the byte
// loop.
Version ParseByteAtATime(const std::string& text, const std::string& separators);
Version ParseWordAtATime(const std::string& text, const std::string& separators);
Version ParseShortText(const std::string& text, const std::string& separators);

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
