// SPDX-License-Identifier: MIT
// What the library asks of the heap: exact counts and peaks, and a failure injected at
// every allocation in turn.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version_io.h>
#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/counting_allocator.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::ShrinkVersionFromString;
using Kelvane::Core::Util::VersionFromString;
using Kelvane::Core::Util::VersionToString;
using kelvane_test::AllocationStats;
using kelvane_test::Measure;

constexpr std::size_t kMiB = std::size_t{1} << 20U;
constexpr std::size_t kPeakLimit = 64 * 1024;

// Boost's is_any_of keeps sets of up to two pointers' size inline: 16 bytes on 64-bit
// platforms, 8 on 32-bit ones.
constexpr std::size_t kInlineSeparatorBytes = 2 * sizeof(void*);
// Larger than that on every platform.
const std::string kLargeSeparatorSet = "abcdefghijklmnopqrstuvwxyz.";

// What std::string holds without allocating: 15 bytes in libstdc++, 22 in libc++.
const std::size_t kStringBuffer = std::string().capacity();

// Parses and swallows the out-of-range exception, whose message is allocated.
void ParseIgnoringOverflow(const std::string& text, const std::string& separators) {
    try {
        VersionFromString(text, separators);
    } catch (const std::out_of_range&) {
    }
}

TEST(AllocationTest, ParseAllocatesNothingForSeparatorSetsThatAreKeptInline) {
    const std::string texts[] = {"1.2.10",
                                 "10.20.300.4000",
                                 "",
                                 "x",
                                 "1.2.3.4.5.6.7.8",
                                 std::string(kMiB, '.'),
                                 std::string(kMiB, '0'),
                                 "0000000000000000000000000000000000001.2"};
    const std::string separator_sets[] = {
        "", ".", "._", std::string("0123456789abcdef").substr(0, kInlineSeparatorBytes)};
    for (const std::string& separators : separator_sets) {
        for (const std::string& text : texts) {
            const AllocationStats stats = Measure([&] { VersionFromString(text, separators); });
            EXPECT_EQ(stats.allocations, 0U) << text.substr(0, 20) << " with " << separators;
        }
    }
}

// The prefix reading allocates nothing for any set, of 0 to 256 bytes, whatever the text.
TEST(AllocationTest, VersionFromCharsAllocatesNothingForAnySet) {
    const std::string texts[] = {"1.2.10",
                                 "1.2.3-beta",
                                 "",
                                 "x",
                                 "2147483648.1",
                                 "1.2.3.4.5.6.7.8",
                                 std::string(kMiB, '7'),
                                 "1." + std::string(kMiB, '0') + "2"};
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) {
        every_byte += static_cast<char>(byte);
    }
    for (std::size_t set_size = 0; set_size <= every_byte.size(); ++set_size) {
        // From '.' on, so that small sets hold a separator of the texts.
        const std::string separators = (every_byte.substr('.') + every_byte).substr(0, set_size);
        for (const std::string& text : texts) {
            const AllocationStats stats = Measure([&] {
                Kelvane::Core::Util::VersionFromChars(text.data(), text.data() + text.size(),
                                                      separators.data(), separators.size());
            });
            EXPECT_EQ(stats.allocations, 0U) << text.substr(0, 20) << " with " << set_size;
        }
    }
}

// The strict reading without exceptions allocates nothing for any set, of 0 to 256 bytes,
// whatever the text and whichever reading takes it: short, long, out of range, rejected.
TEST(AllocationTest, TryVersionFromStringAllocatesNothingForAnySet) {
    std::string repeated;
    for (; repeated.size() < kMiB; repeated += "1.2.3.4.") {
    }
    const std::string texts[] = {"1.2.10",
                                 "",
                                 "x",
                                 "1..2",
                                 "2147483648.1",
                                 "1.2.3.4.5.6.7.8.9.10.11",
                                 "1.2." + std::string(100, '0') + "3",
                                 "1.2." + std::string(100, '0') + "x",
                                 std::string(kMiB, '7'),
                                 repeated};
    std::string every_byte;
    for (int byte = 0; byte < 256; ++byte) {
        every_byte += static_cast<char>(byte);
    }
    for (std::size_t set_size = 0; set_size <= every_byte.size(); ++set_size) {
        // From '.' on, so that small sets hold a separator of the texts, and digits late.
        const std::string separators = (every_byte.substr('.') + every_byte).substr(0, set_size);
        for (const std::string& text : texts) {
            const AllocationStats stats = Measure([&] {
                Kelvane::Core::Util::TryVersionFromString(text.data(), text.size(),
                                                          separators.data(), separators.size());
            });
            EXPECT_EQ(stats.allocations, 0U) << text.substr(0, 20) << " with " << set_size;
        }
    }
}

