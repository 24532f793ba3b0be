// SPDX-License-Identifier: MIT
/// @file
/// Reading versions from byte ranges and views, in the shape of std::from_chars: no
/// exceptions, no allocation, and a result that says where the reading stopped and why.
#ifndef KELVANE_CORE_UTIL_VERSION_CHARS_H
#define KELVANE_CORE_UTIL_VERSION_CHARS_H

#include <cstddef>
#include <cstdint>
#include <system_error>

#include <kelvane/core/version.h>

// std::string_view overloads where the language and the library have them.
#if defined(_MSVC_LANG)
#define KELVANE_CORE_CPLUSPLUS _MSVC_LANG
#else
#define KELVANE_CORE_CPLUSPLUS __cplusplus
#endif
#if KELVANE_CORE_CPLUSPLUS >= 201703L && defined(__has_include)
#if __has_include(<string_view>)
#include <string_view>
/// Defined to 1 where version_chars.h provides the std::string_view overloads.
#define KELVANE_CORE_HAS_STRING_VIEW 1
#endif
#endif
#undef KELVANE_CORE_CPLUSPLUS

namespace Kelvane {
namespace Core {
namespace Util {

/// What a reading of version text gives, shaped like std::from_chars_result. A result made
/// by its default constructor says "not a version".
struct VersionFromCharsResult {
    /// VersionFromChars(): where the reading stopped (the first byte not read).
    /// TryVersionFromString(): the end of the text for a version, else its start.
    const char* ptr = nullptr;
    /// std::errc() for a version; std::errc::invalid_argument when the text is not a version;
    /// std::errc::result_out_of_range when a component is above 2147483647.
    std::errc ec = std::errc::invalid_argument;
    /// The version; the all-absent version unless ec is std::errc().
    Version version;
    /// With std::errc::result_out_of_range the component that is out of range, 0 (major) to
    /// 3 (build); -1 otherwise.
    std::int32_t component = -1;

    /// True when a version was read.
    explicit operator bool() const noexcept { return ec == std::errc(); }
};

/// Reads the version that [@p first, @p last) starts with, and says where it stopped, as
/// std::from_chars does for a number. Never throws and allocates nothing, for any text and
/// any set.
///
/// The separator set is the bytes [@p separators, @p separators + @p separators_size): any
/// bytes, NUL, digits and letters included; order and repeats do not matter; an empty set
/// has no members. Membership is decided as by VersionFromString().
///
/// A component is a maximal run of digits that are not separators; it starts with a byte
/// '0' to '9'. The reading goes on past a separator only when the byte after it starts a
/// component, and stops before the first byte that ends the version. The first four
/// components give major, minor, patch and build; later ones are read (@c ptr is after them)
/// and ignored. Leading zeros carry no meaning.
///
/// Digits are those of VersionFromString(): '0' to '9', and bytes that the C runtime's
/// `isdigit` calls digits in the current C locale (none in glibc's locales; 0xB2, 0xB3 and
/// 0xB9 in some Windows code pages). Such a byte continues the component it follows but
/// ends its value, as it ends the value VersionFromString() converts, so a text that
/// VersionFromString() reads gives the same version here in every locale. In the "C" locale
/// exactly '0' to '9' are digits.
///
/// | text (set ".")   | ec                  | version      | ptr at               |
/// |------------------|---------------------|--------------|----------------------|
/// | `1.2.10`         | std::errc()         | (1, 2, 10)   | the end              |
/// | `1.2.3-beta`     | std::errc()         | (1, 2, 3)    | `-`                  |
/// | `1.2.`           | std::errc()         | (1, 2)       | the second `.`       |
/// | `1..2`           | std::errc()         | (1)          | the first `.`        |
/// | `1.2.3.4.5.6`    | std::errc()         | (1, 2, 3, 4) | the end              |
/// | `007 x`          | std::errc()         | (7)          | ` `                  |
/// | `.1`, `v1`, ``   | invalid_argument    | all-absent   | the start            |
/// | `2147483648.1 x` | result_out_of_range | all-absent   | ` `; component 0     |
/// | `1.2.3.4.99999999999` | std::errc()    | (1, 2, 3, 4) | the end              |
///
/// A component of the first four above 2147483647 gives std::errc::result_out_of_range with
/// @c ptr where the reading stopped, as for a version; when several are, @c component names
/// the one VersionFromString() would report, the last of them.
KELVANE_CORE_API VersionFromCharsResult VersionFromChars(const char* first, const char* last,
                                                         const char* separators,
                                                         std::size_t separators_size) noexcept;

/// Reads the bytes [@p text, @p text + @p size) exactly as VersionFromString() reads a string
/// of them, with the set [@p separators, @p separators + @p separators_size): the same version
/// for every text, and the same failure wins. Never throws and allocates nothing, for any text
/// and any set; nothing outside the two ranges is read, so a text need not end in a NUL.
///
/// | VersionFromString() | ec                  | version    | ptr               | component |
/// |---------------------|---------------------|------------|-------------------|-----------|
/// | returns a version   | std::errc()         | that one   | @p text + @p size | -1        |
/// | the all-absent one  | invalid_argument    | all-absent | @p text           | -1        |
/// | throws out_of_range | result_out_of_range | all-absent | @p text           | 0 to 3    |
///
/// With std::errc::result_out_of_range, @c component is the one whose conversion fails first
/// in VersionFromString()'s order (build, patch, minor, then major): "2147483648.1" gives 0,
/// "1.2147483648" 1, and "2147483648.1." is not a version, since its empty third component is
/// converted first.
KELVANE_CORE_API VersionFromCharsResult TryVersionFromString(const char* text, std::size_t size,
                                                             const char* separators,
                                                             std::size_t separators_size) noexcept;

/// What a writing of version text gives, shaped like std::to_chars_result.
struct VersionToCharsResult {
    /// One past the last byte written; @p last when ec is std::errc::value_too_large.
    char* ptr = nullptr;
    /// std::errc(), or std::errc::value_too_large when the text does not fit.
    std::errc ec = std::errc::value_too_large;

