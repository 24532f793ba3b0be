// SPDX-License-Identifier: MIT
// What every formatter of Version (std::format, {fmt} of each version) must do. Each case is
// formatted with the version and a width of 8 as arguments, for the format strings that take
// their width from an argument.
#ifndef KELVANE_CORE_TESTS_VERSION_FORMAT_CASES_H
#define KELVANE_CORE_TESTS_VERSION_FORMAT_CASES_H

#include <cstdint>
#include <limits>

#include <kelvane/core/version.h>

namespace kelvane_test {

struct FormatCase {
    const char* format;
    Kelvane::Core::Version version;
    const char* text;
};

constexpr int kWidthArgument = 8;

// The text of operator<<, padded as a string is; a width never cuts it.
inline const FormatCase kFormatCases[] = {
    {"{}", Kelvane::Core::Version(1, 2, 10), "1.2.10"},
    {"{}", Kelvane::Core::Version(), "-1"},
    {"{}", Kelvane::Core::Version(1, -1, 3), "1.-1.3"},
    {"{}",
     Kelvane::Core::Version(std::numeric_limits<std::int32_t>::min(), -5, 0,
                            std::numeric_limits<std::int32_t>::max()),
     "-2147483648.-5.0.2147483647"},
    // The longest text, which any buffer of fewer components or bytes cuts.
    {"{}",
     Kelvane::Core::Version(
         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()),
     "-2147483648.-2147483648.-2147483648.-2147483648"},
    {"{:>10}", Kelvane::Core::Version(1, 2, 3), "     1.2.3"},
    {"{:*^12}", Kelvane::Core::Version(1, 2, 3), "***1.2.3****"},
    {"{:<8}|", Kelvane::Core::Version(1, 2), "1.2     |"},
    {"{:8}|", Kelvane::Core::Version(1, 2), "1.2     |"},
    {"{:^}", Kelvane::Core::Version(1, 2), "1.2"},
    {"{:2}", Kelvane::Core::Version(10, 20), "10.20"},
    {"{:>{}}", Kelvane::Core::Version(1, 2), "     1.2"},
    {"{0:>{1}}", Kelvane::Core::Version(1, 2), "     1.2"},
    {"{:-<6}", Kelvane::Core::Version(1), "1-----"},
    {"{:0>5}", Kelvane::Core::Version(1), "00001"},
    {"{:}}}", Kelvane::Core::Version(4), "4}"},
    // Text after a field without options, starting with an align byte or a '}'.
    {"{}>=2.0", Kelvane::Core::Version(1, 2), "1.2>=2.0"},
    {"{}<x", Kelvane::Core::Version(1, 2), "1.2<x"},
    {"{}^", Kelvane::Core::Version(1, 2), "1.2^"},
    {"{:}>9.3}}", Kelvane::Core::Version(1, 2), "1.2>9.3}"},
    {"{}}}>9}}", Kelvane::Core::Version(1, 2), "1.2}>9}"},
};

// A fill is one code point of UTF-8, of one to four bytes, as for a string.
inline const FormatCase kUtf8FillCases[] = {
    {"{:\xC3\xA9>5}", Kelvane::Core::Version(1, 2),
     "\xC3\xA9\xC3\xA9"
     "1.2"},
    {"{:\xE2\x80\xA2^7}", Kelvane::Core::Version(1, 2),
     "\xE2\x80\xA2\xE2\x80\xA2"
     "1.2\xE2\x80\xA2\xE2\x80\xA2"},
    {"{:\xF0\x9F\x98\x80>6}", Kelvane::Core::Version(1, 2),
     "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
     "1.2"},
    {"{:\xF0\x9F\x98\x80<{}}", Kelvane::Core::Version(1, 2, 3),
     "1.2.3\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
};

// A precision would cut the text and the rest have no meaning for it: each is an error.
inline const char* const kRejectedFormats[] = {
    "{:.2}",
    "{:>8.3}",
    "{:s}",
    "{:?}",
    "{:x}",
    "{:05}",
    "{:+}",
    "{:#}",
    "{:L}",
    "{:>{}.2}",
    // Neither '}' nor '{' is a fill: a '}' first closes the field, and what follows is text
    // with a '}' that nothing opened.
    "{:}>9.3}",
    "{:}<9.1}",
    "{:}>9?}",
    "{:}>5s}",
    "{:}>{}.2}",
    "{:}>8}",
    "{:{>8}",
    "{:{^}",
};

} // namespace kelvane_test

#endif
