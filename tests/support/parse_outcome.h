// SPDX-License-Identifier: MIT
// What a parse did: the version it returned, or the message of the out-of-range exception
// it threw. Lets one table or one comparison cover both kinds of result.
#ifndef KELVANE_CORE_TESTS_PARSE_OUTCOME_H
#define KELVANE_CORE_TESTS_PARSE_OUTCOME_H

#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace kelvane_test {

inline const char* const kOutOfRange = "stoi argument out of range";

struct ParseOutcome {
    Kelvane::Core::Version version;
    std::string error; // empty when a version was returned

    static ParseOutcome Thrown(const std::string& message) {
        return {Kelvane::Core::Version(), message};
    }

    friend bool operator==(const ParseOutcome& lhs, const ParseOutcome& rhs) {
        return lhs.version == rhs.version && lhs.error == rhs.error;
    }
    friend void PrintTo(const ParseOutcome& outcome, std::ostream* out) {
        if (outcome.error.empty()) {
            *out << outcome.version;
        } else {
            *out << "throws \"" << outcome.error << '"';
        }
    }
};

// Runs parse(), which returns a Version or throws std::out_of_range, and records which.
template <typename Parse> ParseOutcome Observe(Parse parse) {
    try {
        return {parse(), {}};
    } catch (const std::out_of_range& error) {
        return ParseOutcome::Thrown(error.what());
    }
}

inline ParseOutcome ObserveParse(const std::string& text, const std::string& separators) {
    return Observe([&] { return Kelvane::Core::Util::VersionFromString(text, separators); });
}

} // namespace kelvane_test

#endif
