// SPDX-License-Identifier: MIT
#include <kelvane/core/version_io.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

// Defined by the build where <format> works for user types: the formatter must be there.
#if defined(KELVANE_TEST_STD_FORMAT)
#include <format>

#include "support/version_format_cases.h"
#endif

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::VersionToString;

// Pins down how a Version is written to and read from a stream: the exact text, the exact iostate
// and, for input, the characters left unread. Output is compared with VersionToString and with
// literal texts. Input tests mostly start from a Version that is not all-absent, extract into it,
// check value and state, and then clear the state to look at what remains. Two small stream
// buffers reach paths a string stream cannot: one throws on refill, the other yields a single byte
// per refill. Where the build enables it, std::format is held to the same texts.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// goodbit is zero, so combining it with another state adds nothing; the generated-run test relies
// on this when it builds its expected state with |.
constexpr std::ios_base::iostate kGood = std::ios_base::goodbit;
constexpr std::ios_base::iostate kFail = std::ios_base::failbit;
constexpr std::ios_base::iostate kEof = std::ios_base::eofbit;

// Uses a new stream on every call, so no width, fill or flag left by an earlier output can reach
// the text.
std::string Streamed(const Version& version) {
    std::ostringstream out;
    out << version;
    return out.str();
}

TEST(VersionIoTest, WritesTheAutomaticTextWithDots) {
    // Absent components at the end are dropped, but one before a present component is written as
    // -1, and the first is written even when absent.
    const Version versions[] = {Version(),
                                Version(1),
                                Version(1, 2, 10),
                                Version(1, -1, 3),
                                Version(1, 2, -1, -1),
                                Version(1, 2, 0, -1),
                                Version(kMin, -5, 0, 2147483647)};
    for (const Version& version : versions) {
        EXPECT_EQ(Streamed(version), VersionToString(version, 0, "."));
    }
    // Literal texts as well, because the loop alone would still pass if the stream operator and
    // VersionToString changed in the same wrong way.
    EXPECT_EQ(Streamed(Version()), "-1");
    EXPECT_EQ(Streamed(Version(1, -1, 3)), "1.-1.3");
    EXPECT_EQ(Streamed(Version(kMin, -5, 0, 2147483647)), "-2147483648.-5.0.2147483647");
}

TEST(VersionIoTest, ChainsLikeAnyOtherOutput) {
    std::ostringstream out;
    // A present zero is written and an absent component is not, so the two versions give different
    // texts.
    out << Version(1, 2) << " < " << Version(1, 2, 0) << '!';
    EXPECT_EQ(out.str(), "1.2 < 1.2.0!");
}

// Width, fill and adjustment apply to the text as a whole; the width is used up.
TEST(VersionIoTest, PadsTheWholeTextToTheWidth) {
    std::ostringstream out;
    // "1.2" has 3 characters, so a width of 8 puts 5 blanks before it; "1.2.3" has 5 and gets 3
    // stars after it. Version(4) follows without a setw and stays bare, and "10.20" is longer than
    // its width of 2 but is not cut.
    out << std::setw(8) << Version(1, 2) << '|' << std::setw(8) << std::setfill('*') << std::left
        << Version(1, 2, 3) << '|' << Version(4) << '|' << std::setw(2) << Version(10, 20);
    EXPECT_EQ(out.str(), "     1.2|1.2.3***|4|10.20");
    // The last thing written is a Version, so this zero comes from its own output and not from a
    // later insertion.
    EXPECT_EQ(out.width(), 0);
}

// Components are always decimal, without '+', whatever the stream's flags, which stay as
// they were.
TEST(VersionIoTest, IgnoresAndKeepsTheNumberFlags) {
    std::ostringstream out;
    // Under these flags a plain int 10 would come out as 0XA, so a component passed straight to
    // the stream would show at once.
    out << std::hex << std::showpos << std::uppercase << std::showbase;
    const std::ios_base::fmtflags flags = out.flags();
    out << Version(10, 255, -1, 16);
    EXPECT_EQ(out.str(), "10.255.-1.16");
    EXPECT_EQ(out.flags(), flags);
}

TEST(VersionIoTest, WritesNothingToAFailedStream) {
    for (const std::ios_base::iostate state : {std::ios_base::failbit, std::ios_base::badbit}) {
        std::ostringstream out;
        out.setstate(state);
        out << Version(1, 2, 3);
        EXPECT_EQ(out.str(), "");
        // Masked, because an output sentry may add failbit of its own; the test only requires that
        // the original bit survives.
        EXPECT_EQ(out.rdstate() & state, state);
    }
}

