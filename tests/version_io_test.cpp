// SPDX-License-Identifier: MIT
#include <kelvane/core/version_io.h>

#include <cstdint>
#include <iomanip>
#include <ios>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::Util::VersionToString;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

std::string Streamed(const Version& version) {
    std::ostringstream out;
    out << version;
    return out.str();
}

TEST(VersionIoTest, WritesTheAutomaticTextWithDots) {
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
    EXPECT_EQ(Streamed(Version()), "-1");
    EXPECT_EQ(Streamed(Version(1, -1, 3)), "1.-1.3");
    EXPECT_EQ(Streamed(Version(kMin, -5, 0, 2147483647)), "-2147483648.-5.0.2147483647");
}

TEST(VersionIoTest, ChainsLikeAnyOtherOutput) {
    std::ostringstream out;
    out << Version(1, 2) << " < " << Version(1, 2, 0) << '!';
    EXPECT_EQ(out.str(), "1.2 < 1.2.0!");
}

// Width, fill and adjustment apply to the text as a whole; the width is used up.
TEST(VersionIoTest, PadsTheWholeTextToTheWidth) {
    std::ostringstream out;
    out << std::setw(8) << Version(1, 2) << '|' << std::setw(8) << std::setfill('*') << std::left
        << Version(1, 2, 3) << '|' << Version(4) << '|' << std::setw(2) << Version(10, 20);
    EXPECT_EQ(out.str(), "     1.2|1.2.3***|4|10.20");
    EXPECT_EQ(out.width(), 0);
}

// Components are always decimal, without '+', whatever the stream's flags, which stay as
// they were.
TEST(VersionIoTest, IgnoresAndKeepsTheNumberFlags) {
    std::ostringstream out;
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
        EXPECT_EQ(out.rdstate() & state, state);
    }
}

TEST(VersionIoTest, GoogleTestPrintsVersionsThroughIt) {
    EXPECT_EQ(testing::PrintToString(Version(1, -1, 3)), "1.-1.3");
    EXPECT_EQ(testing::PrintToString(Version()), "-1");
}

} // namespace