// A set too large to be kept inline is copied once per parse, whichever reading takes the text
// and whatever it falls back on: a short text with an empty component, one out of range (which
// throws, and whose exception allocates its message besides) or a stray byte, a long one
// through each scan.
TEST(AllocationTest, ParseCopiesASetThatIsNotKeptInlineOnce) {
    const std::string separators = "abcdefghijklmnop."; // 17 bytes
    ASSERT_GT(separators.size(), kInlineSeparatorBytes);
    const std::string texts[] = {"1.2.3",
                                 "1..2",
                                 "12345678901234567.",
                                 "1.2.x",
                                 "1.2.3.4.5.6.7.8.9.10.11",
                                 "1.2." + std::string(100, '0') + "3",
                                 "1.2." + std::string(100, '0') + "..3"};
    for (const std::string& text : texts) {
        EXPECT_EQ(Measure([&] { VersionFromString(text, separators); }).allocations, 1U) << text;
    }
    const std::string throwing[] = {"12345678901", "1.2147483648.3",
                                    "1.2" + std::string(100, '9') + ".3"};
    for (const std::string& text : throwing) {
        const std::size_t message = Measure([&] { ParseIgnoringOverflow(text, "."); }).allocations;
        EXPECT_EQ(Measure([&] { ParseIgnoringOverflow(text, separators); }).allocations,
                  message + 1U)
            << text;
    }
}

// Constant extra memory whatever the length: the text is never split into strings.
TEST(AllocationTest, ParsePeakHeapStaysSmallForHugeTexts) {
    const std::string texts[] = {std::string(64 * kMiB, '.'), std::string(64 * kMiB, '0'),
                                 std::string(64 * kMiB, '9'), std::string(kMiB, '.'),
                                 std::string(kMiB, '1')};
    for (const std::string& separators : {std::string("."), kLargeSeparatorSet}) {
        for (const std::string& text : texts) {
            const AllocationStats stats = Measure([&] { ParseIgnoringOverflow(text, separators); });
            EXPECT_LE(stats.peak_bytes, kPeakLimit) << text.size() << " bytes of " << text[0];
            EXPECT_EQ(stats.live_bytes, 0U);
        }
    }
}

TEST(AllocationTest, FormatAllocatesOnlyWhenTheTextOutgrowsTheStringBuffer) {
    struct Case {
        Version version;
        std::string separator;
    };
    // The two cases of (1, 2) fill the buffer exactly, then outgrow it by one byte.
    const Case cases[] = {{Version(1, 2, 3, 4), "."},
                          {Version(2147483647), "."},
                          {Version(1, 2), std::string(kStringBuffer - 2, ':')},
                          {Version(1, 2), std::string(kStringBuffer - 1, ':')},
                          {Version(10, 20, 30, 40), "::::::::"},
                          {Version(-2147483647, -2147483647), "."}};
    for (const Case& c : cases) {
        const std::size_t length = VersionToString(c.version, 0, c.separator).size();
        const std::size_t expected = length > kStringBuffer ? 1U : 0U;
        EXPECT_EQ(Measure([&] { VersionToString(c.version, 0, c.separator); }).allocations,
                  expected)
            << length << " bytes";
    }
    EXPECT_EQ(Measure([&] { VersionToString(Version(), -1, "."); }).allocations, 0U);
}

// Into a caller's buffer nothing is allocated, for texts past the string's own buffer, for
// both writers and for a buffer too small.
TEST(AllocationTest, VersionToCharsAllocatesNothing) {
    const std::int32_t min = -2147483647 - 1;
    const Version versions[] = {Version(10, 20, 300, 4000), Version(min, min, min, min), Version()};
    for (const std::string& separator :
         {std::string(), std::string("."), std::string(" :: "), std::string(40, ':')}) {
        for (const Version& version : versions) {
            for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{200}}) {
                char buffer[200];
                const AllocationStats stats = Measure([&] {
                    Kelvane::Core::Util::VersionToChars(buffer, buffer + size, version, 0,
                                                        separator.data(), separator.size());
                });
                EXPECT_EQ(stats.allocations, 0U) << version << " '" << separator << "' " << size;
            }
        }
    }
}

