// SPDX-License-Identifier: MIT
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#if __cplusplus >= 202002L
#include <compare>
#include <concepts>
#endif

namespace {

using Kelvane::Core::Version;

// Valid as a major, but below -1 and so invalid in the other three fields. The tests use it to
// show that storing, comparing and hashing do not depend on validity.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Four fields fill the 16 bytes, which leaves no room for presence flags: absence has to be a
// value of the field itself, -1.
static_assert(sizeof(Version) == 16, "four 32-bit fields");
static_assert(std::is_trivially_copyable<Version>::value, "plain value");
static_assert(std::is_trivially_destructible<Version>::value, "plain value");
// Asked separately because a type can be trivially copyable while one of its assignments is
// deleted.
static_assert(std::is_trivially_copy_assignable<Version>::value, "implicit copy assignment");
static_assert(std::is_trivially_move_assignable<Version>::value, "implicit move assignment");
// Version(1) written out still works; what must fail is passing a bare integer where a Version is
// expected.
static_assert(!std::is_convertible<int, Version>::value, "no silent conversion from an integer");

struct Fields {
    std::int32_t major, minor, patch, build;
};

// Reads through the four getters, so that stored values can be checked without relying on the
// comparison operators.
Fields FieldsOf(const Version& version) {
    return {version.GetMajor(), version.GetMinor(), version.GetPatch(), version.GetBuild()};
}

TEST(VersionTest, ConstructorsStoreArgumentsAndDefaultTheRestToAbsent) {
    const Version none;
    const Version one(1);
    // The four values all differ, so a getter or constructor that mixes up two fields shows. A
    // minor of kMin is kept as given, although it makes the version invalid: construction does not
    // check.
    const Version negative(-7, kMin, 0, kMax);
    EXPECT_EQ(none, Version(-1, -1, -1, -1));
    EXPECT_EQ(one, Version(1, -1, -1, -1));
    EXPECT_EQ(Version(1, 2), Version(1, 2, -1, -1));
    EXPECT_EQ(Version(1, 2, 3), Version(1, 2, 3, -1));
    const Fields fields = FieldsOf(negative);
    EXPECT_EQ(fields.major, -7);
    EXPECT_EQ(fields.minor, kMin);
    EXPECT_EQ(fields.patch, 0);
    EXPECT_EQ(fields.build, kMax);
}

// A field is present if it is anything but -1, which is a different question from validity: a
// build of kMin counts as present even though IsValid() would reject it.
TEST(VersionTest, PresenceMeansNotMinusOne) {
    const Version none;
    EXPECT_FALSE(none.HasMajor() || none.HasMinor() || none.HasPatch() || none.HasBuild());
    const Version mixed(-2, -1, 0, kMin);
    EXPECT_TRUE(mixed.HasMajor());
    EXPECT_FALSE(mixed.HasMinor());
    EXPECT_TRUE(mixed.HasPatch());
    EXPECT_TRUE(mixed.HasBuild());
    // Each presence test reads its own field, and only -1 counts as absent there.
    using Has = bool (Version::*)() const noexcept;
    // The order must match the order of the constructor's arguments, since one index below selects
    // both the presence test and the field it should read.
    const Has has[] = {&Version::HasMajor, &Version::HasMinor, &Version::HasPatch,
                       &Version::HasBuild};
    for (int field = 0; field < 4; ++field) {
        for (const std::int32_t value : {kMin, -2, -1, 0, 1, kMax}) {
            // The other fields are tried both absent and present. With a single background, a test
            // that read the wrong field could still give the right answer for some values.
            for (const std::int32_t others : {-1, 0}) {
                std::int32_t fields[4] = {others, others, others, others};
                fields[field] = value;
                const Version version(fields[0], fields[1], fields[2], fields[3]);
                for (int tested = 0; tested < 4; ++tested) {
                    // The expected answer comes from the field under test, which is either the
                    // varied one or one of the others, so both a missed field and a stray one are
                    // caught.
                    EXPECT_EQ((version.*has[tested])(), fields[tested] != -1)
                        << "field " << tested << " of " << version;
                }
            }
        }
    }
}

TEST(VersionTest, SettersStoreValuesUnchangedAndMinusOneMakesAbsent) {
    Version version(1, 2, 3, 4);
    // Clearing a field in the middle leaves the ones after it alone. The result has a hole, 3 and
    // 4 without a minor, and is still valid.
    version.SetMinor(-1);
    EXPECT_EQ(version, Version(1, -1, 3, 4));
    EXPECT_FALSE(version.HasMinor());
    EXPECT_TRUE(version.IsValid());
    // From here every field is overwritten, with limits and with a minor of -5 that IsValid()
    // would reject: setters neither clamp nor refuse.
    version.SetMajor(kMin);
    version.SetMinor(-5);
    version.SetPatch(kMax);
    version.SetBuild(0);
    EXPECT_EQ(version, Version(kMin, -5, kMax, 0));
}

// Major may take any value but -1, negative ones included. The other fields may be -1 or more, so
// holes are allowed: Version(1, -1, 3, -1) is valid, while Version(1, -2) is not.
TEST(VersionTest, ValidityTestsMajorForAbsenceAndTheOthersForValuesBelowMinusOne) {
    struct Case {
        Version version;
        bool valid;
    };
    const Case cases[] = {
        {Version(), false},
        {Version(1), true},
        {Version(-2), true},
        {Version(kMin, 0, 0, 0), true},
        {Version(0, 0, 0, 0), true},
        {Version(1, -1, 3, -1), true},
        {Version(-1, 2, 3, 4), false},
        {Version(1, -2), false},
        {Version(1, kMin), false},
        {Version(1, 2, -2), false},
        {Version(1, 2, kMin), false},
        {Version(1, 2, 3, -2), false},
        {Version(1, 2, 3, kMin), false},
        {Version(1, 2, -1, 4), true},
        {Version(1, 2, 3, -1), true},
        {Version(kMax, kMax, kMax, kMax), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.version.IsValid(), c.valid) << c.version;
    }
}

// Every pair of an ordered list must agree with its position, through all six operators.
TEST(VersionTest, OperatorsFollowOneLexicographicSignedOrder) {
    const std::vector<Version> ascending = {
        Version(kMin, kMax, kMax, kMax),
        Version(-2, 0),
        Version(),
        Version(-1, 0),
        Version(0, -1, -1, -1),
        Version(0, 0, 0, 0),
        Version(1, 2),
        Version(1, 2, 0, kMin),
        Version(1, 2, 0),
        Version(1, 2, 0, 0),
        Version(1, 2, 2, 5),
        Version(1, 2, 3, 0),
        Version(1, 9, 99, 99),
        Version(1, 10, 0, 0),
        Version(1, 10, 0, kMax),
        Version(1, 10, 1, kMin),
        Version(1, kMax, kMin, kMin),
        Version(2),
        Version(kMax, kMin, 0, 0),
        Version(kMax, kMax, kMax, kMax),
    };
    // Both loops run over the whole list, so each pair is tested in both directions and each
    // version against itself, 400 combinations in all.
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const Version& a = ascending[i];
            const Version& b = ascending[j];
            SCOPED_TRACE(testing::Message() << a << " vs " << b);
            EXPECT_EQ(a == b, i == j);
            EXPECT_EQ(a != b, i != j);
            EXPECT_EQ(a < b, i < j);
            EXPECT_EQ(a <= b, i <= j);
            EXPECT_EQ(a > b, i > j);
            EXPECT_EQ(a >= b, i >= j);
        }
    }
}

