// SPDX-License-Identifier: MIT
/// @file
/// Reading, writing and shrinking versions.
#ifndef KELVANE_CORE_UTIL_VERSION_TEXT_H
#define KELVANE_CORE_UTIL_VERSION_TEXT_H

#include <cstdint>
#include <string>

#include <kelvane/core/version.h>

namespace Kelvane {
namespace Core {
namespace Util {

/// Reads version text such as "1.2.10" into a Version.
///
/// @p text is split at every byte that is a member of @p separators (any bytes, NUL, digits
/// and letters included; order and repeats do not matter; empty splits nothing). Separators
/// are not merged. The first four components give major, minor, patch and build; fields
/// with no component stay absent (-1). Components after the fourth are checked but ignored.
///
/// Every other byte must be a digit as `isdigit` classifies it in the current C locale (in
/// the "C" locale exactly '0' to '9'). Leading zeros carry no meaning. A host must not call
/// `setlocale` while other threads parse.
///
/// @return The parsed version, or the all-absent version when @p text is empty, holds a
///         byte that is neither a digit nor a separator (anywhere, also after the fourth
///         component), or has an empty component among its first four.
/// @throws std::out_of_range with the message "stoi argument out of range" when one of
///         the first four components exceeds 2147483647. Components are judged from the
///         fourth down to the first and the first failure decides: "2147483648.1." gives
///         the all-absent version, "2147483648.1" throws. A byte that is not a digit or a
///         separator anywhere in the text always gives the all-absent version.
/// @throws std::bad_alloc for separator sets longer than two pointers (16 bytes on 64-bit
///         platforms, 8 on 32-bit ones), whose copy is the only memory a parse needs,
///         whatever the length of @p text; and in place of std::out_of_range when its
///         message cannot be allocated.
KELVANE_CORE_API Version VersionFromString(const std::string& text, const std::string& separators);

/// Writes @p version as decimal components joined by @p separator, used whole (it may be
/// empty or several bytes long).
///
/// @p count is the number of components to write from major: 0 asks for the automatic count,
/// up to the highest present component (major is always written); a negative count gives
/// empty text; counts above 4 write four. Absent components below the last one written are
/// written as "-1", and every negative value with its sign.
///
/// @throws std::bad_alloc when the text does not fit the string's own buffer and memory
///         runs out.
KELVANE_CORE_API std::string VersionToString(const Version& version, std::int32_t count,
                                             const std::string& separator);

/// Fills absent components of @p version with 0, then keeps the first @p count of them.
///
/// Only -1 is filled; other negative values stay. A @p count of 1, 2 or 3 makes the
/// components after it absent; every other count keeps all four. The result never has an
/// absent major.
KELVANE_CORE_API Version ShrinkVersion(const Version& version, std::int32_t count) noexcept;

/// ShrinkVersion() of VersionFromString(@p text, @p separators).
///
/// Text that does not read gives (0, 0, 0, 0) cut to @p count components, never the
/// all-absent version.
/// @throws std::out_of_range and std::bad_alloc as VersionFromString() does.
KELVANE_CORE_API Version ShrinkVersionFromString(const std::string& text, std::int32_t count,
                                                 const std::string& separators);

} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif // KELVANE_CORE_UTIL_VERSION_TEXT_H
