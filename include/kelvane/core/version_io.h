// SPDX-License-Identifier: MIT
/// @file
/// Stream output of a Version; kept apart so that version.h needs no `<ostream>`.
#ifndef KELVANE_CORE_VERSION_IO_H
#define KELVANE_CORE_VERSION_IO_H

#include <ostream>

#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

namespace Kelvane {
namespace Core {

/// Writes @p version as `Util::VersionToString(version, 0, ".")`: "1.2.10", "1.-1.3" for a
/// hole, "-1" for the all-absent version.
///
/// The text is written as one string, so the stream's width, fill and adjustment apply to it
/// as a whole, and the width is then reset as by every formatted output. The other format
/// flags neither change the text nor are changed. Nothing is written to a stream that is not
/// good.
///
/// @throws std::bad_alloc when the text does not fit the string's own buffer and memory
///         runs out.
inline std::ostream& operator<<(std::ostream& out, const Version& version) {
    // Checked first, so that a failed stream costs no formatting.
    const std::ostream::sentry ready(out);
    if (ready) {
        out << Util::VersionToString(version, 0, ".");
    }
    return out;
}

} // namespace Core
} // namespace Kelvane

#endif // KELVANE_CORE_VERSION_IO_H
