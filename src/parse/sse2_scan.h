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

// The same for a one-byte set that comes as the byte.
template <typename OutOfRange>
KELVANE_CORE_COLD Version RejectedAt(std::size_t stray, const char* text, std::size_t size,
                                     IsSingleSeparator separator, OutOfRange& out_of_range) {
    return VerdictAtStray<IsSingleSeparator, OutOfRange>(text[stray], text, size, separator,
                                                         out_of_range);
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

// The same for a one-byte set that comes as the byte, whose lanes are made here, so that the
// entry keeps no lanes in memory for it.
template <typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadUnderOneBlock(const char* text, std::size_t size,
                                                IsSingleSeparator separator,
                                                OutOfRange& out_of_range) {
    return ReadUnderOneBlock(text, size, SingleSeparatorLanes(separator), out_of_range);
}

// What a conversion of the first four components found: the fields, a text for the exact
// verdict, or one to read further, past the separators it was given.
enum class Converted { kFields, kExact, kMore };

// The value of the digit at first and the more digits after it, counted rather than ended by a
// pointer, which spares each component a compare.
KELVANE_CORE_INLINE std::uint64_t ValueOfDigitAndMore(const char* first,
                                                      std::size_t more) noexcept {
    std::uint64_t value = DigitValue(*first);
    for (; more != 0; --more) {
        value = value * 10U + DigitValue(*++first);
    }
    return value;
}

// The value of the run of digits at pos, pos left at the byte after it, which is not a digit.
KELVANE_CORE_INLINE std::uint64_t ValueOfRun(const char*& pos) noexcept {
    std::uint64_t value = DigitValue(*pos);
    for (unsigned digit = DigitValue(*++pos); digit <= 9U; digit = DigitValue(*++pos)) {
        value = value * 10U + digit;
    }
    return value;
}

// The first four components of a text whose first four separators are the lowest set bits of
// ends, converted in registers into fields: the four places are found apart from each other,
// so that the bit scans do not wait on each other, and the lengths tested together, so that a
// short component costs little more than its digit. Each component has 1 to 16 digits, which
// convert exactly, or the answer is kMore, as it is when ends has fewer than four bits; a value
// out of range gives kExact. The first three are read as runs, each ended by its separator
// (a set holds no digit), so that the loads take their places from a chain of increments
// rather than from the bit scans: 64 bytes 6.9 -> 6.0 ns.
KELVANE_CORE_INLINE Converted ConvertFourFields(const char* text, BlockMask ends,
                                                FieldPairs& fields) noexcept {
    const BlockMask from_second = ends & (ends - 1);
    const BlockMask from_third = from_second & (from_second - 1);
    const BlockMask from_fourth = from_third & (from_third - 1);
    if (from_fourth == 0) {
        return Converted::kMore;
    }
    const std::size_t first_end = LowestSetBit(ends);
    const std::size_t second_end = LowestSetBit(from_second);
    const std::size_t third_end = LowestSetBit(from_third);
    const std::size_t fourth_end = LowestSetBit(from_fourth);
    // The digits of each after its first, beyond 15 when it is empty or long.
    const std::size_t major_more = first_end - 1;
    const std::size_t minor_more = second_end - first_end - 2;
    const std::size_t patch_more = third_end - second_end - 2;
    const std::size_t build_more = fourth_end - third_end - 2;
    constexpr std::size_t kMaxExactDigits = 16;
    if ((major_more | minor_more | patch_more | build_more) >= kMaxExactDigits) {
        return Converted::kMore;
    }
    const char* pos = text;
    const std::uint64_t major = ValueOfRun(pos);
    const std::uint64_t minor = ValueOfRun(++pos);
    const std::uint64_t patch = ValueOfRun(++pos);
    const std::uint64_t build = ValueOfDigitAndMore(++pos, build_more);
    if ((major | minor | patch | build) > kComponentMax) {
        return Converted::kExact;
    }
    fields = FieldPairs{{WithField(WithField(kAbsentPair, 0, major), 1, minor),
                         WithField(WithField(kAbsentPair, 0, patch), 1, build)}};
    return Converted::kFields;
}

// Where the conversion of the component [first, last) of a text of 32 to 63 bytes, read as
// ReadTwoHalves reads it, starts when it is empty (last) or has more than ten digits: at its
// first significant digit, or at its last digit when all are zeros. Off the common path.
KELVANE_CORE_INLINE std::size_t FirstSignificant(const char* text, std::size_t size,
                                                 std::size_t first, std::size_t last) noexcept {
    if (first == last) {
        return last;
    }
    const Block zeros = Answers(LoadTwoHalves(text, size), ZeroDigitLanes);
    const BlockMask significant =
        ~MaskOfTwoHalves(zeros, size) & ((BlockMask{1} << last) - (BlockMask{1} << first));
    return significant != 0 ? LowestSetBit(significant) : last - 1;
}

// A one-byte set goes on by value, in a register; lanes by reference.
template <typename Set> using ByteOrLanes =
    std::conditional_t<std::is_same<Set, IsSingleSeparator>::value, Set, const Set&>;

// The components of a text of 32 to 63 bytes of digits and separators, whose separators and
// end are the bits of ends, converted one after the other, each of more than ten digits from
// its first significant one. ReadSeparatorsOfEachBlock takes the same steps with the
// separators of several blocks; written once over how the next separator is found (a lambda
// or a small struct), the two cost 2 to 15 more instructions a call on texts of 32 to 64 bytes
// (GCC 12), so each keeps its own loop.
template <typename Set, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadComponentsInTurn(const char* text, std::size_t size,
                                                   BlockMask ends, ByteOrLanes<Set> set,
                                                   OutOfRange& out_of_range) {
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
            return ReadUnderOneBlock(text, size, set, out_of_range);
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
        return ReadUnderOneBlock(text, size, set, out_of_range);
    }
    return MakeVersion(FieldPairs{{low_pair, high_pair}});
}