// GoogleTest falls back to dumping raw bytes for a type it cannot stream, which would make the
// failure messages of these tests unreadable.
TEST(VersionIoTest, GoogleTestPrintsVersionsThroughIt) {
    EXPECT_EQ(testing::PrintToString(Version(1, -1, 3)), "1.-1.3");
    EXPECT_EQ(testing::PrintToString(Version()), "-1");
}

struct ReadCase {
    const char* text;
    Version read;
    const char* rest; // what the stream still holds
    // Compared for equality, so a missing or an extra eofbit fails the row too.
    std::ios_base::iostate state;
};

// What one extraction reads, leaves and reports; failures always store the all-absent version.
TEST(VersionIoTest, ReadsTheLongestRunOfDigitsAndDots) {
    const ReadCase cases[] = {
        {"  1.2.3 rest", Version(1, 2, 3), " rest", kGood},
        {"1.2,3", Version(1, 2), ",3", kGood},
        {"1.2.3.4.5", Version(1, 2, 3, 4), "", kEof},
        {" \t\n7", Version(7), "", kEof},
        {"01.002\n3", Version(1, 2), "\n3", kGood},
        {"2147483647.0", Version(kMax, 0), "", kEof},
        {"1.2.3.4.99999999999", Version(1, 2, 3, 4), "", kEof},
        {"", Version(), "", kFail | kEof},
        {"   ", Version(), "", kFail | kEof},
        {"v1", Version(), "v1", kFail},
        {"-1", Version(), "-1", kFail},
        {"+1", Version(), "+1", kFail},
        {"1..2 x", Version(), " x", kFail},
        {"1. x", Version(), " x", kFail},
        {".5", Version(), "", kFail | kEof},
        {"2147483648 x", Version(), " x", kFail},
        {"1.2147483648", Version(), "", kFail | kEof},
        // One digit past the limit, and a value that wraps at 2^64 to 1.
        {"21474836470 x", Version(), " x", kFail},
        {"1.21474836479", Version(), "", kFail | kEof},
        {"18446744073709551617", Version(), "", kFail | kEof},
        {"2147483648.1.", Version(), "", kFail | kEof},
    };
    for (const ReadCase& c : cases) {
        std::istringstream in(c.text);
        Version version(9, 9, 9, 9);
        in >> version;
        EXPECT_EQ(version, c.read) << '"' << c.text << '"';
        EXPECT_EQ(in.rdstate(), c.state) << '"' << c.text << '"';
        in.clear();
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.rest)
            << '"' << c.text << '"';
    }
}

TEST(VersionIoTest, SkipsWhitespaceOnlyWithSkipws) {
    std::istringstream in(" 1.2");
    Version version;
    in >> std::noskipws >> version;
    // The run is empty because the leading blank stops it at once. That blank is still in the
    // stream, so there is no eofbit, and the second read below can skip it and find 1.2.
    EXPECT_EQ(version, Version());
    EXPECT_EQ(in.rdstate(), kFail);
    in.clear();
    in >> std::skipws >> version;
    EXPECT_EQ(version, Version(1, 2));
}

TEST(VersionIoTest, ChainsLikeAnyOtherInput) {
    std::istringstream in("1.2 1.10\n3");
    Version first;
    Version second;
    int number = 0;
    in >> first >> second >> number;
    EXPECT_EQ(first, Version(1, 2));
    EXPECT_EQ(second, Version(1, 10));
    EXPECT_EQ(number, 3);
    // The int reaches the end of the text; the versions before it stopped at the blank and at the
    // newline, which the next extraction skipped.
    EXPECT_TRUE(in.eof());
}

TEST(VersionIoTest, ReadsNothingFromAFailedStream) {
    std::istringstream in("1.2");
    in.setstate(std::ios_base::failbit);
    Version version(1);
    in >> version;
    // The value is overwritten although no character was taken; the read after clear() shows that
    // "1.2" was still there.
    EXPECT_EQ(version, Version());
    in.clear();
    in >> version;
    EXPECT_EQ(version, Version(1, 2));
}

// The failure of the run, and of the sentry, which reaches the end while it skips whitespace:
// the state is the one of the quiet reading, with no badbit from the exception on its way out.
// Asked for eofbit, the exception leaves the version that was read.
TEST(VersionIoTest, ThrowsOnFailureOnlyWhenAskedTo) {
    const struct {
        const char* text;
        std::ios_base::iostate exceptions;
        Version read;
        std::ios_base::iostate state;
    } cases[] = {{"1..2 x", kFail, Version(), kFail},
                 {"   ", kFail, Version(), kFail | kEof},
                 {"", kFail, Version(), kFail | kEof},
                 {"1.2", kEof, Version(1, 2), kEof}};
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        in.exceptions(c.exceptions);
        Version version(1);
        EXPECT_THROW(in >> version, std::ios_base::failure) << '"' << c.text << '"';
        EXPECT_EQ(version, c.read) << '"' << c.text << '"';
        EXPECT_EQ(in.rdstate(), c.state) << '"' << c.text << '"';
    }
}

