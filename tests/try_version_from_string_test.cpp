// SPDX-License-Identifier: MIT
// TryVersionFromString: VersionFromString's outcomes without the exception, the component that
// is out of range, where ptr points, and texts that end at, or start after, a page that cannot
// be read. The differential tests and the parse fuzzer hold it to VersionFromString on
// generated inputs.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version_io.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "parse/choose_reading.h"
#include "support/literal_parser.h"
#include "support/long_texts.h"
#include "support/parse_outcome.h"
#include "support/reading_hooks.h"

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::TryVersionFromString;
using Kelvane::Core::Util::VersionFromCharsResult;
namespace Detail = Kelvane::Core::Util::Detail;

// Which failure wins, as VersionFromString decides it, and the component it reports.
TEST(TryVersionFromStringTest, GivesTheKnownOutcomes) {
    constexpr auto kOk = std::errc();
    constexpr auto kInvalid = std::errc::invalid_argument;
    constexpr auto kOut = std::errc::result_out_of_range;
    const std::string nul(1, '\0');
    const struct {
        std::string text;
        std::string separators;
        std::errc ec;
        Version version;
        std::int32_t component;
    } cases[] = {
        {"1.2.10", ".", kOk, Version(1, 2, 10), -1},
        {"1.2.3.4.5", ".", kOk, Version(1, 2, 3, 4), -1},
        {"1.2.3.4.", ".", kOk, Version(1, 2, 3, 4), -1},
        {"1.2.3.4.x", ".", kInvalid, Version(), -1},
        {"", ".", kInvalid, Version(), -1},
        {"1..2", ".", kInvalid, Version(), -1},
        {"1-2_3", "-_", kOk, Version(1, 2, 3), -1},
        // Each member of a set one byte too large for the small set, its middle one first.
        {"1-2", ".,-_+", kOk, Version(1, 2), -1},
        {"1.2,3_4+5", ".,-_+", kOk, Version(1, 2, 3, 4), -1},
        {"12", "", kOk, Version(12), -1},
        {"1.2", "", kInvalid, Version(), -1},
        {"171", "7", kOk, Version(1, 1), -1},
        {"1" + nul + "2", nul, kOk, Version(1, 2), -1},
        {"1" + nul + "2", ".", kInvalid, Version(), -1},
        {"2147483647.0", ".", kOk, Version(2147483647, 0), -1},
        {"2147483648.0", ".", kOut, Version(), 0},
        {"1.2147483648", ".", kOut, Version(), 1},
        {".2147483648", ".", kOut, Version(), 1},
        {"1.2.3.2147483648", "._-", kOut, Version(), 3},
        {"2147483648.2147483648.1", ".", kOut, Version(), 1},
        {"2147483648.1.", ".", kInvalid, Version(), -1},
        {"2147483648.x", ".", kInvalid, Version(), -1},
        {"1.2.3.4.2147483648", ".", kOk, Version(1, 2, 3, 4), -1},
        {"99999999999999999999999999999.1", "._", kOut, Version(), 0},
        {"18446744073709551617.2", ".", kOut, Version(), 0},
        {"1.2." + std::string(100, '9'), ".", kOut, Version(), 2},
    };
    for (const auto& c : cases) {
        const VersionFromCharsResult result = TryVersionFromString(
            c.text.data(), c.text.size(), c.separators.data(), c.separators.size());
        const std::string what =
            testing::PrintToString(c.text) + " with " + testing::PrintToString(c.separators);
        EXPECT_EQ(result.ec, c.ec) << what;
        EXPECT_EQ(result.version, c.version) << what;
        EXPECT_EQ(result.component, c.component) << what;
        EXPECT_EQ(result.ptr, c.text.data() + (c.ec == kOk ? c.text.size() : 0)) << what;
        EXPECT_EQ(static_cast<bool>(result), c.ec == kOk) << what;
        const VersionFromCharsResult viewed =
            TryVersionFromString(std::string_view(c.text), std::string_view(c.separators));
        EXPECT_EQ(viewed.ec, c.ec) << what;
        EXPECT_EQ(viewed.version, c.version) << what;
    }
}

// Texts long enough for the SSE2 scan to pass over groups of quiet blocks, at each address
// modulo 16: nothing may take the text as aligned (pshufb faults on an unaligned operand).
TEST(TryVersionFromStringTest, ReadsTextsAtEveryAlignment) {
    const std::string separated = kelvane_test::SeparatedText(600);
    const std::string texts[] = {separated, separated + "x", std::string(599, '0') + "1",
                                 "7" + std::string(599, '5')};
    std::string buffer(616, '\0');
    for (const std::string& text : texts) {
        for (const std::string& separators :
             {std::string("."), std::string("._"), std::string("._-"), std::string("._\xff")}) {
            int expected_component = -1;
            const kelvane_test::ParseOutcome expected = kelvane_test::Observe([&] {
                return kelvane_test::LiteralVersionFromString(text, separators,
                                                              &expected_component);
            });
            for (std::size_t offset = 0; offset < 16; ++offset) {
                char* const first = &buffer[offset];
                std::memcpy(first, text.data(), text.size());
                int component = -1;
                EXPECT_EQ(kelvane_test::OutcomeOf(TryVersionFromString(first, text.size(),
                                                                       separators.data(),
                                                                       separators.size()),
                                                  first, text.size(), &component),
                          expected)
                    << "at " << offset << ": " << testing::PrintToString(text.substr(0, 24))
                    << " with " << testing::PrintToString(separators);
                EXPECT_EQ(component, expected_component);
            }
        }
    }
}

