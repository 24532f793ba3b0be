// SPDX-License-Identifier: MIT
// The pieces of the common text, a one-byte separator and components from -1 to 9999: each
// component with the separator before it in a word, first byte lowest, and its length. The
// register writer puts them together in registers, the piece writer stores them one after
// another into a caller's buffer.
#ifndef KELVANE_CORE_SRC_FORMAT_PIECES_H
#define KELVANE_CORE_SRC_FORMAT_PIECES_H

#include "../common/platform.h"
#include "decimal.h"

#include <cstddef>
#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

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

// A value from -1 to kFourDigitsMax, after the separator: from the table up to 999, and
// above it the table's text of its first three digits followed by its last. Splitting off one
// digit keeps the lookup one multiply away from the value, and the last digit and the
// separator are joined while it loads, so that one OR follows it. False for any other value.
inline bool ComponentPiece(std::int32_t value, char separator, Piece& piece) noexcept {
    const std::uint32_t index = static_cast<std::uint32_t>(value) + 1U;
    if (Likely(index < kPieceTableSize)) {
        piece = Piece{kPieces.entries[index].bytes | Byte(separator), kPieces.entries[index].bits};
        return true;
    }
    if (index > kFourDigitsMax + 1U) {
        return false;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    const std::size_t tens = magnitude / 10;
    const std::uint64_t last = '0' + (magnitude - 10 * tens);
    piece = Piece{kPieces.entries[tens + 1].bytes | (last << 32U | Byte(separator)), 40};
    return true;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
