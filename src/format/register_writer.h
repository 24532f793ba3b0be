// SPDX-License-Identifier: MIT
// The register writer: the common text, a one-byte separator and components from -1 to 9999,
// put together in registers. Each component is a piece, the separator before it and its bytes
// in a word, first byte lowest, placed at its offset in a 16-byte value that is stored into
// the small-string buffer as two words; bytes past the text stay zero, so the string's closing
// zero comes with them. Lengths are counted in bits, the unit of the shifts that place the
// pieces. Inline, so that the text stays in registers up to the store (docs/parsing.md).
#ifndef KELVANE_CORE_SRC_FORMAT_REGISTER_WRITER_H
#define KELVANE_CORE_SRC_FORMAT_REGISTER_WRITER_H

#include "../common/fields.h"
#include "../common/platform.h"
#include "pieces.h"
#include "small_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The text as the 16 bytes of the small-string buffer, low word first.
struct RegisterText {
    std::uint64_t low;
    std::uint64_t high;
    std::size_t bits;
};

// The register writer's answer: the text, or that the text is not for it. A plain aggregate
// rather than std::optional, whose union the compiler does not keep in registers.
struct RegisterTextIfFits {
    bool fits;
    RegisterText text;
    explicit operator bool() const noexcept { return fits; }
};

constexpr RegisterTextIfFits kDoesNotFit{false, {0, 0, 0}};

// A piece after the text, which is not empty: shifts by 64 or more are undefined, and so the
// part that crosses into the high word is moved there with a shift below 64. A piece starts
// below byte 15, and what would land past the 16 bytes belongs to a text too long for them.
inline void AppendPiece(RegisterText& text, Piece piece) noexcept {
    const std::uint64_t bytes = piece.bytes;
    const auto shift = static_cast<unsigned>(text.bits);
    if (Likely(shift < 64)) {
        text.low |= bytes << shift;
        text.high |= bytes >> (64U - shift);
    } else {
        text.high |= bytes << (shift - 64U);
    }
    text.bits += piece.bits;
}

template <int Components>
KELVANE_CORE_INLINE RegisterTextIfFits Assemble(const Fields& fields, char separator) noexcept {
    Piece piece{};
    if (!ComponentPiece(fields.values[0], separator, piece)) {
        return kDoesNotFit;
    }
    RegisterText text{piece.bytes >> 8U, 0, piece.bits - 8}; // the first without its separator
    for (int index = 1; index < Components; ++index) {
        if (!ComponentPiece(fields.values[index], separator, piece)) {
            return kDoesNotFit;
        }
        AppendPiece(text, piece);
    }
    if (!FitsSmallStringBuffer(text.bits / 8)) {
        return kDoesNotFit;
    }
    return RegisterTextIfFits{true, text};
}

// The text of the first components of fields, or none when a component is out of the range
// or the text does not fit the small-string buffer. One entry for each count, so that each
// count runs as straight-line code without a test of the count between its components.
KELVANE_CORE_INLINE RegisterTextIfFits AssembleInRegisters(const Fields& fields, int components,
                                                           char separator) noexcept {
    switch (components) {
    case 0:
        return RegisterTextIfFits{true, {0, 0, 0}};
    case 1:
        return Assemble<1>(fields, separator);
    case 2:
        return Assemble<2>(fields, separator);
    case 3:
        return Assemble<3>(fields, separator);
    default:
        return Assemble<4>(fields, separator);
    }
}

// Exactly the text's bytes, for a caller's buffer that may end right after them: two stores of
// one size that overlap, as memcpy copies a short run, but from the registers. The second word
// is the eight bytes that end the text, shifted down across both words (a shift by 64 split in
// two, so that a text of exactly eight bytes needs no branch).
inline void StoreRegisterText(char* out, const RegisterText& text) noexcept {
    const std::size_t length = text.bits / 8;
    if (length >= 8) {
        const auto shift = static_cast<unsigned>(text.bits - 64);
        StoreLittleEndian(out, text.low);
        StoreLittleEndian(out + length - 8, text.low >> shift | text.high << 1U << (63U - shift));
        return;
    }
    if (length >= 4) {
        StoreLowBytes<std::uint32_t>(out, text.low);
        StoreLowBytes<std::uint32_t>(out + length - 4, text.low >> (text.bits - 32));
        return;
    }
    if (length >= 2) {
        StoreLowBytes<std::uint16_t>(out, text.low);
        StoreLowBytes<std::uint16_t>(out + length - 2, text.low >> (text.bits - 16));
        return;
    }
    if (length == 1) {
        *out = static_cast<char>(text.low);
    }
}

// The blank's stores are overwritten by the two words, which the compiler sees.
inline std::string RegisterTextString(const RegisterText& text) {
    std::string string = BlankSmallString();
    StoreLittleEndian(string.data(), text.low);
    StoreLittleEndian(string.data() + 8, text.high);
    string.erase(text.bits / 8);
    return string;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
