// SPDX-License-Identifier: MIT
// Blocks of 64 bytes of text as four SSE2 vectors of 16 byte lanes, for the SSE2 scan. A test
// gives 0xFF in each lane it selects; lanes are independent, so a byte's answer never depends
// on its neighbours, and the masks give bit n for byte n of the block on every x86-64.
#ifndef KELVANE_CORE_SRC_PARSE_LANES_H
#define KELVANE_CORE_SRC_PARSE_LANES_H

#include "../common/platform.h"

#if defined(KELVANE_CORE_SSE2_SCAN)

#include "byte_set.h"
#include "separators.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>
#if defined(__SSSE3__)
#include <tmmintrin.h>
#endif

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

constexpr std::size_t kVectorBytes = 16;
constexpr std::size_t kVectorsPerBlock = 4;
constexpr std::size_t kBlockBytes = kVectorsPerBlock * kVectorBytes;
using BlockMask = std::uint64_t;

struct Block {
    __m128i lanes[kVectorsPerBlock];
};

inline __m128i LoadVector(const char* bytes) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

inline Block LoadBlock(const char* bytes) noexcept {
    return Block{{LoadVector(bytes), LoadVector(bytes + kVectorBytes),
                  LoadVector(bytes + 2 * kVectorBytes), LoadVector(bytes + 3 * kVectorBytes)}};
}

// Bit n for lane n of a test's answer.
inline BlockMask VectorMask(__m128i answer) noexcept {
    return static_cast<unsigned>(_mm_movemask_epi8(answer));
}

inline bool SelectsEveryLane(__m128i answer) noexcept {
    return _mm_movemask_epi8(answer) == 0xFFFF;
}

inline __m128i EitherLanes(__m128i first, __m128i second) noexcept {
    return _mm_or_si128(first, second);
}

inline __m128i BothLanes(__m128i first, __m128i second) noexcept {
    return _mm_and_si128(first, second);
}

// 0xFF in the lanes selected in all four vectors of answers.
inline __m128i SelectedInAll(const Block& answers) noexcept {
    return _mm_and_si128(_mm_and_si128(answers.lanes[0], answers.lanes[1]),
                         _mm_and_si128(answers.lanes[2], answers.lanes[3]));
}

// The shortest text that LoadTwoHalves takes.
constexpr std::size_t kTwoHalvesFrom = 2 * kVectorBytes;

// A text of 32 to 63 bytes as four vectors: two at 0 and 16 for its first 32 bytes, two at
// size - 32 and size - 16 for its last 32, all inside the text.
inline Block LoadTwoHalves(const char* text, std::size_t size) noexcept {
    return Block{{LoadVector(text), LoadVector(text + kVectorBytes),
                  LoadVector(text + size - 2 * kVectorBytes),
                  LoadVector(text + size - kVectorBytes)}};
}

// The four answers of LoadTwoHalves's vectors as one bit a byte of the text: each half's two
// join with a shift by a constant, and the halves with one shift by size - 32, which leaves no
// bit past the text.
inline BlockMask MaskOfTwoHalves(const Block& answers, std::size_t size) noexcept {
    const auto half = [](__m128i first, __m128i second) {
        return VectorMask(first) | VectorMask(second) << kVectorBytes;
    };
    return half(answers.lanes[0], answers.lanes[1]) | half(answers.lanes[2], answers.lanes[3])
                                                          << (size - 2 * kVectorBytes);
}

// A text of fewer than 64 bytes as one block: four vectors loaded at 0, 16, 32 and size - 16,
// none past size - 16, so that every load stays inside the text. Where loads overlap, a byte
// gives the same answer in each, so their masks are ORed. A text under 16 bytes, which only
// the tests hand to the SSE2 scan, is read from a zeroed copy.
class OverlappingBlock {
public:
    KELVANE_CORE_INLINE OverlappingBlock(const char* text, std::size_t size) noexcept {
        if (size < kVectorBytes) {
            char copy[kVectorBytes] = {};
            std::memcpy(copy, text, size);
            lanes0_ = lanes1_ = lanes2_ = lanes3_ = LoadVector(copy);
            return;
        }
        last_ = static_cast<unsigned>(size - kVectorBytes);
        second_ = last_ < kVectorBytes ? last_ : static_cast<unsigned>(kVectorBytes);
        third_ = last_ < 2 * kVectorBytes ? last_ : static_cast<unsigned>(2 * kVectorBytes);
        lanes0_ = LoadVector(text);
        lanes1_ = LoadVector(text + second_);
        lanes2_ = LoadVector(text + third_);
        lanes3_ = LoadVector(text + last_);
    }

    template <typename Test> KELVANE_CORE_INLINE BlockMask MaskOf(Test test) const noexcept {
        return VectorMask(test(lanes0_)) | VectorMask(test(lanes1_)) << second_ |
               VectorMask(test(lanes2_)) << third_ | VectorMask(test(lanes3_)) << last_;
    }

private:
    __m128i lanes0_, lanes1_, lanes2_, lanes3_;
    unsigned second_ = 0, third_ = 0, last_ = 0;
};

