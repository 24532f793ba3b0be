// SPDX-License-Identifier: MIT
// The piece writer: the common text (pieces.h) stored straight into a caller's buffer, one
// 8-byte store per component where the text so far ends, instead of being put together in
// registers first. Each store reaches past its piece, the last one up to seven bytes past the
// text, so the writer takes only a buffer that holds eight bytes after the text, and those
// eight bytes are read before the stores and written back after them: when it returns, only
// the text's own bytes have changed.
#ifndef KELVANE_CORE_SRC_FORMAT_PIECE_WRITER_H
#define KELVANE_CORE_SRC_FORMAT_PIECE_WRITER_H

#include "../common/fields.h"
#include "../common/platform.h"
#include "pieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The end of the text written into [first, last), or nullptr when a component is not a piece
// or the buffer does not hold eight bytes after the text; nothing is written then.
template <int Components> KELVANE_CORE_INLINE char*
StorePieces(char* first, const char* last, const Fields& fields, char separator) noexcept {
    Piece pieces[static_cast<std::size_t>(Components)];
    std::size_t bits = 0;
    for (int index = 0; index < Components; ++index) {
        if (!ComponentPiece(fields.values[index], separator, pieces[index])) {
            return nullptr;
        }
        bits += pieces[index].bits;
    }
    const std::size_t length = bits / 8 - 1; // the first piece goes without its separator
    if (static_cast<std::size_t>(last - first) < length + sizeof(std::uint64_t)) {
        return nullptr;
    }
    char* const end = first + length;
    char after[sizeof(std::uint64_t)];
    std::memcpy(after, end, sizeof after);
    StoreLittleEndian(first, pieces[0].bytes >> 8U);
    char* out = first + (pieces[0].bits / 8 - 1);
    for (int index = 1; index < Components; ++index) {
        StoreLittleEndian(out, pieces[index].bytes);
        out += pieces[index].bits / 8;
    }
    std::memcpy(end, after, sizeof after);
    return end;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
