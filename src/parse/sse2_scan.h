// SPDX-License-Identifier: MIT
// The SSE2 scan: the word scan's design with 16-byte SSE2 vectors (parse/lanes.h), four to a
// block of 64 bytes, which is passed over after one test when it has nothing to see. Of the
// separators the scan keeps the places of the first four, and of each component the place of
// its first significant digit, so the conversion reads at most ten digits and no component is
// read twice. Nothing outside the text is read: the last bytes are read as the last 64 of the
// text, those already scanned masked out, and a text shorter than a block as overlapping
// vectors inside it. docs/parsing.md tells the rest. Included by the readings' units only: the
// entries are in sse2_scan.cpp and is_any_of_readings.cpp.
#ifndef KELVANE_CORE_SRC_PARSE_SSE2_SCAN_H
#define KELVANE_CORE_SRC_PARSE_SSE2_SCAN_H

#include "../common/platform.h"

#if defined(KELVANE_CORE_SSE2_SCAN)

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "block_scan.h"
#include "byte_set.h"
#include "lanes.h"
#include "readings.h"
#include "separators.h"
#include "verdict.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The reading itself, of internal linkage in each unit that includes it, so that the
// compiler may shape its calls; the entries below are its only way in.
namespace {

// Lanes that do not find every member (kExact false) leave the set to be asked about the bytes
// that are neither digits nor members found: each member among the strays of the block at
// bytes moves to the separators.
template <typename Lanes> KELVANE_CORE_INLINE void
AskSetAboutStrays(const Lanes& lanes, const char* bytes, BlockMask& separators, BlockMask& strays) {
    if constexpr (Lanes::kExact) {
        return;
    }
    for (BlockMask candidates = strays; candidates != 0; candidates &= candidates - 1) {
        const BlockMask bit = candidates & (0 - candidates);
        if (lanes(bytes[LowestSetBit(bit)])) {
            separators |= bit;
            strays ^= bit;
        }
    }
}

// The SSE2 scan's kernel for the block scan (block_scan.h): a block of four vectors, one piece
// with one mask, bit n for byte n. The scan keeps each component's first significant digit, so
// that before the fourth separator a block is quiet when it holds '0' only as long as the
// current component has no significant digit, and digits only once it has; afterwards, when it
// holds digits and separators only. Quiet stretches are passed over kQuietGroupBlocks blocks
// per test; the block that ends one is tested alone, and scanned when it is not quiet either.
template <typename Lanes> class Sse2Kernel {
public:
    using Separators = typename Lanes::Separators;
    using Block = Detail::Block;
    using Piece = Detail::Block;
    using Mask = BlockMask;
    static constexpr std::size_t kBlockBytes = Detail::kBlockBytes;
    static constexpr std::size_t kPiecesPerBlock = 1;
    static constexpr std::size_t kPieceBytes = kBlockBytes;
    static constexpr Mask kAllValid = ~BlockMask{0};
    static constexpr bool kExact = Lanes::kExact;
    static constexpr bool kKeepsSignificant = true;
    static constexpr std::size_t kQuietGroupBlocks = 4;

    explicit Sse2Kernel(const Lanes& lanes) noexcept : lanes_(lanes) {}

    static Block Load(const char* bytes) noexcept { return LoadBlock(bytes); }
    static const Block& PieceOf(const Block& block, std::size_t /*index*/) noexcept {
        return block;
    }
    static BlockMask NonDigits(const Block& block) noexcept { return ~MaskOf(block, DigitLanes); }
    BlockMask Members(const Block& block, BlockMask /*non_digits*/) const noexcept {
        return MaskOf(block, [this](__m128i lanes) { return lanes_.Members(lanes); });
    }
    static BlockMask NonZeroDigits(const Block& block) noexcept {
        return MaskOf(block, DigitLanes) & ~MaskOf(block, ZeroDigitLanes);
    }
    void AskAboutStrays(const char* bytes, BlockMask& separators, BlockMask& strays) const {
        AskSetAboutStrays(lanes_, bytes, separators, strays);
    }
    static std::size_t FirstOffset(BlockMask mask) noexcept { return LowestSetBit(mask); }

    bool QuietBeforeFourth(const Block& block, bool has_significant) const noexcept {
        if (!has_significant) {
            return SelectsAll(block, ZeroDigitLanes);
        }
        return SelectsAll(block, DigitLanes);
    }
    bool QuietAfterFourth(const Block& block) const noexcept {
        return SelectsAll(block,
                          [this](__m128i lanes) { return DigitOrMemberLanes(lanes_, lanes); });
    }
    template <bool kHasSignificant> static bool QuietGroupBeforeFourth(const char* bytes) noexcept {
        if constexpr (kHasSignificant) {
            return SelectsAllOf<kQuietGroupBlocks>(bytes, DigitLanes);
        } else {
            return SelectsAllOf<kQuietGroupBlocks>(bytes, ZeroDigitLanes);
        }
    }
    bool QuietGroupAfterFourth(const char* bytes) const noexcept {
        return SelectsAllOf<kQuietGroupBlocks>(
            bytes, [this](__m128i lanes) { return DigitOrMemberNotZero(lanes_, lanes); });
    }

    // Texts of a block or more only (ReadUnderOneBlock takes the others): the last 64 bytes of
    // the text, those already scanned masked out.
    static Block LoadLastPiece(const char* text, std::size_t size,
                               std::size_t /*offset*/) noexcept {
        return LoadBlock(text + size - kBlockBytes);
    }
    static std::size_t LastPieceStart(std::size_t size, std::size_t /*offset*/) noexcept {
        return size - kBlockBytes;
    }
    static BlockMask LastPieceValid(std::size_t size, std::size_t offset) noexcept {
        return ~BlockMask{0} << (offset - (size - kBlockBytes));
    }

    const Separators& Set() const noexcept { return lanes_.Set(); }

private:
    const Lanes lanes_;
};

template <typename Lanes, typename OutOfRange> using Sse2Scan =
    BlockScan<Sse2Kernel<Lanes>, OutOfRange>;

// The verdict at the first stray byte, out of line, off the path of texts that are versions.
template <typename Lanes, typename OutOfRange>
KELVANE_CORE_COLD Version RejectedAt(std::size_t stray, const char* text, std::size_t size,
                                     const Lanes& separators, OutOfRange& out_of_range) {
    return VerdictAtStray<typename Lanes::Separators, OutOfRange>(text[stray], text, size,
                                                                  separators.Set(), out_of_range);
}

// A text of 1 to 63 bytes, all of it one block of masks: no block loop, no state kept between
// blocks, and the fields kept in registers up to the result. Of each component the conversion
// reads from its first significant digit, so at most ten digits. Any text and set; the exact
// verdict for the texts that ReadTwoHalves does not read to the end.
template <typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadUnderOneBlock(const char* text, std::size_t size,
                                                const Lanes& separators, OutOfRange& out_of_range) {
    if (size == 0) {
        return AllAbsent();
    }
    const OverlappingBlock block(text, size);
    const BlockMask valid = (BlockMask{1} << size) - 1;
    const BlockMask digits = block.MaskOf(DigitLanes) & valid;
    BlockMask ends =
        block.MaskOf([&separators](__m128i lanes) { return separators.Members(lanes); }) & valid;
    BlockMask strays = valid & ~digits & ~ends;
    AskSetAboutStrays(separators, text, ends, strays);
    if (strays != 0) {
        return RejectedAt(LowestSetBit(strays), text, size, separators, out_of_range);
    }
    const BlockMask significant = digits & ~block.MaskOf(ZeroDigitLanes);
    Component components[kFieldCount];
    int used = 0;
    std::size_t first = 0;
    for (;;) {
        const std::size_t last = ends != 0 ? LowestSetBit(ends) : size;
        const BlockMask leading = significant & ((BlockMask{1} << last) - (BlockMask{1} << first));
        components[used++] =
            leading == 0 ? Component{0, first == last}
                         : Component{CappedValue(text + LowestSetBit(leading), text + last), false};
        if (ends == 0 || used == kFieldCount) {
            break;
        }
        ends &= ends - 1;
        first = last + 1;
    }
    return VerdictInRegisters(used, components, out_of_range);
}

// Where the conversion of the component [first, last) of a text of 32 to 63 bytes, read as
// ReadTwoHalves reads it, starts when it is empty (last) or has more than ten digits: at its
// first significant digit, or at its last digit when all are zeros. Off the common path.
KELVANE_CORE_NOINLINE inline std::size_t
FirstSignificant(const char* text, std::size_t size, std::size_t first, std::size_t last) noexcept {
    if (first == last) {
        return last;
    }
    const Block zeros = Answers(LoadTwoHalves(text, size), ZeroDigitLanes);
    const BlockMask significant =
        ~MaskOfTwoHalves(zeros, size) & ((BlockMask{1} << last) - (BlockMask{1} << first));
    return significant != 0 ? LowestSetBit(significant) : last - 1;
}

// A text of 32 to 63 bytes with lanes that find every member, as the four vectors of
// LoadTwoHalves; the bytes are tested together, four vectors ANDed, with no mask. Here the
// texts that are versions, with every component used of 1 to 10 significant digits in range,
// are read to the end; a text with a stray byte gets the verdict at its first one, as in
// ReadUnderOneBlock, and the others take ReadUnderOneBlock, whose verdict is exact.
template <typename Lanes, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadTwoHalves(const char* text, std::size_t size,
                                          const Lanes& separators, OutOfRange& out_of_range) {
    const Block block = LoadTwoHalves(text, size);
    const Block members =
        Answers(block, [&separators](__m128i lanes) { return separators.Members(lanes); });
    const Block valid = EitherLanes(Answers(block, DigitLanes), members);
    if (!SelectsEveryLane(SelectedInAll(valid))) {
        const BlockMask strays = ~MaskOfTwoHalves(valid, size) & ((BlockMask{1} << size) - 1);
        return RejectedAt(LowestSetBit(strays), text, size, separators, out_of_range);
    }
    // The separators, and the end of the text as one more.
    BlockMask ends = MaskOfTwoHalves(members, size) | BlockMask{1} << size;
    constexpr auto kMaxDigits = static_cast<std::size_t>(kMaxSignificantDigits);
    // Two scalars rather than an array, which would take the version through the stack.
    std::uint64_t low_pair = kAbsentPair;
    std::uint64_t high_pair = kAbsentPair;
    std::uint64_t any_value = 0;
    std::size_t first = 0;
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = 0; index < kFieldCount; ++index) {
        const std::size_t last = LowestSetBit(ends);
        // Empty, or of more than ten significant digits: the exact verdict decides.
        const std::size_t from =
            last - first - 1 < kMaxDigits ? first : FirstSignificant(text, size, first, last);
        if (last - from - 1 >= kMaxDigits) {
            return ReadUnderOneBlock(text, size, separators, out_of_range);
        }
        const std::uint64_t value = ValueOfDigits(text + from, text + last);
        any_value |= value;
        std::uint64_t& pair = index < 2 ? low_pair : high_pair;
        pair = WithField(pair, index % 2, value);
        ends &= ends - 1;
        if (ends == 0) {
            break;
        }
        first = last + 1;
    }
    // Ten digits are below 2^34: a value above kComponentMax sets a bit from 31 on.
    if (any_value > kComponentMax) {
        return ReadUnderOneBlock(text, size, separators, out_of_range);
    }
    return MakeVersion(FieldPairs{{low_pair, high_pair}});
}