    /// True when the text was written.
    explicit operator bool() const noexcept { return ec == std::errc(); }
};

/// Writes VersionToString(@p version, @p count, separator)'s text, for the separator
/// [@p separator, @p separator + @p separator_size), into [@p first, @p last), as
/// std::to_chars writes a number: no closing zero, no allocation, no exception. Every count
/// and separator gives the text VersionToString() gives, holes written as "-1".
///
/// Only the text's own bytes change: when the call returns, the rest of the buffer holds what
/// it held (the eight bytes after the text may be stored into and put back meanwhile). When
/// the text does not fit, nothing is written and the result is {@p last,
/// std::errc::value_too_large}. A buffer of MaxVersionTextLength(count, separator_size) bytes
/// always fits:
///
///     char buffer[Kelvane::Core::Util::MaxVersionTextLength(0, 1)];
///     const auto written = VersionToChars(buffer, buffer + sizeof buffer, version, 0, ".", 1);
///     // the text is [buffer, written.ptr)
KELVANE_CORE_API VersionToCharsResult VersionToChars(char* first, char* last,
                                                     const Version& version, std::int32_t count,
                                                     const char* separator,
                                                     std::size_t separator_size) noexcept;

/// The longest text that VersionToString() writes for @p count and a separator of
/// @p separator_size bytes: 11 bytes ("-2147483648") per component and the separators
/// between them. A count of 0 or above 4 counts as 4, a negative one as 0.
constexpr std::size_t MaxVersionTextLength(std::int32_t count,
                                           std::size_t separator_size) noexcept {
    return count < 0                   ? 0
           : (count == 0 || count > 4) ? std::size_t{11} * 4 + 3 * separator_size
                                       : static_cast<std::size_t>(count) * 11 +
                                             (static_cast<std::size_t>(count) - 1) * separator_size;
}

#if defined(KELVANE_CORE_HAS_STRING_VIEW)
/// TryVersionFromString() of the bytes of @p text with the bytes of @p separators as the set.
inline VersionFromCharsResult TryVersionFromString(std::string_view text,
                                                   std::string_view separators) noexcept {
    return TryVersionFromString(text.data(), text.size(), separators.data(), separators.size());
}

/// VersionFromChars() of the bytes of @p text with the bytes of @p separators as the set.
inline VersionFromCharsResult VersionFromChars(std::string_view text,
                                               std::string_view separators) noexcept {
    return VersionFromChars(text.data(), text.data() + text.size(), separators.data(),
                            separators.size());
}

/// VersionToChars() with the bytes of @p separator as the separator.
inline VersionToCharsResult VersionToChars(char* first, char* last, const Version& version,
                                           std::int32_t count,
                                           std::string_view separator) noexcept {
    return VersionToChars(first, last, version, count, separator.data(), separator.size());
}
#endif

} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif // KELVANE_CORE_UTIL_VERSION_CHARS_H
