// SPDX-License-Identifier: MIT
// Version requirements: what each form takes, on and beside its edges, with four components
// and holes; where and why a reading fails; equality and the canonical text; and the questions
// asked of a requirement.
#include <kelvane/core/version_io.h>
#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::VersionRequirement;
using Kelvane::Core::Util::Intersects;
using Kelvane::Core::Util::MaxSatisfying;
using Kelvane::Core::Util::MinSatisfying;
using Kelvane::Core::Util::MinVersion;
using Kelvane::Core::Util::RequirementFromChars;
using Kelvane::Core::Util::RequirementFromCharsResult;
using Kelvane::Core::Util::RequirementToString;
using Kelvane::Core::Util::Satisfies;

// The top edge matters because a component holding this value has no successor: the bound after it
// must carry into the component before, and after the greatest major there is no bound at all.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// As a major this is still a valid value, so Version(kMin) is the least valid version; in a lower
// component it is below -1 and makes the version invalid.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The result's ptr points into the buffer of the string passed in, so a caller that uses ptr must
// keep that string alive. Passing a temporary is fine only when nothing but the requirement is
// used afterwards.
RequirementFromCharsResult Read(const std::string& text) {
    return RequirementFromChars(text.data(), text.size());
}

// EXPECT_TRUE is used because the ASSERT macros return without a value and cannot stand in a
// function that returns one. A text that fails to read is therefore reported here, and the test
// goes on with the requirement that the failed reading left.
VersionRequirement Requirement(const std::string& text) {
    RequirementFromCharsResult result = Read(text);
    EXPECT_TRUE(result) << "'" << text << "' is not read";
    // A member of a local is not moved implicitly on return, so without std::move the requirement
    // would be copied. The rest of the result, with its pointer into the caller's text, is dropped
    // here.
    return std::move(result.requirement);
}

// One text with versions it must take and versions it must refuse. An empty list adds no check of
// its own, as for ">*", which takes nothing and so has no inside.
struct FormCase {
    const char* text;
    std::vector<Version> inside;
    std::vector<Version> outside;
};

// Versions that no requirement takes, since IsValid() rejects them.
const std::vector<Version> kInvalid = {Version(), Version(1, -2), Version(-1, 0),
                                       Version(1, 0, 0, kMin)};
// Valid versions from the least to the greatest, with a negative major and a hole among them. They
// serve both ways: requirements that take nothing must refuse them all, and "*" and its
// equivalents must take them all.
const std::vector<Version> kAnything = {Version(kMin), Version(-2, 5), Version(0),
                                        Version(1, -1, 3), Version(kMax, kMax, kMax, kMax)};