template <typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadThirtyTwoUp(const char* text, std::size_t size,
                                              const Lanes& separators, OutOfRange& out_of_range) {
    return ReadTwoHalves(text, size, separators, out_of_range);
}

// A one-byte set comes as the byte, in a register, and its lanes are made here: lanes made by
// the caller would reach the first compare through a store and a load.
template <typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadThirtyTwoUp(const char* text, std::size_t size,
                                              IsSingleSeparator separator,
                                              OutOfRange& out_of_range) {
    return ReadTwoHalves(text, size, SingleSeparatorLanes(separator), out_of_range);
}

// The block loops, out of line, so that an entry is a few tests and a jump to its reading;
// for a one-byte set with the byte, whose lanes they make.
template <typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadBlocks(const char* text, std::size_t size,
                                         const Lanes& separators, OutOfRange& out_of_range) {
    return Sse2Scan<Lanes, OutOfRange>(text, size, separators, out_of_range).Read();
}

template <typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadBlocks(const char* text, std::size_t size,
                                         IsSingleSeparator separator, OutOfRange& out_of_range) {
    return Sse2Scan<SingleSeparatorLanes, OutOfRange>(text, size, SingleSeparatorLanes(separator),
                                                      out_of_range)
        .Read();
}

// A text of 64 to 256 bytes is read as at most four blocks with no block loop: block i at byte
// 64 * i, and the last at the text's last 64 bytes, so that it overlaps the one before it.
constexpr std::size_t kMaxFewBlocks = 4;

