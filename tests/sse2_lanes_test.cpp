// SPDX-License-Identifier: MIT
// The SSE2 scan's lane tests on their own, where there is SSE2 (the byte-shuffle lanes where
// there is SSSE3 too): every byte value at every place of a block, beside neighbours that would
// pass and fail each test, and the bit of each byte in the block's masks.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "parse/lanes.h"

#if defined(KELVANE_CORE_SSE2_SCAN)

namespace {

namespace Detail = Kelvane::Core::Util::Detail;
using Detail::Block;
using Detail::BlockMask;
using Detail::kBlockBytes;

struct LaneTest {
    const char* name;
    BlockMask (*mask)(const Block& block);
    bool (*selects)(unsigned byte);
};

const LaneTest kLaneTests[] = {
    {"DigitLanes", [](const Block& block) { return Detail::MaskOf(block, Detail::DigitLanes); },
     [](unsigned byte) { return byte >= '0' && byte <= '9'; }},
    {"ZeroDigitLanes",
     [](const Block& block) { return Detail::MaskOf(block, Detail::ZeroDigitLanes); },
     [](unsigned byte) { return byte == '0'; }},
    {"Members of '.'",
     [](const Block& block) {
         const Detail::SingleSeparatorLanes lanes(Detail::IsSingleSeparator('.'));
         return Detail::MaskOf(block, [&](__m128i bytes) { return lanes.Members(bytes); });
     },
     [](unsigned byte) { return byte == '.'; }},
};

template <typename Selects> BlockMask Expected(Selects selects, const std::string& bytes) {
    BlockMask mask = 0;
    for (std::size_t place = 0; place < kBlockBytes; ++place) {
        mask |= selects(static_cast<unsigned char>(bytes[place])) ? BlockMask{1} << place : 0;
    }
    return mask;
}

const char kFillers[] = {'\0', '/', '0', '5', '.', ':', '\x7f', '\x80', '\xff'};

// One byte value at one place of a block of filler bytes, as the failure messages name it.
struct Where {
    unsigned byte;
    std::size_t place;
    char filler;
};

std::ostream& operator<<(std::ostream& out, const Where& where) {
    return out << ": byte " << where.byte << " at " << where.place << " among "
               << static_cast<int>(where.filler);
}

// body(block, bytes, where) for every byte value at every place of a block of each filler,
// until the first failure.
template <typename Body> void ForEveryByteAtEveryPlace(Body body) {
    for (const char filler : kFillers) {
        for (std::size_t place = 0; place < kBlockBytes; ++place) {
            for (unsigned byte = 0; byte < 256; ++byte) {
                std::string bytes(kBlockBytes, filler);
                bytes[place] = static_cast<char>(byte);
                body(Detail::LoadBlock(bytes.data()), bytes, Where{byte, place, filler});
                if (testing::Test::HasFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(Sse2LanesTest, LaneTestsAreExactAtEveryPlaceOfABlock) {
    ForEveryByteAtEveryPlace([](const Block& block, const std::string& bytes, const Where& where) {
        for (const LaneTest& test : kLaneTests) {
            ASSERT_EQ(test.mask(block), Expected(test.selects, bytes)) << test.name << where;
        }
    });
}

#if defined(KELVANE_CORE_SSSE3_LANES)
// The byte-shuffle lanes for sets with a member at each end of every row of ASCII, and for the
// set of every byte below 0x80 but the digits: members, and digits or members, exactly.
TEST(Sse2LanesTest, NibbleLanesAreExactForSetsBelow0x80) {
    if (!Detail::HasSsse3()) {
        GTEST_SKIP() << "the processor has no SSSE3";
    }
    std::string below_0x80;
    for (int byte = 0; byte < 0x80; ++byte) {
        if (byte < '0' || byte > '9') {
            below_0x80 += static_cast<char>(byte);
        }
    }
    for (const std::string& set :
         {std::string("._-"), std::string("\0\x0f\x10 /:?@O[_`o{\x7f", 15), below_0x80}) {
        const Detail::ByteSet members(set.data(), set.size());
        const Detail::NibbleLanes<Detail::ByteSet> lanes(members, set.data(), set.size());
        const auto is_member = [&](unsigned byte) { return members(static_cast<char>(byte)); };
        const auto is_digit_or_member = [&](unsigned byte) {
            return (byte >= '0' && byte <= '9') || is_member(byte);
        };
        ForEveryByteAtEveryPlace([&](const Block& block, const std::string& bytes,
                                     const Where& where) {
            ASSERT_EQ(Detail::MaskOf(block, [&](__m128i v) { return lanes.Members(v); }),
                      Expected(is_member, bytes))
                << "members of " << testing::PrintToString(set) << where;
            ASSERT_EQ(Detail::MaskOf(
                          block, [&](__m128i v) { return Detail::DigitOrMemberLanes(lanes, v); }),
                      Expected(is_digit_or_member, bytes))
                << "digits or members of " << testing::PrintToString(set) << where;
            ASSERT_EQ(Detail::MaskOf(block,
                                     [&](__m128i v) {
                                         return _mm_cmpeq_epi8(
                                             Detail::DigitOrMemberNotZero(lanes, v),
                                             _mm_setzero_si128());
                                     }),
                      ~Expected(is_digit_or_member, bytes))
                << "digits or members, not zero, of " << testing::PrintToString(set) << where;
        });
        if (HasFailure()) {
            return;
        }
    }
}
#endif

TEST(Sse2LanesTest, SelectsAllOnlyWhenEveryByteIsSelected) {
    const std::string digits(kBlockBytes, '7');
    EXPECT_TRUE(Detail::SelectsAll(Detail::LoadBlock(digits.data()), Detail::DigitLanes));
    for (std::size_t place = 0; place < kBlockBytes; ++place) {
        std::string bytes = digits;
        bytes[place] = ':';
        EXPECT_FALSE(Detail::SelectsAll(Detail::LoadBlock(bytes.data()), Detail::DigitLanes))
            << place;
    }
}

TEST(Sse2LanesTest, LowestSetBitIsTheIndexOfTheLowestBit) {
    for (std::size_t place = 0; place < kBlockBytes; ++place) {
        const BlockMask lowest = BlockMask{1} << place;
        EXPECT_EQ(Detail::LowestSetBit(lowest), place);
        EXPECT_EQ(Detail::LowestSetBit(lowest | ~(lowest | (lowest - 1))), place);
    }
}

} // namespace

#endif