// Adding 0x50 takes '0' to '9', and only them, to -128 to -119.
inline __m128i DigitLanes(__m128i lanes) noexcept {
    return _mm_cmplt_epi8(_mm_add_epi8(lanes, _mm_set1_epi8(0x50)), _mm_set1_epi8(-118));
}

inline __m128i ZeroDigitLanes(__m128i lanes) noexcept {
    return _mm_cmpeq_epi8(lanes, _mm_set1_epi8('0'));
}

template <typename Test> BlockMask MaskOf(const Block& block, Test test) noexcept {
    BlockMask mask = 0;
    for (std::size_t index = 0; index < kVectorsPerBlock; ++index) {
        mask |= VectorMask(test(block.lanes[index])) << (kVectorBytes * index);
    }
    return mask;
}

// Bit n for byte n of a block of answers.
inline BlockMask MaskOfAnswers(const Block& answers) noexcept {
    return MaskOf(answers, [](__m128i answer) { return answer; });
}

// The answers of test for each of the block's vectors.
template <typename Test> Block Answers(const Block& block, Test test) noexcept {
    return Block{
        {test(block.lanes[0]), test(block.lanes[1]), test(block.lanes[2]), test(block.lanes[3])}};
}

// The lanes selected in first or in second, vector by vector.
inline Block EitherLanes(const Block& first, const Block& second) noexcept {
    return Block{{EitherLanes(first.lanes[0], second.lanes[0]),
                  EitherLanes(first.lanes[1], second.lanes[1]),
                  EitherLanes(first.lanes[2], second.lanes[2]),
                  EitherLanes(first.lanes[3], second.lanes[3])}};
}

// 0xFF in the lanes where test selects the byte in each of the block's four vectors.
template <typename Test> __m128i SelectedInAll(const Block& block, Test test) noexcept {
    return SelectedInAll(Answers(block, test));
}

// True when test selects every byte of the block: one test of the four vectors together.
template <typename Test> bool SelectsAll(const Block& block, Test test) noexcept {
    return SelectsEveryLane(SelectedInAll(block, test));
}

// The same for kBlocks blocks from bytes on, with one branch for them all, so that a long
// stretch with nothing to see costs the work of its lanes and hardly a branch. Here test may
// give any value but 0 in a lane it selects: the least of each lane over the vectors, tested
// one after another (which keeps few registers live), is 0 where one of them was not selected.
template <std::size_t kBlocks, typename Test>
bool SelectsAllOf(const char* bytes, Test test) noexcept {
    __m128i least = test(LoadVector(bytes));
    for (std::size_t index = 1; index < kVectorsPerBlock * kBlocks; ++index) {
        least = _mm_min_epu8(least, test(LoadVector(bytes + index * kVectorBytes)));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) == 0;
}

// A one-byte set that is not a digit: one compare per vector finds its members exactly.
class SingleSeparatorLanes {
public:
    using Separators = IsSingleSeparator;
    static constexpr bool kExact = true;
    explicit SingleSeparatorLanes(IsSingleSeparator separator) noexcept
        : is_separator_(separator), separator_(_mm_set1_epi8(separator.Member())) {}
    bool operator()(char byte) const noexcept { return is_separator_(byte); }
    __m128i Members(__m128i lanes) const noexcept { return _mm_cmpeq_epi8(lanes, separator_); }
    const IsSingleSeparator& Set() const noexcept { return is_separator_; }

private:
    IsSingleSeparator is_separator_;
    __m128i separator_;
};

// A set of kMembers bytes (up to kMaxFewMembers), none a digit: a compare per member and
// vector finds its members exactly.
constexpr std::size_t kMaxFewMembers = 4;

template <std::size_t kMembers> class FewMembersLanes {
public:
    using Separators = ByteSet;
    static constexpr bool kExact = true;
    // members holds the kMembers members of separators.
    FewMembersLanes(const ByteSet& separators, const char* members) noexcept
        : is_separator_(separators) {
        for (std::size_t index = 0; index < kMembers; ++index) {
            members_[index] = _mm_set1_epi8(members[index]);
        }
    }
    bool operator()(char byte) const noexcept { return is_separator_(byte); }
    __m128i Members(__m128i lanes) const noexcept {
        __m128i found = _mm_cmpeq_epi8(lanes, members_[0]);
        for (std::size_t index = 1; index < kMembers; ++index) {
            found = _mm_or_si128(found, _mm_cmpeq_epi8(lanes, members_[index]));
        }
        return found;
    }
    const ByteSet& Set() const noexcept { return is_separator_; }

private:
    const ByteSet& is_separator_;
    __m128i members_[kMembers];
};

// Any other set without a digit: the lanes find no member, and the set (is_any_of, or a
// ByteSet) decides for each byte that is not a digit.
template <typename AnySet> class SeparatorSetLanes {
public:
    using Separators = AnySet;
    static constexpr bool kExact = false;
    explicit SeparatorSetLanes(const AnySet& separators) noexcept : is_separator_(separators) {}
    bool operator()(char byte) const { return is_separator_(byte); }
    static __m128i Members(__m128i /*lanes*/) noexcept { return _mm_setzero_si128(); }
    const AnySet& Set() const noexcept { return is_separator_; }

private:
    const AnySet& is_separator_;
};