// A million leading zeros, one byte beyond any buffer a reader could have chosen.
TEST(VersionIoTest, ReadsARunOfAnyLength) {
    // A reader that judged the range by the number of digits instead of the value would reject
    // this 7.
    std::istringstream in(std::string(1000000, '0') + "7.0 rest");
    Version version;
    in >> version;
    EXPECT_EQ(version, Version(7, 0));
    EXPECT_EQ(in.rdstate(), kGood);
}

// Every version that output writes without a hole and with components a reader accepts.
TEST(VersionIoTest, ReadsBackWhatItWrote) {
    const std::int32_t values[] = {0, 1, 9, 10, 65536, kMax};
    for (int count = 1; count <= 4; ++count) {
        for (const std::int32_t value : values) {
            for (const std::int32_t last : values) {
                std::int32_t components[4] = {-1, -1, -1, -1};
                for (int index = 0; index < count; ++index) {
                    // The last present component takes last and those before it take value; the
                    // rest stay absent. With count 3, value 9 and last 0 this gives 9.9.0.
                    components[index] = index + 1 == count ? last : value;
                }
                const Version written(components[0], components[1], components[2], components[3]);
                std::stringstream io;
                // Written twice with a blank between, so the first read must stop at the blank and
                // the second at the end of the text, which leaves eofbit alone.
                io << written << ' ' << written;
                Version first;
                Version second;
                io >> first >> second;
                EXPECT_EQ(first, written);
                EXPECT_EQ(second, written);
                EXPECT_EQ(io.rdstate(), kEof);
            }
        }
    }
}

// Stands for a stream buffer that cannot deliver, and for the run's memory running out: a
// failure inside the extraction sets badbit, and escapes only when badbit is in exceptions().
// A type of its own, as std::ios_base::failure is also a std::runtime_error: only the
// buffer's own exception may escape, not one that setting badbit throws instead.
class DeviceLost : public std::runtime_error {
public:
    DeviceLost() : std::runtime_error("device lost") {}
};

class FailingBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw DeviceLost(); }
};

// Without skipws the sentry reads nothing, so the failure comes from the run itself: badbit
// alone. With skipws it comes while the sentry skips whitespace: badbit and failbit, as the
// sentry read nothing, unless the exception escapes.
TEST(VersionIoTest, ReportsAFailureInsideTheExtractionAsBadbit) {
    const std::ios_base::iostate bad = std::ios_base::badbit;
    const struct {
        bool skipws;
        std::ios_base::iostate quiet_state;
    } cases[] = {{false, bad}, {true, bad | kFail}};
    for (const auto& c : cases) {
        FailingBuffer buffer;
        std::istream quiet(&buffer);
        quiet.setf(c.skipws ? std::ios_base::skipws : std::ios_base::fmtflags{},
                   std::ios_base::skipws);
        Version version(1);
        EXPECT_NO_THROW(quiet >> version);
        EXPECT_EQ(quiet.rdstate(), c.quiet_state) << "skipws " << c.skipws;
        EXPECT_EQ(version, Version());

        std::istream loud(&buffer);
        loud.flags(quiet.flags());
        loud.exceptions(std::ios_base::badbit);
        version = Version(1);
        EXPECT_THROW(loud >> version, DeviceLost) << "skipws " << c.skipws;
        EXPECT_EQ(loud.rdstate(), bad) << "skipws " << c.skipws;
        EXPECT_EQ(version, Version());
    }
}

// The run in pieces: a stream buffer that holds a few bytes of the text at a time, so that runs
// end at the end of what it holds, or go on into the next piece, anywhere in a component. A
// size of 0 is a buffer that holds none: every byte comes from underflow() and uflow().
class PiecewiseBuffer : public std::streambuf {
public:
    PiecewiseBuffer(std::string text, std::size_t size) : text_(std::move(text)), size_(size) {}

protected:
    int_type underflow() override {
        if (next_ == text_.size()) {
            return traits_type::eof();
        }
        if (size_ != 0) {
            const std::size_t end = std::min(next_ + size_, text_.size());
            setg(&text_[next_], &text_[next_], &text_[0] + end);
            next_ = end;
            return traits_type::to_int_type(*gptr());
        }
        return traits_type::to_int_type(text_[next_]);
    }