// Each field alone must decide equality: a comparison that skipped one would pass above.
TEST(VersionTest, EqualityLooksAtEveryField) {
    // Each line below changes one field of this version and keeps the other three.
    const Version base(1, 2, 3, 4);
    EXPECT_NE(base, Version(0, 2, 3, 4));
    EXPECT_NE(base, Version(1, 0, 3, 4));
    EXPECT_NE(base, Version(1, 2, 0, 4));
    EXPECT_NE(base, Version(1, 2, 3, 0));
    // Only the build differs here, so the order too must reach the last field.
    EXPECT_LT(Version(1, 2, 3, 3), base);
    EXPECT_EQ(base, Version(1, 2, 3, 4));
}

// Every combination of these values in the four fields: neighbours, signs, absence, limits.
std::vector<Version> NeighbourGrid(const std::vector<std::int32_t>& values) {
    std::vector<Version> grid;
    for (const std::int32_t major : values) {
        for (const std::int32_t minor : values) {
            for (const std::int32_t patch : values) {
                for (const std::int32_t build : values) {
                    grid.emplace_back(major, minor, patch, build);
                }
            }
        }
    }
    return grid;
}

// Components run from major to the highest present one, holes included.
TEST(VersionPrefixTest, IsPrefixOfComparesEveryComponentUpToTheHighestPresentOne) {
    struct Case {
        Version prefix, other;
        bool expected;
    };
    // A hole below the highest present component is compared like any value: Version(1, -1, 3) is
    // no prefix of 1.0.3, as -1 is not 0. What lies beyond that component is ignored, so
    // Version(1) is a prefix of Version(1, -1, 3). Version() has nothing to compare and is a
    // prefix of everything.
    const Case cases[] = {
        {Version(1, 2), Version(1, 2), true},
        {Version(1, 2), Version(1, 2, 0), true},
        {Version(1, 2), Version(1, 2, 7, 1), true},
        {Version(1, 2), Version(1, 3), false},
        {Version(1, 2), Version(1), false},
        {Version(), Version(5, 6), true},
        {Version(), Version(), true},
        {Version(1, -1, 3), Version(1, -1, 3, 4), true},
        {Version(1, -1, 3), Version(1, 0, 3), false},
        {Version(1, -1, 3), Version(1), false},
        {Version(1), Version(1, -1, 3), true},
        {Version(-5), Version(-5, 2), true},
        {Version(1, 2, 3, 4), Version(1, 2, 3, 4), true},
        {Version(1, 2, 3, 4), Version(1, 2, 3, 5), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.prefix.IsPrefixOf(c.other), c.expected) << c.prefix << " of " << c.other;
    }
}

