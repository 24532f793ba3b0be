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

enum class Destination { kNewString, kCallersBuffer };

// Whether the writers of the common text, which say when a text is not for them, are tried
// before the general writer: only for a one-byte separator. Written as the plain test, so that
// each entry's branch is laid out as it would be without the chooser.
constexpr bool TriesCommonTextWriters(std::size_t separator_size) noexcept {
    return separator_size == 1;
}

// Whether the piece writer is tried before the register writer: only where the destination may
// hold eight bytes after the text.
constexpr bool TriesPieceWriterFirst(Destination destination) noexcept {
    return destination == Destination::kCallersBuffer;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
