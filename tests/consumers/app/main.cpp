// SPDX-License-Identifier: MIT
// A downstream program: it must compile against the installed headers alone, link, load
// the library and get the library's answers.
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

// Built in the standard the consumer asked for, not in one the library's target imposes.
#if defined(KELVANE_CONSUMER_STANDARD)
#define KELVANE_CONSUMER_CPLUSPLUS_11 201103L
#define KELVANE_CONSUMER_CPLUSPLUS_14 201402L
#define KELVANE_CONSUMER_CPLUSPLUS_17 201703L
// An argument next to ## is pasted without being expanded, so the macro below this one expands
// KELVANE_CONSUMER_STANDARD first: 17 then becomes KELVANE_CONSUMER_CPLUSPLUS_17, which is
// 201703L. A standard other than 11, 14 or 17 names no macro here and does not compile.
#define KELVANE_CONSUMER_CPLUSPLUS_(standard) KELVANE_CONSUMER_CPLUSPLUS_##standard
#define KELVANE_CONSUMER_CPLUSPLUS(standard) KELVANE_CONSUMER_CPLUSPLUS_(standard)
static_assert(__cplusplus == KELVANE_CONSUMER_CPLUSPLUS(KELVANE_CONSUMER_STANDARD),
              "the consumer is not built in the C++ standard it asked for");
#endif

int main() {
    using Kelvane::Core::Version;
    namespace Util = Kelvane::Core::Util;
    int failures = 0;
    // A failed check is counted and the run goes on, so one run reports each wrong answer before
    // the exit status tells of them.
    const auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "consumer check failed: %s\n", what);
            ++failures;
        }
    };
    const Version parsed = Util::VersionFromString("5.3.12", ".");
    check(parsed == Version(5, 3, 12), "parse");
    check(!(parsed < Version(5, 3, 0)), "order");
    check(Util::VersionToString(parsed, 0, ".") == "5.3.12", "format");
    check(Util::ShrinkVersion(parsed, 2) == Version(5, 3), "shrink");
    // Three versions go in, but the last equals parsed, so two remain. This needs equal versions
    // to have equal hashes.
    const std::unordered_set<Version> seen = {parsed, Version(5, 3), Version(5, 3, 12)};
    check(seen.size() == 2 && seen.count(Version(5, 3)) == 1, "hash");
    std::ostringstream text;
    text << parsed;
    check(text.str() == "5.3.12", "stream output");
    try {
        // One more than the largest 32-bit signed value, 2147483647. The line after it runs only
        // if nothing was thrown.
        Util::VersionFromString("2147483648", ".");
        check(false, "no exception");
    } catch (const std::out_of_range& error) {
        check(std::string(error.what()) == "stoi argument out of range", "exception message");
    }
    if (failures == 0) {
        std::puts("consumer: all checks passed");
    }
    return failures == 0 ? 0 : 1;
}
