// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version_io.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::ShrinkVersion;
using Kelvane::Core::Util::ShrinkVersionFromString;
using Kelvane::Core::Util::VersionToString;

// Checks how ShrinkVersion fills absent components and cuts to a count, first on a full version
// where only the cut shows, then on versions with gaps. The last test adds the parser in front,
// through ShrinkVersionFromString.
TEST(ShrinkTest, KeepsOneToThreeComponentsAndAllFourForEveryOtherCount) {
    const Version full(1, 2, 3, 4);
    EXPECT_EQ(ShrinkVersion(full, 1), Version(1));
    EXPECT_EQ(ShrinkVersion(full, 2), Version(1, 2));
    EXPECT_EQ(ShrinkVersion(full, 3), Version(1, 2, 3));
    // Counts outside 1 to 3 are not clamped: -1 keeps all four, just as 0 and 4 do.
    for (const std::int32_t count : {0, 4, 5, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(ShrinkVersion(full, count), full) << "count " << count;
    }
}

TEST(ShrinkTest, FillsOnlyAbsentComponentsWithZeroBeforeCutting) {
    EXPECT_EQ(ShrinkVersion(Version(1), 3), Version(1, 0, 0));
    // Count 0 writes up to the highest present component, so this text also shows that the fourth
    // is absent.
    EXPECT_EQ(VersionToString(ShrinkVersion(Version(1), 3), 0, "."), "1.0.0");
    EXPECT_EQ(ShrinkVersion(Version(), 0), Version(0, 0, 0, 0));
    EXPECT_EQ(ShrinkVersion(Version(), 1), Version(0));
    // Only -1 means absent: the third component becomes 0, while -5 is kept as a value.
    EXPECT_EQ(ShrinkVersion(Version(1, -5, -1, 7), 4), Version(1, -5, 0, 7));
    EXPECT_EQ(ShrinkVersion(Version(5, -2, 7), 2), Version(5, -2));
    EXPECT_EQ(ShrinkVersion(Version(-1, -1, 3), 2), Version(0, 0));
}

TEST(ShrinkTest, FromTextParsesFirstAndTurnsRejectedTextIntoZeros) {
    EXPECT_EQ(ShrinkVersionFromString("1.2", 3, "."), Version(1, 2, 0));
    EXPECT_EQ(ShrinkVersionFromString("1_2_3_4_5", 0, "_"), Version(1, 2, 3, 4));
    EXPECT_EQ(ShrinkVersionFromString("", 2, "."), Version(0, 0));
    EXPECT_EQ(ShrinkVersionFromString("abc", 2, "."), Version(0, 0));
    // The empty third component is met before the oversized first, so the text is rejected, not
    // out of range.
    EXPECT_EQ(ShrinkVersionFromString("2147483648.1.", 1, "."), Version(0));
    EXPECT_THROW(ShrinkVersionFromString("2147483648", 2, "."), std::out_of_range);
}

} // namespace
