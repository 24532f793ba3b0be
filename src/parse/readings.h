// SPDX-License-Identifier: MIT
// The readings of version text behind Util::VersionFromString, one unit each in this folder:
// the short reading, the byte loop, the word scan and, on x86-64, the SSE2 scan. All are
// internal: the tests compile the sources themselves to reach them and hold each to the others
// on every input.
#ifndef KELVANE_CORE_SRC_PARSE_READINGS_H
#define KELVANE_CORE_SRC_PARSE_READINGS_H

#include <kelvane/core/version.h>

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Texts up to this long have no component of more than 19 digits, which an uint64_t holds
// without saturating.
constexpr std::size_t kShortTextMax = 19;

// Each returns exactly what VersionFromString returns, and throws what it throws, for any
// text. ParseShortText hands texts longer than kShortTextMax, and sets with a digit, to the
// byte loop.
Version ParseByteAtATime(const std::string& text, const std::string& separators);
Version ParseWordAtATime(const std::string& text, const std::string& separators);
Version ParseShortText(const std::string& text, const std::string& separators);

// The reading that ParseShortText picks for a text of at most kShortTextMax bytes and one
// separator that is not a digit, for a caller that has checked both.
Version ReadShortTextWithSeparator(const std::string& text, const std::string& separators);

// SSE2 is part of every x86-64; 32-bit x86 has it only when asked for.
#if defined(__SSE2__) && defined(__x86_64__)
#define KELVANE_CORE_SSE2_SCAN
Version ParseSse2Scan(const std::string& text, const std::string& separators);
#endif

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