inline std::size_t FewBlocksOf(std::size_t size) noexcept {
    return (size + kBlockBytes - 1) / kBlockBytes;
}

inline const char* FewBlockAt(const char* text, std::size_t size, std::size_t count,
                              std::size_t index) noexcept {
    return index + 1 < count ? text + index * kBlockBytes : text + size - kBlockBytes;
}

// The mask of a block of a few, its bit n for byte 64 * index + n: the last block's mask is
// shifted down by the bytes it shares with the one before.
template <typename Test> BlockMask MaskOfFewBlock(const Block& block, std::size_t size,
                                                  std::size_t count, std::size_t index,
                                                  Test test) noexcept {
    const BlockMask mask = MaskOf(block, test);
    return index + 1 < count ? mask : mask >> (count * kBlockBytes - size);
}

// Where the conversion of the component [first, last) of a text read as ReadFewBlocks reads it
// starts when it is empty (last) or has more than ten digits: at its first significant digit,
// or at its last digit when all are zeros. Off the common path.
KELVANE_CORE_NOINLINE inline std::size_t FirstSignificantOfFewBlocks(const char* text,
                                                                     std::size_t size,
                                                                     std::size_t first,
                                                                     std::size_t last) noexcept {
    if (first == last) {
        return last;
    }
    const std::size_t count = FewBlocksOf(size);
    for (std::size_t index = first / kBlockBytes; index < count && index * kBlockBytes < last;
         ++index) {
        const std::size_t base = index * kBlockBytes;
        const BlockMask zeros = MaskOfFewBlock(LoadBlock(FewBlockAt(text, size, count, index)),
                                               size, count, index, ZeroDigitLanes);
        // The bits from from to to, from < to <= 64.
        const std::size_t from = first > base ? first - base : 0;
        const std::size_t to = last - base < kBlockBytes ? last - base : kBlockBytes;
        const BlockMask below_to = to == kBlockBytes ? ~BlockMask{0} : (BlockMask{1} << to) - 1;
        const BlockMask significant = ~zeros & below_to & ~((BlockMask{1} << from) - 1);
        if (significant != 0) {
            return base + LowestSetBit(significant);
        }
    }
    return last - 1;
}