// 0xFF in the lanes of digits and of members: the bytes a text may hold.
template <typename Lanes> __m128i DigitOrMemberLanes(const Lanes& lanes, __m128i bytes) noexcept {
    return EitherLanes(DigitLanes(bytes), lanes.Members(bytes));
}

// Not 0 in the lanes of digits and of members, and 0 in the others, as SelectsAllOf takes it:
// lanes with a cheaper form than 0xFF give that.
template <typename Lanes> __m128i DigitOrMemberNotZero(const Lanes& lanes, __m128i bytes) noexcept {
    return DigitOrMemberLanes(lanes, bytes);
}

#if defined(KELVANE_CORE_SSSE3_LANES)

#if defined(__SSSE3__)
inline bool HasSsse3() noexcept { return true; }

inline __m128i ShuffleBytes(__m128i table, __m128i indexes) noexcept {
    return _mm_shuffle_epi8(table, indexes);
}
#else
// Asked of the processor each call: the builtin reads what the runtime found at start-up.
inline bool HasSsse3() noexcept { return __builtin_cpu_supports("ssse3") != 0; }

// pshufb, written out so that no function, and no inline function of a header, is compiled for
// SSSE3 (which would let the compiler use its instructions anywhere in it); run only where
// HasSsse3(). Both operands in registers: pshufb faults on a memory operand that is not
// 16-byte aligned, and the compiler would pass the text's own bytes as one.
inline __m128i ShuffleBytes(__m128i table, __m128i indexes) noexcept {
    __asm__("{pshufb %1, %0|pshufb %0, %1}" : "+x"(table) : "x"(indexes));
    return table;
}
#endif

// A set of bytes below 0x80 and no digit, of any size, found exactly with two byte shuffles
// per vector, by the low and the high four bits of each byte: row l of a low table has bit h
// when byte 16 * h + l is selected, and the high table gives bit h for the high bits h, so a
// byte is selected when its two lookups share their bit. The low lookup takes the byte itself
// as its index, whose top bit makes pshufb give 0, so no byte from 0x80 is selected; the high
// table gives 0xFF for them, which 0 never equals. One low table holds the members, the other
// the members and the digits, so a block of both is passed over after one lookup per vector.
template <typename AnySet> class NibbleLanes {
public:
    using Separators = AnySet;
    static constexpr bool kExact = true;
    // The count members, all below 0x80 and none a digit, are those of separators.
    NibbleLanes(const AnySet& separators, const char* members, std::size_t count) noexcept
        : is_separator_(separators) {
        alignas(16) unsigned char rows[16] = {};
        for (std::size_t index = 0; index < count; ++index) {
            const auto byte = static_cast<unsigned char>(members[index]);
            rows[byte & 0x0FU] =
                static_cast<unsigned char>(rows[byte & 0x0FU] | 1U << (byte >> 4U));
        }
        members_ = _mm_load_si128(reinterpret_cast<const __m128i*>(rows));
        for (std::size_t digit = 0; digit < 10; ++digit) {
            rows[digit] = static_cast<unsigned char>(rows[digit] | 1U << ('0' >> 4));
        }
        digits_or_members_ = _mm_load_si128(reinterpret_cast<const __m128i*>(rows));
    }
    bool operator()(char byte) const { return is_separator_(byte); }
    __m128i Members(__m128i bytes) const noexcept { return Lookup(members_, bytes); }
    __m128i DigitsOrMembers(__m128i bytes) const noexcept {
        return Lookup(digits_or_members_, bytes);
    }
    // The shared bit itself, one compare fewer.
    __m128i DigitsOrMembersNotZero(__m128i bytes) const noexcept {
        return _mm_and_si128(ShuffleBytes(digits_or_members_, bytes), HighBit(bytes));
    }
    const AnySet& Set() const noexcept { return is_separator_; }

private:
    static __m128i HighBit(__m128i bytes) noexcept {
        const __m128i high_table =
            _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, -1, -1, -1, -1, -1, -1, -1, -1);
        return ShuffleBytes(high_table,
                            _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F)));
    }

    static __m128i Lookup(__m128i low_table, __m128i bytes) noexcept {
        const __m128i bit = HighBit(bytes);
        return _mm_cmpeq_epi8(_mm_and_si128(ShuffleBytes(low_table, bytes), bit), bit);
    }

    const AnySet& is_separator_;
    __m128i members_;
    __m128i digits_or_members_;
};

template <typename AnySet>
__m128i DigitOrMemberLanes(const NibbleLanes<AnySet>& lanes, __m128i bytes) noexcept {
    return lanes.DigitsOrMembers(bytes);
}

template <typename AnySet>
__m128i DigitOrMemberNotZero(const NibbleLanes<AnySet>& lanes, __m128i bytes) noexcept {
    return lanes.DigitsOrMembersNotZero(bytes);
}

#endif

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
#endif