// A partial version stands for all versions that begin with it, and an absent component orders as
// -1. So "1.2" runs from (1, 2, -1, -1) up to but not including (1, 3, -1, -1): it holds 1.2 with
// a build but no patch, while Version(1, -1, 5) falls below it because its minor is -1.
TEST(VersionRequirementTest, EachFormTakesWhatThePrefixRuleSays) {
    const FormCase cases[] = {
        {"1.2",
         {Version(1, 2), Version(1, 2, 0), Version(1, 2, 0, 7), Version(1, 2, -1, 3),
          Version(1, 2, kMax, kMax)},
         {Version(1, 1, kMax, kMax), Version(1, 3), Version(1), Version(1, -1, 5), Version(2)}},
        {"=v1.2", {Version(1, 2), Version(1, 2, 9)}, {Version(1, 3), Version(1, 1)}},
        {">=1.2",
         {Version(1, 2), Version(1, 2, 0), Version(1, 2, 0, 7), Version(3),
          Version(kMax, kMax, kMax, kMax)},
         {Version(1, 1, kMax, kMax), Version(1), Version(1, -1, 9), Version(-2)}},
        {">1.2.3",
         {Version(1, 2, 4), Version(1, 3)},
         {Version(1, 2, 3), Version(1, 2, 3, 0), Version(1, 2, 3, 7), Version(1, 2, 2)}},
        {"<2",
         {Version(1, kMax, kMax, kMax), Version(0), Version(-3), Version(kMin)},
         {Version(2), Version(2, 0), Version(2, 0, 0, 1), Version(2, -1, 5)}},
        {"<=1.2",
         {Version(1, 2, kMax, kMax), Version(1, 2), Version(1, 1)},
         {Version(1, 3), Version(1, 3, 0)}},
        {"~1.2.3",
         {Version(1, 2, 3), Version(1, 2, 9, 9), Version(1, 2, 3, 0)},
         {Version(1, 2, 2), Version(1, 3), Version(1, 2)}},
        {"~1", {Version(1), Version(1, 9)}, {Version(2), Version(0, 9)}},
        {"~>1.2", {Version(1, 2), Version(1, 2, 9)}, {Version(1, 3), Version(1, 1)}},
        {"~0.2.3.4", {Version(0, 2, 3, 4), Version(0, 2, 9)}, {Version(0, 2, 3, 3), Version(0, 3)}},
        {"^1.2.3",
         {Version(1, 2, 3), Version(1, 9), Version(1, kMax)},
         {Version(2), Version(1, 2, 2)}},
        {"^0.2.3", {Version(0, 2, 3), Version(0, 2, 9)}, {Version(0, 3), Version(0, 2, 2)}},
        {"^0.0.3.4",
         {Version(0, 0, 3, 4), Version(0, 0, 3, kMax)},
         {Version(0, 0, 4), Version(0, 0, 3, 3), Version(0, 0, 3)}},
        {"^0.0.0.4",
         {Version(0, 0, 0, 4)},
         {Version(0, 0, 0, 5), Version(0, 0, 0, 3), Version(0, 0, 1)}},
        {"^0.0", {Version(0, 0), Version(0, 0, 5)}, {Version(0, 1), Version(0)}},
        {"^ 1.2", {Version(1, 2), Version(1, 7)}, {Version(2), Version(1, 1)}},
        {"1.2 - 2.3",
         {Version(1, 2), Version(2, 3, kMax), Version(2, 3, 5, 1)},
         {Version(2, 4), Version(1, 1)}},
        {"1.x - 2", {Version(1), Version(2, 9)}, {Version(3), Version(0, 9)}},
        {"* - 2", {Version(kMin), Version(2, 9)}, {Version(3)}},
        {"1.2.x", {Version(1, 2), Version(1, 2, 8)}, {Version(1, 3)}},
        {"^1.x", {Version(1), Version(1, 5)}, {Version(2), Version(0, 9)}},
        {">1.x", {Version(2)}, {Version(1, 9)}},
        {"<=1.X", {Version(1, 9)}, {Version(2)}},
        {">= v1.2", {Version(1, 2)}, {Version(1, 1)}},
        {"2147483647", {Version(kMax), Version(kMax, 5)}, {Version(kMax - 1, kMax)}},
        {"1.2147483647",
         {Version(1, kMax), Version(1, kMax, 0)},
         {Version(2), Version(1, kMax - 1)}},
        {">1.2147483647", {Version(2)}, {Version(1, kMax, 5)}},
        {">2147483647.2147483647", {}, kAnything},
        {">2147483647", {}, kAnything},
        {">*", {}, kAnything},
        {"<*", {}, kAnything},
        {">=1 <1", {}, kAnything},
        {"\t>=1.2\t<2 ", {Version(1, 2), Version(1, 9)}, {Version(2), Version(1, 1)}},
        {"1.2 || 3", {Version(1, 2, 5), Version(3, 1)}, {Version(2), Version(4)}},
        {"1.2||3", {Version(1, 2, 5), Version(3, 1)}, {Version(2)}},
        {"1 || 3 || 5 || 7 || 9",
         {Version(1), Version(5, 5), Version(9, kMax)},
         {Version(2), Version(8), Version(10)}},
    };
    for (const FormCase& c : cases) {
        const VersionRequirement requirement = Requirement(c.text);
        for (const Version& version : c.inside) {
            EXPECT_TRUE(Satisfies(version, requirement)) << c.text << " should take " << version;
        }
        for (const Version& version : c.outside) {
            EXPECT_FALSE(Satisfies(version, requirement)) << c.text << " should refuse " << version;
        }
        // Bounds alone would let some of these through: Version(1, -2) orders below 2, so "<2"
        // would take it if validity were not tested as well.
        for (const Version& version : kInvalid) {
            EXPECT_FALSE(Satisfies(version, requirement)) << c.text << " takes invalid " << version;
        }
    }
}

