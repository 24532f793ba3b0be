// SPDX-License-Identifier: MIT
// Many threads parsing, formatting, shrinking and comparing at once, each checking every
// result against answers computed before the threads start.
#include <kelvane/core/util/version_text.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/parse_outcome.h"

namespace {

using Kelvane::Core::Version;
using namespace Kelvane::Core::Util;
using kelvane_test::ObserveParse;
using kelvane_test::ParseOutcome;

// One text and separator set with the single-threaded result of each call; written and shrunk
// derive from parsed.version, so a thread can repeat those two calls without its own parse.
struct Expected {
    std::string text;
    std::string separators;
    ParseOutcome parsed;
    std::string written;
    Version shrunk;
};

struct Answers {
    std::vector<Expected> cases;
    std::vector<std::vector<bool>> less; // less[i][j]: cases[i] parses below cases[j]
};

Answers ComputeAnswers() {
    const char* const texts[] = {
        "1.2.10", "10.20.300.4000", "2147483648.1",         "1..2", "007", "1.2.3.4.5", "x",
        "99.0.1", "3.14.159",       "2147483647.2147483647"};
    Answers answers;
    for (const char* text : texts) {
        // The sets steer texts to different readings: ".0" holds a digit, which the short-text
        // reading hands on, and the 27-byte set is too large to be kept inline, so its parses
        // allocate while other threads do too. The 21-byte text goes to the byte loop with "." and
        // to the word scan with the other two.
        for (const char* separators : {".", ".0", "abcdefghijklmnopqrstuvwxyz."}) {
            const ParseOutcome parsed = ObserveParse(text, separators);
            answers.cases.push_back({text, separators, parsed,
                                     VersionToString(parsed.version, 0, "-"),
                                     ShrinkVersion(parsed.version, 2)});
        }
    }
    // Runs once cases is complete, so that row i and column j match its indexes.
    for (const Expected& lhs : answers.cases) {
        answers.less.emplace_back();
        for (const Expected& rhs : answers.cases) {
            answers.less.back().push_back(lhs.parsed.version < rhs.parsed.version);
        }
    }
    return answers;
}

TEST(ConcurrencyTest, ThreadsSeeTheSameResultsAsOneThread) {
    const Answers answers = ComputeAnswers();
    const std::size_t size = answers.cases.size();
    std::atomic<int> mismatches{0};
    const unsigned thread_count = 8;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < thread_count; ++t) {
        // t is copied because the loop goes on changing it; answers is shared by reference and
        // only read, so it needs no lock.
        threads.emplace_back([&answers, &mismatches, size, t] {
            for (std::size_t round = 0; round < 2000; ++round) {
                const std::size_t i = (round + t) % size;
                // With 30 cases, round 1 of thread 0 compares cases 1 and 7; every fifth round
                // gives i == j, which checks a version against itself.
                const std::size_t j = (round * 7 + t) % size;
                const Expected& a = answers.cases[i];
                const Expected& b = answers.cases[j];
                const bool ok = ObserveParse(a.text, a.separators) == a.parsed &&
                                VersionToString(a.parsed.version, 0, "-") == a.written &&
                                ShrinkVersion(a.parsed.version, 2) == a.shrunk &&
                                (a.parsed.version < b.parsed.version) == answers.less[i][j] &&
                                (a.parsed.version == b.parsed.version) ==
                                    (!answers.less[i][j] && !answers.less[j][i]);
                if (!ok) {
                    // Relaxed order is enough, since the joins below make every increment visible
                    // to the final load.
                    mismatches.fetch_add(1, std::memory_order_relaxed);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