// Fails the first, second, ... allocation of call() until it completes without one: each
// time std::bad_alloc must reach the caller with nothing leaked, and then a plain call works.
template <typename Call> void ExpectEveryAllocationFailureReachesTheCaller(Call call) {
    for (std::size_t fail_at = 0;; ++fail_at) {
        ASSERT_LT(fail_at, 64U) << "the call keeps allocating";
        bool failed = false;
        kelvane_test::Arm(fail_at);
        try {
            call();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        const AllocationStats stats = kelvane_test::Disarm();
        EXPECT_EQ(stats.live_bytes, 0U) << "leak when allocation " << fail_at << " failed";
        if (!failed) {
            EXPECT_GT(fail_at, 0U) << "the call was expected to allocate";
            break;
        }
    }
    EXPECT_NO_THROW(call());
}

TEST(AllocationTest, EveryAllocationFailureInParseReachesTheCaller) {
    ExpectEveryAllocationFailureReachesTheCaller(
        [] { EXPECT_EQ(VersionFromString("1a2.3", kLargeSeparatorSet), Version(1, 2, 3)); });
}

// The exception's message is allocated: when that fails, std::bad_alloc stands in for it.
TEST(AllocationTest, EveryAllocationFailureOnOverflowReachesTheCaller) {
    ExpectEveryAllocationFailureReachesTheCaller([] {
        try {
            VersionFromString("1.2147483648", ".");
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "stoi argument out of range");
        }
    });
}

TEST(AllocationTest, EveryAllocationFailureInFormatReachesTheCaller) {
    const std::string separator(kStringBuffer, '-'); // the text outgrows the string's buffer
    const std::string expected = "10" + separator + "20" + separator + "30";
    ExpectEveryAllocationFailureReachesTheCaller(
        [&] { EXPECT_EQ(VersionToString(Version(10, 20, 30), 0, separator), expected); });
}

// However long the separator: no allocation when the text fits the string's own buffer,
// and a single one when it does not.
TEST(AllocationTest, FormatAllocatesOnceExactlyWhenTheTextOutgrowsTheStringBuffer) {
    const std::size_t inline_capacity = std::string().capacity();
    const Version versions[] = {Version(1, 2, 3, 4), Version(-2147483647, 2147483647, -1, 0),
                                Version(5)};
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string separator(length, ':');
        for (const Version& version : versions) {
            for (std::int32_t count = 0; count <= 4; ++count) {
                std::size_t size = 0;
                const AllocationStats stats =
                    Measure([&] { size = VersionToString(version, count, separator).size(); });
                EXPECT_EQ(stats.allocations, size > inline_capacity ? 1U : 0U)
                    << size << " bytes with a separator of " << length << ", count " << count;
            }
        }
    }
}

// A stream that is not good gets nothing, and the text is not even made: no allocation, so no
// std::bad_alloc, even for the longest text there is.
TEST(AllocationTest, WritingToAStreamThatIsNotGoodMakesNoText) {
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const Version longest(min, min, min, min);
    ASSERT_GT(VersionToString(longest, 0, ".").size(), kStringBuffer);
    for (const std::ios::iostate state : {std::ios::failbit, std::ios::badbit, std::ios::eofbit}) {
        std::ostringstream out;
        out.setstate(state);
        EXPECT_EQ(Measure([&] { out << longest; }).allocations, 0U) << state;
        kelvane_test::Arm(0);
        EXPECT_NO_THROW(out << longest) << state;
        kelvane_test::Disarm();
        EXPECT_EQ(out.str(), "") << state;
    }
}

TEST(AllocationTest, EveryAllocationFailureInShrinkFromTextReachesTheCaller) {
    ExpectEveryAllocationFailureReachesTheCaller(
        [] { EXPECT_EQ(ShrinkVersionFromString("7z8", 3, kLargeSeparatorSet), Version(7, 8, 0)); });
}

// A run longer than the string's own buffer is read as it comes: nothing to allocate, so a
// failing operator new changes nothing, whether or not the caller asks for exceptions.
TEST(AllocationTest, ReadingALongRunAllocatesNothing) {
    for (const std::ios_base::iostate exceptions :
         {std::ios_base::goodbit, std::ios_base::badbit}) {
        std::istringstream in(std::string(100, '0') + "1.2");
        in.exceptions(exceptions);
        Version version(7);
        kelvane_test::Arm(0);
        EXPECT_NO_THROW(in >> version);
        const AllocationStats stats = kelvane_test::Disarm();
        EXPECT_EQ(stats.allocations, 0U);
        EXPECT_EQ(version, Version(1, 2));
        EXPECT_EQ(in.rdstate(), std::ios_base::eofbit);
    }
}

