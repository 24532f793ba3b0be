// SPDX-License-Identifier: MIT
// The block scan, written once over a kernel: the word scan's (word_scan.h: four 64-bit words a
// block of 32 bytes) and the SSE2 scan's (sse2_scan.h: four vectors a block of 64 bytes). The
// scan passes over blocks with nothing to see after one test, before the fourth separator and
// after it; scans any other block into strays and separators, and rejects the text at its first
// stray; keeps the places of the first four separators (and, with a kernel that asks for them,
// of each component's first significant digit); reads the last bytes; and then judges the
// components between the separators. The kernel supplies only its primitives:
//
//   Separators, Set()   the set, as VerdictAtStray takes it
//   Block, Load         a block as loaded, kBlockBytes of text
//   Piece, PieceOf      the kPiecesPerBlock pieces of a block (the block itself, or its words),
//                       each kPieceBytes of text, that give one mask each
//   Mask, kAllValid     a mask of the bytes of a piece, and the one of all of them
//   NonDigits, Members  the masks of a piece's non-digits and of its members; with kExact
//                       false the set is asked about the rest (AskAboutStrays)
//   FirstOffset         the offset of the first byte a mask selects
//   QuietBeforeFourth, QuietAfterFourth
//                       whether a block has nothing to see; kQuietGroupBlocks above 1 passes
//                       over as many blocks per test (QuietGroupBeforeFourth and -AfterFourth)
//   LoadPiece           a whole piece after the last block, where a piece is less than a block
//   LoadLastPiece       the piece that holds the last bytes of the text, from LastPieceStart,
//                       with LastPieceValid the mask of its bytes not yet scanned
//   kKeepsSignificant   whether the scan keeps each component's first significant digit
//                       (NonZeroDigits) and converts from there; otherwise the kernel converts
//                       each component (ConvertComponent)
//
// A mask selects a byte by a bit, and is iterated lowest byte first: clearing its lowest set
// bit takes the next byte. Nothing outside the text is read.
#ifndef KELVANE_CORE_SRC_PARSE_BLOCK_SCAN_H
#define KELVANE_CORE_SRC_PARSE_BLOCK_SCAN_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "readings.h"
#include "verdict.h"

