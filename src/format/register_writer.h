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
#include "small_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The largest component the register writer takes.
constexpr std::uint32_t kRegisterComponentMax = 9999;

struct Piece {
    std::uint64_t bytes;
    std::size_t bits; // of the separator and the component
};

struct PieceTableEntry {
    std::uint32_t bytes;
    std::uint32_t bits;
};

// The text of each value from -1 to 999 (8 KB), at index value + 1, one byte up: the byte
// below is where the separator goes, which saves a shift between the table and the text.
constexpr std::size_t kPieceTableSize = 1001;

struct PieceTable {
    PieceTableEntry entries[kPieceTableSize];
};

constexpr PieceTableEntry DecimalText(std::uint32_t value) {
    if (value < 10) {
        return PieceTableEntry{'0' + value, 8};
    }
    const PieceTableEntry head = DecimalText(value / 10);
    return PieceTableEntry{head.bytes | ('0' + value % 10) << head.bits, head.bits + 8};
}

constexpr PieceTableEntry AfterSeparator(PieceTableEntry text) {
    return PieceTableEntry{text.bytes << 8U, text.bits + 8};
}

constexpr PieceTable MakePieceTable() {
    PieceTable table{};
    table.entries[0] =
        AfterSeparator(PieceTableEntry{std::uint32_t{'-'} | std::uint32_t{'1'} << 8U, 16});
    for (std::uint32_t value = 0; value + 1 < kPieceTableSize; ++value) {
        table.entries[value + 1] = AfterSeparator(DecimalText(value));
    }
    return table;
}

constexpr PieceTable kPieces = MakePieceTable();

// A value from -1 to kRegisterComponentMax, after the separator: from the table up to 999, and
// above it the table's text of its first three digits followed by its last. Splitting off one
// digit keeps the lookup one multiply away from the value, and the last digit and the
// separator are joined while it loads, so that one OR follows it. False for any other value.
inline bool ComponentPiece(std::int32_t value, char separator, Piece& piece) noexcept {
    const std::uint32_t index = static_cast<std::uint32_t>(value) + 1U;
    if (Likely(index < kPieceTableSize)) {
        piece = Piece{kPieces.entries[index].bytes | Byte(separator), kPieces.entries[index].bits};
        return true;
    }
    if (index > kRegisterComponentMax + 1U) {
        return false;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    const std::size_t tens = magnitude / 10;
    const std::uint64_t last = '0' + (magnitude - 10 * tens);
    piece = Piece{kPieces.entries[tens + 1].bytes | (last << 32U | Byte(separator)), 40};
    return true;
}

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

// Stores the low bytes of a word lowest first on every machine.
template <typename Word> void StoreLowBytes(char* out, std::uint64_t bytes) noexcept {
    auto word = static_cast<Word>(bytes);
#if defined(KELVANE_CORE_BIG_ENDIAN)
    word = sizeof(Word) == 4 ? static_cast<Word>(__builtin_bswap32(word))
                             : static_cast<Word>(__builtin_bswap16(word));
#endif
    std::memcpy(out, &word, sizeof word);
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