// A stream that makes its bytes as they are read, a few KiB at a time: head, then count
// copies of fill, then tail. Nobody knows its length before reading it.
class GeneratedStream : public std::streambuf {
public:
    GeneratedStream(std::string head, char fill, std::size_t count, std::string tail)
        : head_(std::move(head)), fill_(fill), count_(count), tail_(std::move(tail)) {}

protected:
    int_type underflow() override {
        const std::size_t size = head_.size() + count_ + tail_.size();
        std::size_t made = 0;
        for (; made < sizeof chunk_ && position_ < size; ++made, ++position_) {
            chunk_[made] = ByteAt(position_);
        }
        if (made == 0) {
            return traits_type::eof();
        }
        setg(chunk_, chunk_, chunk_ + made);
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    char ByteAt(std::size_t position) const {
        if (position < head_.size()) {
            return head_[position];
        }
        position -= head_.size();
        return position < count_ ? fill_ : tail_[position - count_];
    }

    std::string head_;
    char fill_;
    std::size_t count_;
    std::string tail_;
    std::size_t position_ = 0;
    char chunk_[4096] = {};
};

// Constant extra memory however long the run: a hostile stream costs time, not memory.
TEST(AllocationTest, ReadingPeakHeapStaysSmallForHugeRuns) {
    const std::ios_base::iostate good = std::ios_base::goodbit;
    const std::ios_base::iostate end = std::ios_base::eofbit;
    const std::ios_base::iostate failed = std::ios_base::failbit;
    const struct {
        const char* head;
        char fill;
        const char* tail;
        Version read;
        std::ios_base::iostate state;
    } cases[] = {
        {"", '0', "7.1 rest", Version(7, 1), good},
        {"1.2.3.4.", '9', ".x rest", Version(1, 2, 3, 4), good},
        {"1.2.3.4", '.', "", Version(1, 2, 3, 4), end},
        {"1.", '0', "2147483648", Version(), failed | end},
        {"1", '.', "2", Version(), failed | end},
    };
    for (const auto& c : cases) {
        GeneratedStream buffer(c.head, c.fill, 16 * kMiB, c.tail);
        std::istream in(&buffer);
        Version version;
        const AllocationStats stats = Measure([&] { in >> version; });
        EXPECT_LE(stats.peak_bytes, kPeakLimit) << c.head << " then " << c.fill;
        EXPECT_EQ(version, c.read) << c.head << " then " << c.fill;
        EXPECT_EQ(in.rdstate(), c.state) << c.head << " then " << c.fill;
    }
}

} // namespace

namespace {

using Kelvane::Core::VersionRequirement;
using Kelvane::Core::Util::RequirementFromChars;
using Kelvane::Core::Util::RequirementFromCharsResult;

RequirementFromCharsResult ReadRequirement(const std::string& text) {
    return RequirementFromChars(text.data(), text.size());
}

// Alternatives that no two of which overlap or touch: 1, 3, 5, ...
std::string DisjointAlternatives(int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += (index > 0 ? " || " : "") + std::to_string(2 * index + 1);
    }
    return text;
}

// Texts of up to four intervals, however long: each alternative merges as it ends.
std::string Repeated(const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text += piece;
    }
    return text;
}

} // namespace

TEST(AllocationTest, ReadingARequirementOfUpToFourAlternativesAllocatesNothing) {
    const std::string texts[] = {"",
                                 "*",
                                 ">=1.2 <2",
                                 "^1.2.3 || ~2.1 || 3.x || 4.0.0.1 - 5",
                                 DisjointAlternatives(4),
                                 Repeated("1.2 || ", 10000) + "1.2",
                                 Repeated(">=1.2.3.4 ", 10000),
                                 "1 || 3 || 5 || 7 || 2 || 4 || 6 || 8 || 9",
                                 DisjointAlternatives(4) + " || x.1",
                                 "2147483648",
                                 std::string(kMiB, ' ')};
    for (const std::string& text : texts) {
        const AllocationStats stats = Measure([&] { ReadRequirement(text); });
        EXPECT_EQ(stats.allocations, 0U) << text.substr(0, 40);
    }
}