TEST(VersionPrefixTest, CommonPrefixKeepsTheComponentsBeforeTheFirstDifference) {
    struct Case {
        Version first, second, expected;
    };
    // Equal holes count as agreement, but leave nothing visible at the end: Version(1, -1, 3) and
    // Version(1, -1, 4) agree on major and on the missing minor, which gives Version(1). Absent
    // and zero differ, so 1.2 and 1.2.0 share only 1.2.
    const Case cases[] = {
        {Version(1, 2, 3), Version(1, 2, 4, 5), Version(1, 2)},
        {Version(1), Version(2), Version()},
        {Version(1, 2), Version(1, 2, 0), Version(1, 2)},
        {Version(1, -1, 3), Version(1, -1, 4), Version(1)},
        {Version(1, -1, 3), Version(1, -1, 3, 9), Version(1, -1, 3)},
        {Version(1, 2, 3, 4), Version(1, 2, 3, 4), Version(1, 2, 3, 4)},
        {Version(), Version(7), Version()},
    };
    for (const Case& c : cases) {
        const Version common = Version::CommonPrefix(c.first, c.second);
        EXPECT_EQ(common, c.expected) << c.first << " and " << c.second;
        // Ties the two methods together: whatever CommonPrefix returns must pass IsPrefixOf for
        // both inputs, and the order of the inputs must not matter.
        EXPECT_TRUE(common.IsPrefixOf(c.first) && common.IsPrefixOf(c.second));
        EXPECT_EQ(Version::CommonPrefix(c.second, c.first), common);
    }
}

