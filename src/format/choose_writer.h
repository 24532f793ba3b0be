// SPDX-License-Identifier: MIT
// Which writer takes a text, for VersionToString and VersionToChars alike, decided from the
// separator and the destination before a digit is written. With a one-byte separator the
// common text (components from -1 to 9999, pieces.h) goes first to the piece writer where the
// destination may hold eight bytes after the text (a caller's buffer, never a new string, which
// is made at the text's length), else to the register writer; each says when a text is not for
// it, and the next writer in this order takes it. The general writer takes every text.
#ifndef KELVANE_CORE_SRC_FORMAT_CHOOSE_WRITER_H
#define KELVANE_CORE_SRC_FORMAT_CHOOSE_WRITER_H

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

enum class Writer { kPiece, kRegister, kGeneral };

enum class Destination { kNewString, kCallersBuffer };

constexpr Writer FirstWriter(std::size_t separator_size, Destination destination) noexcept {
    if (separator_size != 1) {
        return Writer::kGeneral;
    }
    return destination == Destination::kCallersBuffer ? Writer::kPiece : Writer::kRegister;
}

// The writer that takes a text the given one says is not for it.
constexpr Writer NextWriter(Writer writer) noexcept {
    return writer == Writer::kPiece ? Writer::kRegister : Writer::kGeneral;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