#include <cstddef>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Of internal linkage in each unit that includes it, as the scans that use it.
namespace {

template <typename Kernel, typename OutOfRange> class BlockScan {
    using Block = typename Kernel::Block;
    using Mask = typename Kernel::Mask;
    static constexpr std::size_t kNone = ~std::size_t{0}; // no significant digit (yet)
    static constexpr std::size_t kBlockBytes = Kernel::kBlockBytes;
    static constexpr std::size_t kGroupBytes = Kernel::kQuietGroupBlocks * kBlockBytes;

public:
    template <typename Set> BlockScan(const char* text, std::size_t size, const Set& separators,
                                      OutOfRange& out_of_range) noexcept
        : text_(text), size_(size), kernel_(separators), out_of_range_(out_of_range) {}

    // Inline in each entry or block loop, so that the loop is the reading's own body.
    KELVANE_CORE_INLINE Version Read() {
        const char* const begin = text_;
        const std::size_t size = size_;
        const std::size_t blocks_end = size - size % kBlockBytes;
        std::size_t offset = 0;
        while (found_ < kFieldCount && offset != blocks_end) {
            if constexpr (Kernel::kQuietGroupBlocks > 1) {
                offset = PassQuietBeforeFourth(offset, blocks_end);
                if (offset == blocks_end) {
                    break;
                }
            }
            const Block block = kernel_.Load(begin + offset);
            if (!kernel_.QuietBeforeFourth(block, HasSignificant()) && !ScanBlock(block, offset)) {
                return Rejected();
            }
            offset += kBlockBytes;
        }
        while (offset != blocks_end) {
            if constexpr (Kernel::kQuietGroupBlocks > 1) {
                offset = PassQuiet(offset, blocks_end, [this](const char* bytes) {
                    return kernel_.QuietGroupAfterFourth(bytes);
                });
                if (offset == blocks_end) {
                    break;
                }
            }
            const Block block = kernel_.Load(begin + offset);
            if (!kernel_.QuietAfterFourth(block) && !ScanBlock(block, offset)) {
                return Rejected();
            }
            offset += kBlockBytes;
        }
        if constexpr (Kernel::kPieceBytes < kBlockBytes) {
            for (; size - offset >= Kernel::kPieceBytes; offset += Kernel::kPieceBytes) {
                if (!Scan(kernel_.LoadPiece(begin + offset), offset, Kernel::kAllValid)) {
                    return Rejected();
                }
            }
        }
        if (offset != size) {
            const std::size_t start = Kernel::LastPieceStart(size, offset);
            if (!Scan(kernel_.LoadLastPiece(begin, size, offset), start,
                      Kernel::LastPieceValid(size, offset))) {
                return Rejected();
            }
        }
        return Convert();
    }

private:
    // Whether the current component has a significant digit, for a kernel whose quiet test
    // before the fourth separator asks.
    bool HasSignificant() const noexcept {
        if constexpr (Kernel::kKeepsSignificant) {
            return significant_.at[found_] != kNone;
        } else {
            return false;
        }
    }

    // The offset after the groups of quiet blocks from offset on, before blocks_end.
    template <typename Test>
    std::size_t PassQuiet(std::size_t offset, std::size_t blocks_end, Test test) const {
        while (blocks_end - offset >= kGroupBytes && test(text_ + offset)) {
            offset += kGroupBytes;
        }
        return offset;
    }

    // The test is chosen once for the groups: the current component does not change there.
    std::size_t PassQuietBeforeFourth(std::size_t offset, std::size_t blocks_end) const {
        if (HasSignificant()) {
            return PassQuiet(offset, blocks_end, [this](const char* bytes) {
                return kernel_.template QuietGroupBeforeFourth<true>(bytes);
            });
        }
        return PassQuiet(offset, blocks_end, [this](const char* bytes) {
            return kernel_.template QuietGroupBeforeFourth<false>(bytes);
        });
    }

    bool ScanBlock(const Block& block, std::size_t offset) {
        for (std::size_t index = 0; index < Kernel::kPiecesPerBlock; ++index) {
            if (!Scan(Kernel::PieceOf(block, index), offset + index * Kernel::kPieceBytes,
                      Kernel::kAllValid)) {
                return false;
            }
        }
        return true;
    }

    // False at a byte that is neither a digit nor a separator; stray_ is then its offset.
    bool Scan(const typename Kernel::Piece& piece, std::size_t offset, Mask valid) {
        const Mask non_digits = kernel_.NonDigits(piece) & valid;
        Mask separators = kernel_.Members(piece, non_digits) & valid;
        Mask strays = non_digits & ~separators;
        if constexpr (!Kernel::kExact) {
            kernel_.AskAboutStrays(text_ + offset, separators, strays);
        }
        if (strays != 0) {
            stray_ = offset + Kernel::FirstOffset(strays);
            return false;
        }
        // Tested on its own: once four are found, this test always fails, a branch that is
        // predicted, where a test of the separators first would follow the text.
        if (found_ < kFieldCount) {
            if constexpr (Kernel::kKeepsSignificant) {
                KeepPlaces(separators, Kernel::NonZeroDigits(piece) & valid, offset);
            } else {
                KeepSeparators(separators, offset);
            }
        }
        return true;
    }

    void KeepSeparators(Mask separators, std::size_t offset) noexcept {
        for (; separators != 0 && found_ < kFieldCount; separators &= separators - 1) {
            ends_[found_++] = offset + Kernel::FirstOffset(separators);
        }
    }

    // The places of separators and of each component's first significant digit, in order.
    void KeepPlaces(Mask separators, Mask significant, std::size_t offset) noexcept {
        for (; found_ < kFieldCount; separators &= separators - 1) {
            const Mask next = separators & (0 - separators); // 0 when there is none
            const Mask before = next - 1;                    // every bit when there is none
            if (significant_.at[found_] == kNone && (significant & before) != 0) {
                significant_.at[found_] = offset + Kernel::FirstOffset(significant & before);
            }
            if (next == 0) {
                return;
            }
            ends_[found_++] = offset + Kernel::FirstOffset(next);
            significant &= ~(before | next);
        }
    }

    // Converted only when judged, from the last used one down to major as in the byte loop.
    Version Convert() const {
        return VerdictBetweenSeparators(
            ends_, found_, size_,
            [this](int index, std::size_t first, std::size_t last) {
                if constexpr (Kernel::kKeepsSignificant) {
                    const std::size_t from = significant_.at[index];
                    if (from == kNone) {
                        return Component{0, first == last};
                    }
                    return Component{CappedValue(text_ + from, text_ + last), false};
                } else {
                    static_cast<void>(index);
                    return Kernel::ConvertComponent(text_ + first, text_ + last);
                }
            },
            out_of_range_);
    }

    Version Rejected() const {
        return VerdictAtStray<typename Kernel::Separators, OutOfRange>(
            text_[stray_], text_, size_, kernel_.Set(), out_of_range_);
    }

    struct NoPlaces {};
    struct SignificantPlaces {
        std::size_t at[kFieldCount] = {kNone, kNone, kNone, kNone};
    };

    const char* const text_;
    const std::size_t size_;
    const Kernel kernel_;
    OutOfRange& out_of_range_;
    std::size_t ends_[kFieldCount] = {};
    std::conditional_t<Kernel::kKeepsSignificant, SignificantPlaces, NoPlaces> significant_;
    int found_ = 0;
    std::size_t stray_ = 0;
};

} // namespace

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
