// SPDX-License-Identifier: MIT
// Formatting against the plain model, std::to_string joined by the separator: every value that the
// register writer takes, every boundary of a digit count and of a highest set bit, and the values
// beyond, in every position and with separators of zero, one and several bytes. Each text goes
// through VersionToString and through each writer behind it directly (the general writer, and
// the register writer, which must take exactly the texts it is for), and through VersionToChars
// into buffers of every size around it.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if defined(__has_include)
#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#define KELVANE_TEST_GUARD_PAGE 1
#endif
#endif

#include "common/fields.h"
#include "format/component_count.h"
#include "format/general_writer.h"
#include "format/register_writer.h"
#include "support/literal_formatter.h"

namespace {

namespace Detail = Kelvane::Core::Util::Detail;
using Kelvane::Core::Version;
using Kelvane::Core::Util::MaxVersionTextLength;
using Kelvane::Core::Util::VersionToChars;
using Kelvane::Core::Util::VersionToCharsResult;
using Kelvane::Core::Util::VersionToString;

// Each writer's text, or none when it does not take the version with this separator.
struct Writer {
    const char* name;
    std::optional<std::string> (*write)(const Version& version, std::int32_t count,
                                        const std::string& separator);
};

const Writer kWriters[] = {
    {"VersionToString",
     [](const Version& version, std::int32_t count, const std::string& separator) {
         return std::optional<std::string>(VersionToString(version, count, separator));
     }},
    {"general writer",
     [](const Version& version, std::int32_t count, const std::string& separator) {
         const Detail::Fields fields = Detail::FieldsOf(version);
         return std::optional<std::string>(Detail::WriteGeneral(
             fields, Detail::ComponentCount(fields, count), separator.data(), separator.size()));
     }},
    {"register writer",
     [](const Version& version, std::int32_t count,
        const std::string& separator) -> std::optional<std::string> {
         if (separator.size() != 1) {
             return std::nullopt;
         }
         const Detail::Fields fields = Detail::FieldsOf(version);
         const Detail::RegisterTextIfFits assembled = Detail::AssembleInRegisters(
             fields, Detail::ComponentCount(fields, count), separator[0]);
         if (!assembled) {
             return std::nullopt;
         }
         return Detail::RegisterTextString(assembled.text);
     }},
};

// Whether the register writer is for this text: a one-byte separator, every written component
// from -1 to 9999 and a text that fits the string's own buffer.
bool ForRegisterWriter(const Version& version, std::int32_t count, const std::string& separator,
                       const std::string& text) {
    const Detail::Fields fields = Detail::FieldsOf(version);
    const int components = Detail::ComponentCount(fields, count);
    for (int index = 0; index < components; ++index) {
        if (fields.values[index] < -1 || fields.values[index] > 9999) {
            return false;
        }
    }
    return separator.size() == 1 && text.size() <= 15 && std::string().capacity() >= 15;
}

// A byte that no text holds, around and after the text, so that any other byte written there
// shows; and room for it on both sides.
constexpr char kCanary = '\xA5';
constexpr std::size_t kMargin = 16;

#if defined(KELVANE_TEST_GUARD_PAGE)
// The end of a readable and writable page that a page without access follows: a store past
// it faults.
char* GuardedEnd() {
    static char* const end = [] {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* const pages =
            mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) {
            return static_cast<char*>(nullptr);
        }
        char* const guard = static_cast<char*>(pages) + page;
        return mprotect(guard, page, PROT_NONE) == 0 ? guard : nullptr;
    }();
    return end;
}
#endif

std::string Describe(const Version& version, std::int32_t count, const std::string& separator,
                     std::size_t size) {
    return kelvane_test::LiteralVersionToString(version, 4, ".") + " count " +
           std::to_string(count) + " separator '" + separator + "' buffer " + std::to_string(size);
}