// A text of 64 to 256 bytes with lanes that find every member, as its few blocks, so that no
// block loop runs: the texts that are versions, with every component used of 1 to 10 digits
// and in range, are read to the end, and every other text takes the block loop, whose verdict
// is exact. The count of blocks is a constant here, so that their masks stay in registers.
template <std::size_t kCount, typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadBlocksOfCount(const char* text, std::size_t size,
                                                const Lanes& separators, OutOfRange& out_of_range) {
    constexpr std::size_t count = kCount;
    const auto valid = [&separators](__m128i lanes) {
        return DigitOrMemberLanes(separators, lanes);
    };
    const auto members = [&separators](__m128i lanes) { return separators.Members(lanes); };
    BlockMask ends[kCount] = {};
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (std::size_t index = 0; index < count; ++index) {
        const Block block = LoadBlock(FewBlockAt(text, size, count, index));
        if (!SelectsAll(block, valid)) {
            return ReadBlocks(text, size, separators, out_of_range);
        }
        ends[index] = MaskOfFewBlock(block, size, count, index, members);
    }
    constexpr auto kMaxDigits = static_cast<std::size_t>(kMaxSignificantDigits);
    std::uint64_t low_pair = kAbsentPair;
    std::uint64_t high_pair = kAbsentPair;
    std::uint64_t any_value = 0;
    std::size_t start = 0;
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = 0; index < kFieldCount; ++index) {
        // The next separator, from the first block that has one left: the blocks are taken
        // by constant indices, which keeps their masks in registers.
        std::size_t end = size;
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
        for (std::size_t block = 0; block < count; ++block) {
            if (ends[block] != 0) {
                end = block * kBlockBytes + LowestSetBit(ends[block]);
                ends[block] &= ends[block] - 1;
                break;
            }
        }
        // Of more than ten digits: from the first significant one. Empty, or of more than ten
        // significant digits: the exact verdict decides.
        const std::size_t from = end - start - 1 < kMaxDigits
                                     ? start
                                     : FirstSignificantOfFewBlocks(text, size, start, end);
        if (end - from - 1 >= kMaxDigits) {
            return ReadBlocks(text, size, separators, out_of_range);
        }
        const std::uint64_t value = ValueOfDigits(text + from, text + end);
        any_value |= value;
        std::uint64_t& pair = index < 2 ? low_pair : high_pair;
        pair = WithField(pair, index % 2, value);
        if (end == size) {
            break;
        }
        start = end + 1;
    }
    // Ten digits are below 2^34: a value above kComponentMax sets a bit from 31 on.
    if (any_value > kComponentMax) {
        return ReadBlocks(text, size, separators, out_of_range);
    }
    return MakeVersion(FieldPairs{{low_pair, high_pair}});
}