TEST(AllocationTest, QuestionsOfARequirementAllocateNothing) {
    for (const std::string& text :
         {std::string(">=1.2 <2"), DisjointAlternatives(9), std::string("<*")}) {
        const VersionRequirement requirement = ReadRequirement(text).requirement;
        const VersionRequirement other = ReadRequirement("^3 || 17").requirement;
        const std::vector<Version> versions = {Version(1, 5), Version(3, 1), Version(17),
                                               Version()};
        const Version* const first = versions.data();
        const Version* const last = first + versions.size();
        const AllocationStats stats = Measure([&] {
            for (const Version& version : versions) {
                static_cast<void>(Kelvane::Core::Util::Satisfies(version, requirement));
            }
            static_cast<void>(Kelvane::Core::Util::Intersects(requirement, other));
            static_cast<void>(Kelvane::Core::Util::MaxSatisfying(first, last, requirement));
            static_cast<void>(Kelvane::Core::Util::MinSatisfying(first, last, requirement));
            static_cast<void>(Kelvane::Core::Util::MinVersion(requirement));
            static_cast<void>(requirement == other);
            VersionRequirement moved(std::move(ReadRequirement(">=1.2 <2").requirement));
            moved = VersionRequirement();
        });
        EXPECT_EQ(stats.allocations, 0U) << text;
    }
}

// Past four intervals the first allocation takes room for eight, the next for sixteen; a copy
// takes exactly the room its intervals need, at once.
TEST(AllocationTest, RequirementsOfMoreThanFourIntervalsAllocateAsTheyGrow) {
    const std::pair<int, std::size_t> cases[] = {{5, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}};
    for (const auto& c : cases) {
        const std::string text = DisjointAlternatives(c.first);
        const AllocationStats reading = Measure([&] { EXPECT_TRUE(ReadRequirement(text)); });
        EXPECT_EQ(reading.allocations, c.second) << c.first << " alternatives";
        EXPECT_EQ(reading.live_bytes, 0U);
        const VersionRequirement requirement = ReadRequirement(text).requirement;
        const AllocationStats copying =
            Measure([&] { const VersionRequirement copy(requirement); });
        EXPECT_EQ(copying.allocations, 1U) << c.first << " alternatives";
        EXPECT_EQ(copying.peak_bytes, static_cast<std::size_t>(c.first) * 32U);
    }
}

TEST(AllocationTest, AFailedAllocationWhileReadingGivesNotEnoughMemory) {
    const std::string text = DisjointAlternatives(12);
    for (std::size_t fail_at = 0; fail_at < 2; ++fail_at) {
        kelvane_test::Arm(fail_at);
        {
            const RequirementFromCharsResult result = ReadRequirement(text);
            EXPECT_EQ(result.ec, std::errc::not_enough_memory);
            EXPECT_EQ(result.ptr, text.data() + text.size());
            EXPECT_EQ(result.requirement, VersionRequirement());
        }
        const AllocationStats stats = kelvane_test::Disarm();
        EXPECT_EQ(stats.allocations, fail_at + 1);
        EXPECT_EQ(stats.live_bytes, 0U) << "leak when allocation " << fail_at << " failed";
    }
    // The text is still read to its end, so a mistake after the failure is reported as such.
    const std::string wrong = text + " || x.1";
    kelvane_test::Arm(0);
    const RequirementFromCharsResult result = ReadRequirement(wrong);
    kelvane_test::Disarm();
    EXPECT_EQ(result.ec, std::errc::invalid_argument);
    EXPECT_EQ(result.ptr - wrong.data(), static_cast<std::ptrdiff_t>(wrong.size()) - 1);
}

TEST(AllocationTest, EveryAllocationFailureInCopyingOrWritingARequirementReachesTheCaller) {
    const VersionRequirement large = ReadRequirement(DisjointAlternatives(6)).requirement;
    ExpectEveryAllocationFailureReachesTheCaller([&] {
        const VersionRequirement copy(large);
        EXPECT_EQ(copy, large);
    });
    VersionRequirement target = ReadRequirement("1.2").requirement;
    const VersionRequirement before = target;
    kelvane_test::Arm(0);
    EXPECT_THROW(target = large, std::bad_alloc);
    kelvane_test::Disarm();
    EXPECT_EQ(target, before) << "a failed copy assignment changes nothing";
    ExpectEveryAllocationFailureReachesTheCaller([&] {
        EXPECT_EQ(Kelvane::Core::Util::RequirementToString(large),
                  ">=1 <2 || >=3 <4 || >=5 <6 || >=7 <8 || >=9 <10 || >=11 <12");
    });
}