// The first four components of a text of 32 to 63 bytes of digits and separators, whose
// separators and end are the bits of ends, converted from their places found apart; the
// other texts' components one after the other.
template <typename Set, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadFourPlaces(const char* text, std::size_t size, BlockMask ends,
                                             ByteOrLanes<Set> set, OutOfRange& out_of_range) {
    FieldPairs fields;
    const Converted converted = ConvertFourFields(text, ends, fields);
    if (converted == Converted::kFields) {
        return MakeVersion(fields);
    }
    if (converted == Converted::kExact) {
        return ReadUnderOneBlock(text, size, set, out_of_range);
    }
    return ReadComponentsInTurn<Set>(text, size, ends, set, out_of_range);
}

// A text of 32 to 63 bytes with lanes that find every member, as the four vectors of
// LoadTwoHalves; the bytes are tested together, four vectors ANDed, with no mask. Here the
// texts that are versions, with every component used of 1 to 10 significant digits in range,
// are read to the end; a text with a stray byte gets the verdict at its first one, as in
// ReadUnderOneBlock, and the others take ReadUnderOneBlock, whose verdict is exact; set is the
// lanes, or the byte they are made of, for the readings it hands the text to.
template <typename Lanes, typename Set, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadTwoHalves(const char* text, std::size_t size,
                                          const Lanes& separators, const Set& set,
                                          OutOfRange& out_of_range) {
    const Block block = LoadTwoHalves(text, size);
    const Block members =
        Answers(block, [&separators](__m128i lanes) { return separators.Members(lanes); });
    const Block valid = EitherLanes(Answers(block, DigitLanes), members);
    if (!SelectsEveryLane(SelectedInAll(valid))) {
        const BlockMask strays = ~MaskOfTwoHalves(valid, size) & ((BlockMask{1} << size) - 1);
        return RejectedAt(LowestSetBit(strays), text, size, set, out_of_range);
    }
    // The separators, and the end of the text as one more.
    BlockMask ends = MaskOfTwoHalves(members, size) | BlockMask{1} << size;
    constexpr auto kMaxDigits = static_cast<std::size_t>(kMaxSignificantDigits);
    // A first component of 1 to 10 digits is the test that the reading in turn starts with:
    // leading zeros go there at once. Both readings are out of line and reached by a jump, so
    // that this function saves no register: the frame of one that did cost 32 bytes 1 ns.
    if (LowestSetBit(ends) - 1 < kMaxDigits) {
        return ReadFourPlaces<Set>(text, size, ends, set, out_of_range);
    }
    return ReadComponentsInTurn<Set>(text, size, ends, set, out_of_range);
}