// An empty alternative counts as "*", so "1.2 ||" and "|| 1" take every valid version whatever
// stands beside the bars. "<=2147483647" belongs here too, since no major lies above it to form an
// upper bound.
TEST(VersionRequirementTest, TextsForEveryVersionTakeEveryValidOne) {
    for (const char* text : {"", "   ", "*", "x", "X", "=*", ">=*", "<=*", "~*", "^*", "1.2 ||",
                             "|| 1", "1 || || 2", "<=2147483647", "* - *", ">=0 || <0"}) {
        const VersionRequirement requirement = Requirement(text);
        for (const Version& version : kAnything) {
            EXPECT_TRUE(Satisfies(version, requirement)) << "'" << text << "' refuses " << version;
        }
        for (const Version& version : kInvalid) {
            EXPECT_FALSE(Satisfies(version, requirement)) << "'" << text << "' takes " << version;
        }
        // However the text gets there, the result must come down to one unbounded interval. For
        // ">=0 || <0" this means that two intervals which meet at 0 are joined.
        EXPECT_EQ(RequirementToString(requirement), "*") << "'" << text << "'";
    }
}

// A syntax error points at the byte that ends all hope of a valid text, not at the start of its
// token: in "01.2" the zero is accepted and the 1 after it is refused, at offset 1. A number that
// is too large is reported at its first digit instead, as in "1.2147483648" at offset 2. When the
// text just stops too soon, as in "1 -", the offset is the length of the text.
TEST(VersionRequirementTest, ErrorsSayWhyAndPointAtTheFirstByteThatCannotContinue) {
    struct Case {
        const char* text;
        std::errc ec;
        std::ptrdiff_t offset;
    };
    const auto bad = std::errc::invalid_argument;
    const auto large = std::errc::result_out_of_range;
    // A number after a wildcard is refused in a plain or compared version, but accepted after "~"
    // or "^" and in a hyphen range. Hence "~1.x.3 >1.x.3" fails at the second 3, offset 12, and
    // "1.x.3 2" fails back at offset 4, since no hyphen follows to make that 3 acceptable. Where
    // two faults are present the earlier one is reported: "1.2147483648.x.3" is out of range at 2.
    const Case cases[] = {
        {"=>1.2", bad, 1},
        {"!1", bad, 0},
        {"a", bad, 0},
        {"1.x.3", bad, 4},
        {"x.1", bad, 2},
        {">=1.x.3", bad, 6},
        {"1.x.3 2", bad, 4},
        {"~1.x.3 >1.x.3", bad, 12},
        {"~1.x.01", bad, 6},
        {"x1", bad, 1},
        {"01.2", bad, 1},
        {"1.02", bad, 3},
        {"1.2.3.4.5", bad, 7},
        {"1.2.3-0", bad, 5},
        {"1.2.3+4", bad, 5},
        {"1 | 2", bad, 3},
        {"1 |", bad, 3},
        {"1|", bad, 2},
        {"||| 1", bad, 3},
        {"1.2 -3", bad, 5},
        {"1 -", bad, 3},
        {"1 - ", bad, 4},
        {"1 - 2 - 3", bad, 6},
        {"1 - 2 3", bad, 6},
        {"1 2 - 3", bad, 4},
        {">1 - 2", bad, 3},
        {"1 - >2", bad, 4},
        {"V1.2", bad, 0},
        {"v 1.2", bad, 1},
        {"=v 1.2", bad, 2},
        {"1.2.", bad, 4},
        {"1..2", bad, 2},
        {">=1.2<2", bad, 5},
        {"1,2", bad, 1},
        {"1.2 ~", bad, 5},
        {"~ >1", bad, 2},
        {">", bad, 1},
        {"1.2 || 1.3.x.4", bad, 13},
        {"1.2\n", bad, 3},
        {"vv1.2", bad, 1},
        {"==1.2", bad, 1},
        {"~=1.2", bad, 1},
        {"> =1.2", bad, 2},
        {"2147483648", large, 0},
        {"1.2147483648", large, 2},
        {">=1 99999999999999999999", large, 4},
        {"1 - 3000000000.1", large, 4},
        {"1.2147483648.x.3", large, 2},
    };
    for (const Case& c : cases) {
        // The named string keeps the buffer alive for the checks below. Subtracting the two
        // pointers is defined only while both point into the same buffer.
        const std::string text = c.text;
        const RequirementFromCharsResult result = Read(text);
        EXPECT_EQ(result.ec, c.ec) << text;
        EXPECT_EQ(result.ptr - text.data(), c.offset) << text;
        EXPECT_FALSE(result);
        // A failed reading must not leave behind the alternatives read so far: for "1.2 ||
        // 1.3.x.4" the requirement takes nothing, not 1.2.
        EXPECT_EQ(RequirementToString(result.requirement), "<*") << text;
    }
}

