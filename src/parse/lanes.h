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

#include <emmintrin.h>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

constexpr std::size_t kBlockBytes = 64;
using BlockMask = std::uint64_t;

struct Block {
    __m128i lanes[4];
};

inline Block LoadBlock(const char* bytes) noexcept {
    const auto* const vectors = reinterpret_cast<const __m128i*>(bytes);
    return Block{{_mm_loadu_si128(vectors), _mm_loadu_si128(vectors + 1),
                  _mm_loadu_si128(vectors + 2), _mm_loadu_si128(vectors + 3)}};
}

// Adding 0x50 takes '0' to '9', and only them, to -128 to -119.
inline __m128i DigitLanes(__m128i lanes) noexcept {
    return _mm_cmplt_epi8(_mm_add_epi8(lanes, _mm_set1_epi8(0x50)), _mm_set1_epi8(-118));
}

inline __m128i ZeroDigitLanes(__m128i lanes) noexcept {
    return _mm_cmpeq_epi8(lanes, _mm_set1_epi8('0'));
}

template <typename Test> BlockMask MaskOf(const Block& block, Test test) noexcept {
    BlockMask mask = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        const auto bits = static_cast<unsigned>(_mm_movemask_epi8(test(block.lanes[index])));
        mask |= BlockMask{bits} << (16 * index);
    }
    return mask;
}

// 0xFF in the lanes where test selects the byte in each of the block's four vectors.
template <typename Test> __m128i SelectedInAll(const Block& block, Test test) noexcept {
    return _mm_and_si128(_mm_and_si128(test(block.lanes[0]), test(block.lanes[1])),
                         _mm_and_si128(test(block.lanes[2]), test(block.lanes[3])));
}

// True when test selects every byte of the block: one test of the four vectors together.
template <typename Test> bool SelectsAll(const Block& block, Test test) noexcept {
    return _mm_movemask_epi8(SelectedInAll(block, test)) == 0xFFFF;
}

// The same for kBlocks blocks from bytes on, with one branch for them all, so that a long
// stretch with nothing to see costs the work of its lanes and hardly a branch. The vectors are
// tested one after another into one result, which keeps few registers live.
template <std::size_t kBlocks, typename Test>
bool SelectsAllOf(const char* bytes, Test test) noexcept {
    const auto* const vectors = reinterpret_cast<const __m128i*>(bytes);
    __m128i all = test(_mm_loadu_si128(vectors));
    for (std::size_t index = 1; index < 4 * kBlocks; ++index) {
        all = _mm_and_si128(all, test(_mm_loadu_si128(vectors + index)));
    }
    return _mm_movemask_epi8(all) == 0xFFFF;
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

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
#endif