template <typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadThirtyTwoUp(const char* text, std::size_t size,
                                              const Lanes& separators, OutOfRange& out_of_range) {
    return ReadTwoHalves(text, size, separators, separators, out_of_range);
}

// A one-byte set comes as the byte, in a register, and its lanes are made here: lanes made by
// the caller would reach the first compare through a store and a load.
template <typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadThirtyTwoUp(const char* text, std::size_t size,
                                              IsSingleSeparator separator,
                                              OutOfRange& out_of_range) {
    return ReadTwoHalves(text, size, SingleSeparatorLanes(separator), separator, out_of_range);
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

// Where the conversion of the component [first, last) of a text of 64 bytes or more, all of it
// digits and separators, starts when it is empty (last) or has more than ten digits: at its
// first significant digit, or at its last digit when all are zeros. The first byte from first
// on that is not '0' is that digit, or the separator at last; a block that would pass the text's
// end is loaded at its last 64 bytes instead. Off the common path.
KELVANE_CORE_NOINLINE inline std::size_t FirstSignificantOfFewBlocks(const char* text,
                                                                     std::size_t size,
                                                                     std::size_t first,
                                                                     std::size_t last) noexcept {
    if (first == last) {
        return last;
    }
    for (std::size_t offset = first; offset < last; offset += kBlockBytes) {
        const std::size_t loaded_at = size - offset >= kBlockBytes ? offset : size - kBlockBytes;
        const BlockMask significant =
            ~MaskOf(LoadBlock(text + loaded_at), ZeroDigitLanes) >> (offset - loaded_at);
        if (significant != 0) {
            const std::size_t place = offset + LowestSetBit(significant);
            return place < last ? place : last - 1;
        }
    }
    return last - 1;
}

// A text of 64 to 256 bytes of digits and separators only, as ReadBlocksOfCount finds it, whose
// first block, of separators first_ends, holds fewer than four separators or a long or empty
// component: the separators from every block, each block's as a mask of its own, searched in
// order. The count of blocks is a constant here, so that their masks stay in registers. The
// versions, with every component used of 1 to 10 significant digits and in range, are read to
// the end, and every other text takes the block loop, whose verdict is exact.
template <std::size_t kCount, typename Lanes, typename Set, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadSeparatorsOfEachBlock(const char* text, std::size_t size,
                                                      BlockMask first_ends, const Lanes& separators,
                                                      const Set& set, OutOfRange& out_of_range) {
    constexpr std::size_t count = kCount;
    const auto members = [&separators](__m128i lanes) { return separators.Members(lanes); };
    BlockMask ends[kCount] = {first_ends};
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (std::size_t index = 1; index < count; ++index) {
        ends[index] = MaskOfFewBlock(LoadBlock(FewBlockAt(text, size, count, index)), size, count,
                                     index, members);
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
            return ReadBlocks(text, size, set, out_of_range);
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
        return ReadBlocks(text, size, set, out_of_range);
    }
    return MakeVersion(FieldPairs{{low_pair, high_pair}});
}

// Out of line, off the common path; for a one-byte set with the byte, whose lanes it makes.
template <std::size_t kCount, typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadSpreadSeparators(const char* text, std::size_t size,
                                                   BlockMask first_ends, const Lanes& separators,
                                                   OutOfRange& out_of_range) {
    return ReadSeparatorsOfEachBlock<kCount>(text, size, first_ends, separators, separators,
                                             out_of_range);
}

template <std::size_t kCount, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadSpreadSeparators(const char* text, std::size_t size,
                                                   BlockMask first_ends,
                                                   IsSingleSeparator separator,
                                                   OutOfRange& out_of_range) {
    return ReadSeparatorsOfEachBlock<kCount>(
        text, size, first_ends, SingleSeparatorLanes(separator), separator, out_of_range);
}

// A text of 64 to 256 bytes with lanes that find every member, as its few blocks, so that no
// block loop runs. Every byte is tested, all blocks ANDed, with one branch; the separators of
// the first block alone are taken as a mask, and a version whose first four components end in
// it, each of 1 to 16 digits, is converted from there. Any other text of digits and separators
// takes ReadSpreadSeparators; one with a byte that is neither, or with a value out of range,
// the block loop, whose verdict is exact. The count of blocks is a constant, so that the loads
// unroll.
template <std::size_t kCount, typename Lanes, typename Set, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadFieldsFromFirstBlock(const char* text, std::size_t size,
                                                     const Lanes& separators, const Set& set,
                                                     OutOfRange& out_of_range) {
    const Block first_block = LoadBlock(text);
    const Block members =
        Answers(first_block, [&separators](__m128i lanes) { return separators.Members(lanes); });
    __m128i valid = SelectedInAll(EitherLanes(Answers(first_block, DigitLanes), members));
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (std::size_t index = 1; index < kCount; ++index) {
        valid = BothLanes(valid, SelectedInAll(LoadBlock(FewBlockAt(text, size, kCount, index)),
                                               [&separators](__m128i lanes) {
                                                   return DigitOrMemberLanes(separators, lanes);
                                               }));
    }
    if (!SelectsEveryLane(valid)) {
        return ReadBlocks(text, size, set, out_of_range);
    }
    const BlockMask first_ends = MaskOfAnswers(members);
    FieldPairs fields;
    const Converted converted = ConvertFourFields(text, first_ends, fields);
    if (converted == Converted::kFields) {
        return MakeVersion(fields);
    }
    if (converted == Converted::kMore) {
        return ReadSpreadSeparators<kCount>(text, size, first_ends, set, out_of_range);
    }
    return ReadBlocks(text, size, set, out_of_range);
}

template <std::size_t kCount, typename Lanes, typename OutOfRange>
KELVANE_CORE_NOINLINE Version ReadBlocksOfCount(const char* text, std::size_t size,
                                                const Lanes& separators, OutOfRange& out_of_range) {
    return ReadFieldsFromFirstBlock<kCount>(text, size, separators, separators, out_of_range);
}

// A one-byte set comes as the byte, whose lanes are made here, as for ReadThirtyTwoUp. Not
// cloned: GCC would give the reading of one block, whose size can only be 64, a copy without
// the size, and the byte, moved to another register, would cost every entry a move.
#if defined(__GNUC__) && !defined(__clang__)
#define KELVANE_CORE_NOCLONE __attribute__((noclone))
#else
#define KELVANE_CORE_NOCLONE
#endif
template <std::size_t kCount, typename OutOfRange>
KELVANE_CORE_NOCLONE KELVANE_CORE_NOINLINE Version ReadBlocksOfCount(const char* text,
                                                                     std::size_t size,
                                                                     IsSingleSeparator separator,
                                                                     OutOfRange& out_of_range) {
    return ReadFieldsFromFirstBlock<kCount>(text, size, SingleSeparatorLanes(separator), separator,
                                            out_of_range);
}

// The reading of the count of blocks, chosen in the entry itself, so that it jumps straight
// there: set is the lanes, or the byte they are made of.
template <typename Set, typename OutOfRange>
KELVANE_CORE_INLINE Version ReadFewBlocks(const char* text, std::size_t size, const Set& set,
                                          OutOfRange& out_of_range) {
    static_assert(kMaxFewBlocks == 4, "a reading for each count of blocks");
    if (size <= kBlockBytes) {
        return ReadBlocksOfCount<1>(text, size, set, out_of_range);
    }
    if (size <= 2 * kBlockBytes) {
        return ReadBlocksOfCount<2>(text, size, set, out_of_range);
    }
    if (size <= 3 * kBlockBytes) {
        return ReadBlocksOfCount<3>(text, size, set, out_of_range);
    }
    return ReadBlocksOfCount<kMaxFewBlocks>(text, size, set, out_of_range);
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

// A one-byte set goes as the byte to every reading, which makes its lanes itself.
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
    return ReadUnderOneBlock(text, size, separator, out_of_range);
}

} // namespace

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
#endif