TEST(VersionRequirementTest, ReadingEndsAtTheEndOfTheTextAndNeverLooksPastIt) {
    // The first eight characters are "1.2 || 3". Looking one byte further would meet the j and
    // fail, so success shows that the length is respected and that no terminating zero is needed.
    const char text[] = "1.2 || 3junk";
    const RequirementFromCharsResult result = RequirementFromChars(text, 8);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.ptr, text + 8);
    EXPECT_EQ(result.requirement, Requirement("1.2 || 3"));
    // A null pointer with length zero is accepted as the empty text, which takes every valid
    // version.
    const RequirementFromCharsResult empty = RequirementFromChars(nullptr, 0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(RequirementToString(empty.requirement), "*");
    // A default-built result tests false, so it cannot pass for a successful reading, not even
    // that of an empty text.
    EXPECT_FALSE(RequirementFromCharsResult());
#if defined(KELVANE_CORE_HAS_STRING_VIEW)
    EXPECT_EQ(RequirementFromChars(std::string_view(">=1.2 <2")).requirement, Requirement("^1.2"));
#endif
}

// Two requirements are equal when they come down to the same intervals, whatever their spelling.
// "1.2 || 1.3" gives [1.2, 1.3) and [1.3, 1.4), which touch and merge into the single interval of
// ">=1.2 <1.4".
TEST(VersionRequirementTest, EqualityIsEqualityOfTheVersionsTaken) {
    const std::pair<const char*, const char*> equal[] = {
        {"^1.2", ">=1.2 <2"},
        {"1.2.x", "1.2"},
        {"=v1.2", "1.2"},
        {"~1.2", "1.2"},
        {"1.2 || 1.3", ">=1.2 <1.4"},
        {"3 || 1 || 2", "1 - 3"},
        {"<2 || >=2", "*"},
        {">*", "<*"},
        {">=1 <1", "<*"},
        {"1.2 - 2.3", ">=1.2 <2.4"},
        {">1.2", ">=1.3"},
        {"<=1.2", "<1.3"},
        // Where node-semver takes a number after a wildcard, it stands for nothing.
        {"~1.x.3", "~1"},
        {"^1.*.3", "^1"},
        {"~x.2.1", "*"},
        {"1.x.0 - 2", "1 - 2"},
        {"x.1 - 2", "<3"},
        {"1 - 2.x.3", "1 - 2"},
        // Past four intervals the alternatives are sorted and merged once read, in any order.
        {"11 || 9 || 7 || 5 || 3 || 1", "1 || 3 || 5 || 7 || 9 || 11"},
        {"9 || 7 || 5 || 3 || 1 || 2 || 4 || 6 || 8", "1 - 9"},
        {"1 || 3 || 5 || 7 || 9 || 11 || 2 - 8", "1 - 9 || 11"},
        {"1 || 3 || 5 || 7 || 9 || 8 || 6 || 4 || 2 || 0", "0 - 9"},
    };
    for (const auto& pair : equal) {
        EXPECT_EQ(Requirement(pair.first), Requirement(pair.second))
            << pair.first << " vs " << pair.second;
    }
    // These pairs look alike but differ in what they take. "1.2" also takes 1.2.5 where "1.2.0"
    // does not, and Version(2) is below 2.0, because its minor orders as -1, so "<2.0" takes it
    // and "<2" does not.
    const std::pair<const char*, const char*> different[] = {
        {"1.2", "1.2.0"},     {"<2", "<2.0"},   {"*", "<*"},
        {"1 || 3", "1 || 4"}, {">=1", ">=1.0"}, {"1 || 3 || 5 || 7 || 9", "1 || 3 || 5 || 7 || 10"},
    };
    for (const auto& pair : different) {
        EXPECT_NE(Requirement(pair.first), Requirement(pair.second))
            << pair.first << " vs " << pair.second;
    }
    // A default-built requirement takes nothing, rather than everything as the empty text does.
    EXPECT_EQ(VersionRequirement(), Requirement("<*"));
}

