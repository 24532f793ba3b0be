// SPDX-License-Identifier: MIT
// The SSE2 scan's lane tests on their own, where there is SSE2: every byte value at every place
// of a block, beside neighbours that would pass and fail each test, and the bit of each byte in
// the block's masks.
#include <cstddef>
#include <cstdint>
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

BlockMask Expected(const LaneTest& test, const std::string& bytes) {
    BlockMask mask = 0;
    for (std::size_t place = 0; place < kBlockBytes; ++place) {
        mask |= test.selects(static_cast<unsigned char>(bytes[place])) ? BlockMask{1} << place : 0;
    }
    return mask;
}

TEST(Sse2LanesTest, LaneTestsAreExactAtEveryPlaceOfABlock) {
    for (const char filler : {'\0', '/', '0', '5', '.', ':', '\x7f', '\x80', '\xff'}) {
        for (std::size_t place = 0; place < kBlockBytes; ++place) {
            for (unsigned byte = 0; byte < 256; ++byte) {
                std::string bytes(kBlockBytes, filler);
                bytes[place] = static_cast<char>(byte);
                const Block block = Detail::LoadBlock(bytes.data());
                for (const LaneTest& test : kLaneTests) {
                    ASSERT_EQ(test.mask(block), Expected(test, bytes))
                        << test.name << ": byte " << byte << " at " << place << " among "
                        << static_cast<int>(filler);
                }
            }
        }
    }
}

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