TEST(VersionPrefixTest, NormalizedDropsTrailingZerosAndAbsentComponentsButKeepsMajor) {
    struct Case {
        Version version, expected;
    };
    const Case cases[] = {
        {Version(1, 2, 0, 0), Version(1, 2)},
        {Version(1, 0, -1, 0), Version(1)},
        {Version(0, 0), Version(0)},
        {Version(0), Version(0)},
        {Version(1, -1, 3, 0), Version(1, -1, 3)},
        {Version(1, 2, 3, 4), Version(1, 2, 3, 4)},
        {Version(1, 0, 0, 5), Version(1, 0, 0, 5)},
        {Version(), Version()},
        {Version(-2, -2, 0), Version(-2, -2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.version.Normalized(), c.expected) << c.version;
    }
    EXPECT_EQ(Version(3, 1).Normalized(), Version(3, 1, 0, 0).Normalized());
}

TEST(VersionHashTest, EqualVersionsHashEqual) {
    const std::hash<Version> hash;
    // Built by setters, with the minor never touched, so that the way a version came about is
    // shown not to affect its hash.
    Version built;
    built.SetMajor(1);
    built.SetPatch(3);
    EXPECT_EQ(hash(built), hash(Version(1, -1, 3, -1)));
    EXPECT_EQ(hash(Version()), hash(Version(-1, -1, -1, -1)));
    static_assert(noexcept(hash(built)), "hashing never throws");
}

TEST(VersionHashTest, UnorderedSetHoldsEachDistinctVersionOnce) {
    const std::vector<Version> grid = NeighbourGrid({kMin, -2, -1, 0, 1, 2, kMax});
    std::unordered_set<Version> set(grid.begin(), grid.end());
    EXPECT_EQ(set.size(), grid.size());
    // Inserting the same versions again must add none, which needs hash and equality to agree for
    // every one of them.
    set.insert(grid.begin(), grid.end());
    EXPECT_EQ(set.size(), grid.size());
    for (const Version& version : grid) {
        const auto found = set.find(version);
        ASSERT_NE(found, set.end()) << version;
        EXPECT_EQ(*found, version);
    }
    // Neither 3 nor -3 is among the grid's values, so these two must be missing; the next two
    // differ only in an absent against a zero patch and are separate entries.
    EXPECT_EQ(set.count(Version(1, 2, 3)), 0U);
    EXPECT_EQ(set.count(Version(-3)), 0U);
    EXPECT_EQ(set.count(Version(1, 2, -1, -1)), 1U);
    EXPECT_EQ(set.count(Version(1, 2, 0, -1)), 1U);
}

// No two neighbours share a hash, nor its low 32 bits, which are all of it where size_t has
// 32 bits.
TEST(VersionHashTest, NeighboursNeverCollide) {
    const std::hash<Version> hash;
    const std::vector<Version> grid = NeighbourGrid({kMin, -3, -2, -1, 0, 1, 2, 3, kMax});
    std::unordered_set<std::size_t> hashes;
    std::unordered_set<std::uint32_t> low_halves;
    for (const Version& version : grid) {
        const std::size_t value = hash(version);
        hashes.insert(value);
        // The cast keeps the low 32 bits, so hashes that differ only in their upper half count as
        // one here.
        low_halves.insert(static_cast<std::uint32_t>(value));
    }
    EXPECT_EQ(hashes.size(), grid.size());
    EXPECT_EQ(low_halves.size(), grid.size());
}

#if __cplusplus >= 202002L
// Strong ordering promises that versions which compare equal are the same in all fields, which
// holds because every field takes part in the comparison.
static_assert(std::three_way_comparable<Version, std::strong_ordering>, "a total order");

// Every pair of the grid: <=> says what < and == say, also where only one field differs.
TEST(VersionTest, ThreeWayComparisonAgreesWithTheOperators) {
    // Five values give 625 versions and 390625 pairs, which is why mismatches are counted and not
    // each pair gets its own EXPECT.
    const std::vector<Version> grid = NeighbourGrid({kMin, -2, -1, 0, kMax});
    std::size_t disagreements = 0;
    for (const Version& a : grid) {
        for (const Version& b : grid) {
            // The expected answer is built from < and ==, so this shows agreement only; that those
            // two are right is shown by the tests above.
            const std::strong_ordering expected = a < b    ? std::strong_ordering::less
                                                  : a == b ? std::strong_ordering::equal
                                                           : std::strong_ordering::greater;
            // The counter is raised only on a mismatch, because && skips its right side otherwise.
            // The first ten are printed and the rest just counted, so a broken operator does not
            // flood the log.
            if ((a <=> b) != expected && ++disagreements <= 10) {
                ADD_FAILURE() << a << " <=> " << b;
            }
        }
    }
    EXPECT_EQ(disagreements, 0U);
    // The operand of noexcept is not evaluated, so the grid's elements only supply the type here.
    static_assert(noexcept(grid[0] <=> grid[1]), "comparing never throws");
}
#endif

} // namespace