// Each interval is written with ">=" for its lower bound and "<" for its upper one, and an open
// end is left out. "1.2147483647" thus ends at "<2", as the minor cannot be raised, while
// "<=2147483647.2147483647.5" only has to raise its last component from 5 to 6.
TEST(VersionRequirementTest, CanonicalTextIsOneAlternativePerIntervalAndReadsBack) {
    const std::pair<const char*, const char*> cases[] = {
        {">=1.2 <2", ">=1.2 <2"},
        {"^1.2.0", ">=1.2.0 <2"},
        {"1 || 3", ">=1 <2 || >=3 <4"},
        {"<1.2", "<1.2"},
        {">=3", ">=3"},
        {">*", "<*"},
        {"^0.0.0.4", ">=0.0.0.4 <0.0.0.5"},
        {"1.2147483647", ">=1.2147483647 <2"},
        {"2147483647", ">=2147483647"},
        {"<=2147483647.2147483647.5", "<2147483647.2147483647.6"},
        {"9 || 7 || 5 || 3 || 1", ">=1 <2 || >=3 <4 || >=5 <6 || >=7 <8 || >=9 <10"},
        {"1 || 3 || 5 || 7 || 9 || *", "*"},
        {"<1 || 3 || >=6", "<1 || >=3 <4 || >=6"},
    };
    for (const auto& c : cases) {
        const VersionRequirement requirement = Requirement(c.first);
        const std::string text = RequirementToString(requirement);
        EXPECT_EQ(text, c.second) << c.first;
        // Reading the canonical text must give the same requirement again, so the text can be
        // stored in place of the original without changing which versions are taken.
        EXPECT_EQ(Requirement(text), requirement) << c.first;
    }
}

// The first text is one interval and the second is six, beyond the four after which reading
// proceeds differently, so both kinds of storage go through every copy and move.
TEST(VersionRequirementTest, CopiesAndMovesKeepTheRequirementInlineOrOnTheHeap) {
    for (const char* text : {">=1.2 <2", "1 || 3 || 5 || 7 || 9 || 11"}) {
        const VersionRequirement original = Requirement(text);
        VersionRequirement copy(original);
        EXPECT_EQ(copy, original);
        // Assignment starts from a requirement that takes nothing here, and from one that already
        // holds "1" in the move below, so the old content has to be replaced in both cases.
        VersionRequirement assigned;
        assigned = copy;
        EXPECT_EQ(assigned, original);
        const VersionRequirement moved(std::move(copy));
        EXPECT_EQ(moved, original);
        VersionRequirement move_assigned = Requirement("1");
        move_assigned = std::move(assigned);
        EXPECT_EQ(move_assigned, original);
        // Version(1, 5) lies in both texts, so this asks the moved-to requirement a real question
        // besides comparing it.
        EXPECT_TRUE(Satisfies(Version(1, 5), move_assigned));
        assigned = move_assigned; // a moved-from requirement takes a new value
        EXPECT_EQ(assigned, original);
    }
}

// Intervals exclude their upper bound, so "<2" and ">=2" touch without sharing a version. "<1" and
// "<0" do overlap, as negative majors are valid.
TEST(VersionRequirementTest, IntersectsWhenSomeVersionSatisfiesBoth) {
    struct Case {
        const char* first;
        const char* second;
        bool expected;
    };
    const Case cases[] = {
        {"1.2", "1.3", false},
        {"<2", ">=2", false},
        {"<2", "<=2", true},
        {">=1.2 <2", "^1.9", true},
        {"1 || 3", "2 || 4", false},
        {"1 || 3", "2 || 3.5", true},
        {"<*", "*", false},
        {"*", "*", true},
        {"<1", "<0", true},
        {"1.2", "1.2.0.0", true},
        {"1.2.0", "1.2.1", false},
        {"1 || 3 || 5 || 7 || 9", "9.9", true},
        {"1 || 3 || 5 || 7 || 9", "2 || 4 || 6 || 8 || >=10", false},
    };
    for (const Case& c : cases) {
        const VersionRequirement first = Requirement(c.first);
        const VersionRequirement second = Requirement(c.second);
        // Asked in both orders, because a walk over two interval lists can go wrong on one side
        // only. "1 || 3" against "2 || 3.5" must get past 1 and 2, which match nothing, to find
        // 3.5 inside 3.
        EXPECT_EQ(Intersects(first, second), c.expected) << c.first << " and " << c.second;
        EXPECT_EQ(Intersects(second, first), c.expected) << c.second << " and " << c.first;
    }
}

