// SPDX-License-Identifier: MIT
// Making the result string around its small-string buffer. A text that fits starts as a copy
// of a blank of exactly the buffer's size, which the compiler inlines as a few wide stores,
// and is then cut to its length, which only stores the new size: std::string(length, c) and a
// copy of a length the compiler cannot bound are calls into the standard library.
#ifndef KELVANE_CORE_SRC_FORMAT_SMALL_STRING_H
#define KELVANE_CORE_SRC_FORMAT_SMALL_STRING_H

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The bytes that the small-string buffer holds with every standard library: 15 in libstdc++
// and the Microsoft library, 22 in 64-bit libc++.
constexpr std::size_t kSmallStringBuffer = 15;
constexpr char kBlank[kSmallStringBuffer + 1] = {};

// True when a text of this length fits the buffer; the capacity of an empty string is known
// at compile time.
inline bool FitsSmallStringBuffer(std::size_t length) noexcept {
    return length <= kSmallStringBuffer && kSmallStringBuffer <= std::string().capacity();
}

// A string of kSmallStringBuffer bytes in its own buffer, to be written and cut to length.
inline std::string BlankSmallString() { return std::string(kBlank, kSmallStringBuffer); }

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