#if defined(__unix__)

// Two pages, one of them unreadable: the first or the second.
class GuardedPages {
public:
    explicit GuardedPages(bool guard_first)
        : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))),
          pages_(static_cast<char*>(mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE,
                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))),
          readable_(guard_first ? pages_ + page_ : pages_) {
        if (pages_ == MAP_FAILED) {
            pages_ = nullptr;
            return;
        }
        if (mprotect(guard_first ? pages_ : pages_ + page_, page_, PROT_NONE) != 0) {
            munmap(pages_, 2 * page_);
            pages_ = nullptr;
        }
    }
    ~GuardedPages() {
        if (pages_ != nullptr) {
            munmap(pages_, 2 * page_);
        }
    }
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    bool Ok() const { return pages_ != nullptr; }
    // A copy of bytes that ends where the readable page ends.
    const char* AtEnd(const std::string& bytes) {
        char* const first = readable_ + page_ - bytes.size();
        std::memcpy(first, bytes.data(), bytes.size());
        return first;
    }
    // A copy of bytes that starts where the readable page starts.
    const char* AtStart(const std::string& bytes) {
        std::memcpy(readable_, bytes.data(), bytes.size());
        return readable_;
    }

private:
    std::size_t page_;
    char* pages_;
    char* readable_;
};

// The outcome that VersionFromString gives for the bytes, with its component out of range.
kelvane_test::ParseOutcome Expected(const std::string& text, const std::string& separators,
                                    int* component) {
    *component = -1;
    return kelvane_test::Observe(
        [&] { return kelvane_test::LiteralVersionFromString(text, separators, component); });
}

// Texts of every length up to past three blocks, in every reading that can take them: runs
// of digits to the last byte (which the short reading of a std::string ends at its NUL),
// versions, trailing separators and out-of-range values.
void ExpectNothingReadOutside(bool guard_first) {
    GuardedPages end_guarded(false);
    GuardedPages start_guarded(true);
    ASSERT_TRUE(end_guarded.Ok() && start_guarded.Ok());
    const char* const readings[] = {"short reading", "byte loop", "word scan", "SSE2 scan"};
    for (std::size_t size = 0; size <= 200; ++size) {
        std::string versionish;
        for (; versionish.size() < size; versionish += "10.20.3.") {
        }
        versionish.resize(size);
        const std::string texts[] = {std::string(size, '7'), versionish,
                                     size == 0 ? std::string() : std::string(size - 1, '0') + "1"};
        for (const std::string& text : texts) {
            for (const std::string& separators :
                 {std::string("."), std::string("._-"), std::string(), std::string("7")}) {
                int expected_component = -1;
                const kelvane_test::ParseOutcome expected =
                    Expected(text, separators, &expected_component);
                const char* const first =
                    guard_first ? start_guarded.AtStart(text) : end_guarded.AtEnd(text);
                // The set as close to the guard as the text.
                GuardedPages set_pages(guard_first);
                ASSERT_TRUE(set_pages.Ok());
                const char* const set =
                    guard_first ? set_pages.AtStart(separators) : set_pages.AtEnd(separators);
                int component = -1;
                EXPECT_EQ(kelvane_test::OutcomeOf(
                              TryVersionFromString(first, size, set, separators.size()), first,
                              size, &component),
                          expected)
                    << size << " bytes " << testing::PrintToString(text.substr(0, 24)) << " with "
                    << testing::PrintToString(separators);
                EXPECT_EQ(component, expected_component) << size << " bytes";
                for (int index = 0; index < 4; ++index) {
                    const auto reading = static_cast<Detail::Reading>(index);
                    if (!Detail::CanRead(reading, size, separators)) {
                        continue;
                    }
                    EXPECT_EQ(
                        kelvane_test::OutcomeOf(
                            Detail::TryReadWithSet(reading, first, size, set, separators.size()),
                            first, size),
                        expected)
                        << readings[index] << ": " << size << " bytes with "
                        << testing::PrintToString(separators);
                }
            }
        }
    }
}

TEST(TryVersionFromStringTest, ReadsNothingPastATextThatEndsAtAGuardPage) {
    ExpectNothingReadOutside(false);
}

TEST(TryVersionFromStringTest, ReadsNothingBeforeATextThatStartsAfterAGuardPage) {
    ExpectNothingReadOutside(true);
}

#endif

} // namespace