TEST(VersionRequirementTest, MaxAndMinSatisfyingPickTheFirstOfTheBestValidVersions) {
    // The same value stands at 0 and 8 and again at 2 and 3, so that a later duplicate being
    // picked would show. Offsets 5 and 6 are invalid: for "*" the greatest is therefore 3 at
    // offset 4, not the 9 at offset 6.
    const std::vector<Version> versions = {Version(1, 2),  Version(2, 0),       Version(1, 5),
                                           Version(1, 5),  Version(3),          Version(),
                                           Version(9, -2), Version(1, 9, 9, 9), Version(1, 2)};
    struct Case {
        const char* text;
        std::ptrdiff_t max;
        std::ptrdiff_t min;
    };
    // When no version satisfies, the search returns last, whose offset from first is the size of
    // the list.
    const auto none = static_cast<std::ptrdiff_t>(versions.size());
    const Case cases[] = {
        {"^1.2", 7, 0},
        {"1.5", 2, 2},
        {"1.2 || 3", 4, 0},
        {">=4", none, none},
        {"*", 4, 0},
        {"<*", none, none},
        {"1.2 || 1.5 || 2 || 7 || 9", 1, 0},
        {">=1.5 <2.0.1", 1, 2},
    };
    const Version* const first = versions.data();
    const Version* const last = first + versions.size();
    for (const Case& c : cases) {
        const VersionRequirement requirement = Requirement(c.text);
        EXPECT_EQ(MaxSatisfying(first, last, requirement) - first, c.max) << c.text;
        EXPECT_EQ(MinSatisfying(first, last, requirement) - first, c.min) << c.text;
        // An empty range returns its own end, whatever the requirement takes.
        EXPECT_EQ(MaxSatisfying(first, first, requirement), first) << c.text;
        EXPECT_EQ(MinSatisfying(last, last, requirement), last) << c.text;
    }
    // The greatest possible version ends the search early; the first of it still wins.
    const std::vector<Version> top = {Version(kMax, kMax, kMax, kMax),
                                      Version(kMax, kMax, kMax, kMax)};
    EXPECT_EQ(MaxSatisfying(top.data(), top.data() + 2, Requirement("*")), top.data());
}

TEST(VersionRequirementTest, MaxAndMinSatisfyingHoldAtTheEndsOfTheOrder) {
    // The least key of all is an invalid version and must not end the search for the least;
    // an invalid version above every valid one must not be taken for the greatest; the valid
    // ends of the order come twice, the first of each to be taken.
    const std::vector<Version> versions = {Version(kMin, kMin, kMin, kMin),
                                           Version(kMin),
                                           Version(kMin),
                                           Version(kMax, -2),
                                           Version(kMax, kMax, kMax, kMax),
                                           Version(kMax, kMax, kMax, kMax),
                                           Version(1, 2, 3)};
    // Each inner pair holds the offset of the greatest match, then of the least. For ">1" both are
    // 4: Version(kMax, -2) at offset 3 orders above 1 but is invalid, so it must not be taken as
    // the least.
    const std::pair<const char*, std::pair<std::ptrdiff_t, std::ptrdiff_t>> cases[] = {
        {"*", {4, 1}}, {"<2", {6, 1}}, {">1", {4, 4}}, {"1.2.3", {6, 6}}};
    const Version* const first = versions.data();
    const Version* const last = first + versions.size();
    for (const auto& c : cases) {
        const VersionRequirement requirement = Requirement(c.first);
        EXPECT_EQ(MaxSatisfying(first, last, requirement) - first, c.second.first) << c.first;
        EXPECT_EQ(MinSatisfying(first, last, requirement) - first, c.second.second) << c.first;
    }
}

// The answer is the lower end of the lowest interval, so "1.2 || 0.5" gives 0.5 though it is
// written second. Without a lower bound it is Version(kMin), the least valid version. A
// requirement that takes nothing gives Version(), which is invalid, so callers can tell that case
// by IsValid().
TEST(VersionRequirementTest, MinVersionIsTheLeastValidVersionTaken) {
    const std::pair<const char*, Version> cases[] = {
        {"<2", Version(kMin)},
        {"*", Version(kMin)},
        {">=1.2", Version(1, 2)},
        {">1.2.3", Version(1, 2, 4)},
        {"<*", Version()},
        {"1.2 || 0.5", Version(0, 5)},
        {"^0.0.0.4", Version(0, 0, 0, 4)},
        {">1.2147483647", Version(2)},
    };
    for (const auto& c : cases) {
        const VersionRequirement requirement = Requirement(c.first);
        EXPECT_EQ(MinVersion(requirement), c.second) << c.first;
    }
}

} // namespace