template <typename Lanes, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadFewBlocks(const char* text, std::size_t size,
                                          const Lanes& separators, OutOfRange& out_of_range) {
    switch (FewBlocksOf(size)) {
    case 1:
        return ReadBlocksOfCount<1>(text, size, separators, out_of_range);
    case 2:
        return ReadBlocksOfCount<2>(text, size, separators, out_of_range);
    case 3:
        return ReadBlocksOfCount<3>(text, size, separators, out_of_range);
    default:
        return ReadBlocksOfCount<kMaxFewBlocks>(text, size, separators, out_of_range);
    }
}

// A one-byte set comes as the byte, whose lanes are made here, as for ReadThirtyTwoUp.
template <typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadFewBlocks(const char* text, std::size_t size,
                                            IsSingleSeparator separator, OutOfRange& out_of_range) {
    return ReadFewBlocks(text, size, SingleSeparatorLanes(separator), out_of_range);
}

template <typename Lanes, typename OutOfRange = ThrowOutOfRange>
KELVANE_CORE_INLINE Version ScanWithLanes(const char* text, std::size_t size,
                                          const Lanes& separators,
                                          OutOfRange&& out_of_range = OutOfRange()) {
    if (size >= kBlockBytes) {
        if constexpr (Lanes::kExact) {
            if (size <= kMaxFewBlocks * kBlockBytes) {
                return ReadFewBlocks(text, size, separators, out_of_range);
            }
        }
        if constexpr (!std::is_same<typename Lanes::Separators, IsAnyOfSeparators>::value) {
            return ReadBlocks(text, size, separators, out_of_range);
        } else {
            // Kept in the entry, where is_any_of is asked about each stray inline.
            return Sse2Scan<Lanes, std::remove_reference_t<OutOfRange>>(text, size, separators,
                                                                        out_of_range)
                .Read();
        }
    }
    if constexpr (Lanes::kExact) {
        if (size >= kTwoHalvesFrom) {
            return ReadThirtyTwoUp(text, size, separators, out_of_range);
        }
    }
    return ReadUnderOneBlock(text, size, separators, out_of_range);
}

// A one-byte set goes as the byte to the reading of 32 to 63 bytes and to the block loops,
// which make its lanes themselves; only the exact one-block reading takes them by reference.
template <typename OutOfRange = ThrowOutOfRange>
KELVANE_CORE_INLINE Version ScanWithByte(const char* text, std::size_t size,
                                         IsSingleSeparator separator,
                                         OutOfRange&& out_of_range = OutOfRange()) {
    if (size - kTwoHalvesFrom < kBlockBytes - kTwoHalvesFrom) {
        return ReadThirtyTwoUp(text, size, separator, out_of_range);
    }
    if (size - kBlockBytes <= (kMaxFewBlocks - 1) * kBlockBytes) {
        return ReadFewBlocks(text, size, separator, out_of_range);
    }
    if (size >= kBlockBytes) {
        return ReadBlocks(text, size, separator, out_of_range);
    }
    return ReadUnderOneBlock(text, size, SingleSeparatorLanes(separator), out_of_range);
}

} // namespace

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
#endif