// VersionToChars into buffers of every size from none to one past the text, and of seven to
// nine past it, around the eight bytes after the text that the piece writer stores into and puts
// back (it takes buffers from eight past on): the text when it fits, else value_too_large with
// ptr at the end and nothing written; never a byte outside the text changed, which the canary
// before and after it shows, and a buffer that ends before a page without access proves for the
// bytes past the end.
void ExpectToCharsWritesExactlyTheText(const Version& version, std::int32_t count,
                                       const std::string& separator, const std::string& expected) {
    const std::size_t length = expected.size();
    constexpr std::size_t kPast = 9;
    std::vector<char> frame(kMargin + length + kPast + kMargin);
    for (std::size_t size = 0; size <= length + kPast;
         size = size == length + 1 ? size + 6 : size + 1) {
        std::fill(frame.begin(), frame.end(), kCanary);
        char* const first = frame.data() + kMargin;
        const VersionToCharsResult result =
            VersionToChars(first, first + size, version, count, separator.data(), separator.size());
        const bool fits = size >= length;
        const std::size_t written = fits ? length : 0;
        const bool right =
            fits ? result.ec == std::errc() && result.ptr == first + length &&
                       std::memcmp(first, expected.data(), length) == 0
                 : result.ec == std::errc::value_too_large && result.ptr == first + size;
        const bool untouched =
            std::all_of(frame.begin(), frame.begin() + kMargin,
                        [](char byte) { return byte == kCanary; }) &&
            std::all_of(frame.begin() + static_cast<std::ptrdiff_t>(kMargin + written), frame.end(),
                        [](char byte) { return byte == kCanary; });
        if (!right || !untouched) {
            ADD_FAILURE() << "VersionToChars: " << Describe(version, count, separator, size)
                          << (right ? " wrote outside the text" : " gave the wrong result")
                          << ", expected '" << expected << "'";
            return;
        }
#if defined(KELVANE_TEST_GUARD_PAGE)
        char* const end = GuardedEnd();
        ASSERT_NE(end, nullptr);
        const VersionToCharsResult guarded =
            VersionToChars(end - size, end, version, count, separator.data(), separator.size());
        if (guarded.ptr != (fits ? end - size + length : end) ||
            (fits && std::memcmp(end - size, expected.data(), length) != 0)) {
            ADD_FAILURE() << "VersionToChars before a guard page: "
                          << Describe(version, count, separator, size);
            return;
        }
#endif
    }
}

// The model's text, after every writer that takes the version has written the same.
std::string ExpectEveryWriterAgrees(const Version& version, std::int32_t count,
                                    const std::string& separator) {
    const std::string expected = kelvane_test::LiteralVersionToString(version, count, separator);
    for (const Writer& writer : kWriters) {
        const std::optional<std::string> text = writer.write(version, count, separator);
        if (text) {
            EXPECT_EQ(*text, expected) << writer.name << ": " << version << " count " << count
                                       << " separator '" << separator << "'";
        }
    }
    EXPECT_EQ(kWriters[2].write(version, count, separator).has_value(),
              ForRegisterWriter(version, count, separator, expected))
        << version << " count " << count << " separator '" << separator << "'";
    ExpectToCharsWritesExactlyTheText(version, count, separator, expected);
    return expected;
}

std::vector<std::int32_t> Values() {
    std::vector<std::int32_t> values;
    for (std::int32_t value = -1; value <= 10001; ++value) {
        values.push_back(value);
    }
    for (const std::int32_t value : {-2147483647 - 1, -10000, -9999, -10, -2, 99999, 100000,
                                     999999999, 1000000000, 2147483647}) {
        values.push_back(value);
    }
    // Where the digit count or the highest set bit changes, on both signs.
    for (std::int64_t bound = 10; bound <= 1000000000; bound *= 10) {
        for (const std::int64_t value : {bound - 1, bound}) {
            values.push_back(static_cast<std::int32_t>(value));
            values.push_back(static_cast<std::int32_t>(-value));
        }
    }
    for (int bit = 1; bit < 31; ++bit) {
        const std::int32_t power = std::int32_t{1} << bit;
        for (const std::int32_t value : {power - 1, power, -power, -power + 1}) {
            values.push_back(value);
        }
    }
    return values;
}