    int_type uflow() override {
        if (size_ != 0) {
            return std::streambuf::uflow();
        }
        return next_ == text_.size() ? traits_type::eof()
                                     : traits_type::to_int_type(text_[next_++]);
    }

private:
    std::string text_;
    std::size_t size_;
    std::size_t next_ = 0;
};

// The run is read as VersionFromString reads it, with a component out of range read as no
// version: generated runs near the limit, with empty components, long runs of zeros and
// components after the fourth, each followed by nothing, a comma or a letter.
TEST(VersionIoTest, ReadsEveryRunAsVersionFromStringDoes) {
    const char* const pieces[] = {"",
                                  "0",
                                  "1",
                                  "07",
                                  "2147483647",
                                  "2147483648",
                                  "4294967297",
                                  "99999999999999999999",
                                  "0000000000000000000000000000000000002147483647"};
    const std::size_t piece_sizes[] = {0, 1, 3};
    std::mt19937 random(25);
    std::uniform_int_distribution<std::size_t> pick_piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> pick_count(0, 7);
    for (int round = 0; round < 20000; ++round) {
        std::string run;
        const int count = pick_count(random);
        for (int index = 0; index < count; ++index) {
            run += index == 0 ? "" : ".";
            run += pieces[pick_piece(random)];
        }
        Version expected;
        try {
            expected = Kelvane::Core::Util::VersionFromString(run, ".");
        } catch (const std::out_of_range&) {
        }
        for (const char* rest : {"", ",1", "x"}) {
            const std::ios_base::iostate state =
                (expected == Version() ? kFail : kGood) | (*rest == '\0' ? kEof : kGood);
            std::istringstream in(run + rest);
            Version version(9);
            in >> version;
            EXPECT_EQ(version, expected) << '"' << run << rest << '"';
            EXPECT_EQ(in.rdstate(), state) << '"' << run << rest << '"';
            in.clear();
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), rest);

            for (const std::size_t size : piece_sizes) {
                PiecewiseBuffer pieces_of(run + rest, size);
                std::istream piecewise(&pieces_of);
                piecewise >> version;
                EXPECT_EQ(version, expected) << size << "-byte pieces: \"" << run << rest << '"';
                EXPECT_EQ(piecewise.rdstate(), state)
                    << size << "-byte pieces: \"" << run << rest << '"';
                piecewise.clear();
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(piecewise), {}), rest)
                    << size << "-byte pieces: \"" << run << rest << '"';
            }
        }
    }
}

#if defined(KELVANE_TEST_STD_FORMAT)
TEST(VersionIoTest, StdFormatPadsTheTextAsAString) {
    for (const kelvane_test::FormatCase& c : kelvane_test::kFormatCases) {
        const int width = kelvane_test::kWidthArgument;
        EXPECT_EQ(std::vformat(c.format, std::make_format_args(c.version, width)), c.text)
            << c.format;
    }
    EXPECT_EQ(std::format("{:*^12}|{:>{}}", Version(1, 2, 3), Version(4), 3), "***1.2.3****|  4");
    EXPECT_EQ(std::format("{}>=2.0", Version(1, 2)), "1.2>=2.0");
    EXPECT_EQ(std::format("{}<x", Version(1, 2)), "1.2<x");
}

// A fill of several bytes is padded as for a string, where the library takes one for a string.
TEST(VersionIoTest, StdFormatTakesTheFillsOfAString) {
    for (const kelvane_test::FormatCase& c : kelvane_test::kUtf8FillCases) {
        const int width = kelvane_test::kWidthArgument;
        // Formatted first as a probe: if the library refuses the fill for this string, the version
        // must be refused too and no text is compared.
        const std::string_view text = "1.2";
        try {
            (void)std::vformat(c.format, std::make_format_args(text, width));
        } catch (const std::format_error&) {
            EXPECT_THROW((void)std::vformat(c.format, std::make_format_args(c.version, width)),
                         std::format_error)
                << c.format;
            continue;
        }
        EXPECT_EQ(std::vformat(c.format, std::make_format_args(c.version, width)), c.text)
            << c.format;
    }
}

TEST(VersionIoTest, StdFormatRejectsEveryOtherOption) {
    const Version version(1, 2);
    const int width = kelvane_test::kWidthArgument;
    // Formatted with vformat because std::format checks its format at compile time, where a
    // rejected one would stop the build. The width is passed along so that a format which takes it
    // is not refused merely for a missing argument.
    for (const char* format : kelvane_test::kRejectedFormats) {
        EXPECT_THROW((void)std::vformat(format, std::make_format_args(version, width)),
                     std::format_error)
            << format;
    }
}
#endif

} // namespace