TEST(FormatDifferentialTest, EveryComponentValueInEveryPositionAgreesWithToString) {
    for (const std::string separator : {".", "", " :: "}) {
        for (const std::int32_t value : Values()) {
            for (int position = 0; position < 4; ++position) {
                std::int32_t fields[4] = {7, 80, 900, 1000};
                fields[position] = value;
                const Version version(fields[0], fields[1], fields[2], fields[3]);
                ExpectEveryWriterAgrees(version, 4, separator);
            }
        }
    }
}

// Separators of every length from none to past a word, each byte different, so that a copy that
// starts, ends or overlaps in the wrong place shows; short texts and ones past the string's own
// buffer.
TEST(FormatDifferentialTest, SeparatorsOfEveryLengthAgreeWithToString) {
    const std::string bytes = "<[{(|!)}]>-";
    const Version versions[] = {Version(1, 2, 10), Version(10, 20, 300, 4000),
                                Version(0, -2147483647 - 1, 9999, 2147483647)};
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::string separator = bytes.substr(0, length);
        for (const Version& version : versions) {
            for (std::int32_t count = 0; count <= 4; ++count) {
                ExpectEveryWriterAgrees(version, count, separator);
            }
        }
    }
}

// Texts from a few bytes to past the string's own buffer, where the writer changes how it
// makes the string: every count, separators of zero to three bytes, components of one to
// ten digits and negative ones.
TEST(FormatDifferentialTest, EveryCountAndLengthAroundTheStringBufferAgreesWithToString) {
    const std::int32_t magnitudes[] = {0, 7, 42, 999, 1000, 9999, 10000, 123456, 2147483647};
    for (const std::string separator : {"", ".", "::", " - "}) {
        for (const std::int32_t first : magnitudes) {
            for (const std::int32_t second : magnitudes) {
                for (const std::int32_t sign : {1, -1}) {
                    const Version version(first, sign * second, second, first);
                    for (std::int32_t count = -1; count <= 5; ++count) {
                        ExpectEveryWriterAgrees(version, count, separator);
                    }
                }
            }
        }
    }
}

// Components from -1 to 9999 joined by a one-byte separator are the register writer's: every
// combination of the values at the edges of that case and beyond them, every count and separators
// of zero to three bytes. The texts with '.' reach 15 and 16 bytes, where libstdc++'s string
// outgrows its own buffer, and 22 and 23, where libc++'s does.
TEST(FormatDifferentialTest, EveryCombinationAtTheEdgesOfTheRegisterWriterAgreesWithToString) {
    const std::int32_t values[] = {-2147483647 - 1, -2, -1, 0, 9, 99, 100, 9999, 10000, 2147483647};
    std::set<std::size_t> lengths_with_dot;
    for (const std::string separator : {"", ".", "::", " - "}) {
        for (const std::int32_t major : values) {
            for (const std::int32_t minor : values) {
                for (const std::int32_t patch : values) {
                    for (const std::int32_t build : values) {
                        const Version version(major, minor, patch, build);
                        for (std::int32_t count = -1; count <= 5; ++count) {
                            const std::string text =
                                ExpectEveryWriterAgrees(version, count, separator);
                            if (separator == ".") {
                                lengths_with_dot.insert(text.size());
                            }
                        }
                    }
                }
            }
        }
    }
    for (const std::size_t length : {15U, 16U, 22U, 23U}) {
        EXPECT_EQ(lengths_with_dot.count(length), 1U) << length;
    }
}

} // namespace

namespace {

// The longest texts, four components of -2147483648, are exactly as long as
// MaxVersionTextLength says for every count and separator length, so it bounds every text and
// no smaller bound would.
TEST(FormatDifferentialTest, MaxVersionTextLengthIsTheLengthOfTheLongestText) {
    static_assert(MaxVersionTextLength(0, 1) == 47, "usable as an array bound");
    const std::int32_t min = -2147483647 - 1;
    const Version longest(min, min, min, min);
    for (std::size_t separator_size = 0; separator_size <= 12; ++separator_size) {
        const std::string separator(separator_size, ':');
        for (std::int32_t count = -2; count <= 6; ++count) {
            EXPECT_EQ(MaxVersionTextLength(count, separator_size),
                      VersionToString(longest, count, separator).size())
                << "count " << count << " separator " << separator_size;
        }
    }
}

} // namespace
