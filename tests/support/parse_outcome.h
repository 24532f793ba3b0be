// SPDX-License-Identifier: MIT
// What a parse did: the version it returned, or the message of the out-of-range exception
// it threw. Lets one table or one comparison cover both kinds of result.
#ifndef KELVANE_CORE_TESTS_PARSE_OUTCOME_H
#define KELVANE_CORE_TESTS_PARSE_OUTCOME_H

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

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

// A TryVersionFromString result as the outcome of VersionFromString it stands for: out of
// range as the exception, with the component in *component (-1 otherwise). A result of a shape
// the interface does not give (ptr elsewhere than its place, a version with a failure, a
// component without out of range) is an outcome of its own, which matches none.
inline ParseOutcome OutcomeOf(const Kelvane::Core::Util::VersionFromCharsResult& result,
                              const char* text, std::size_t size, int* component = nullptr) {
    const bool converted = result.ec == std::errc();
    const bool out_of_range = result.ec == std::errc::result_out_of_range;
    const bool shape_holds =
        result.ptr == (converted ? text + size : text) &&
        (converted || out_of_range || result.ec == std::errc::invalid_argument) &&
        (converted ? result.version.HasMajor() : result.version == Kelvane::Core::Version()) &&
        (out_of_range ? result.component >= 0 && result.component <= 3 : result.component == -1) &&
        static_cast<bool>(result) == converted;
    if (!shape_holds) {
        return ParseOutcome::Thrown("a result of no documented shape");
    }
    if (component != nullptr) {
        *component = result.component;
    }
    return out_of_range ? ParseOutcome::Thrown(kOutOfRange) : ParseOutcome{result.version, {}};
}

// TryVersionFromString of the text and set, each in a block of exactly its size, so that a
// read past either is a fault the sanitizers see.
inline ParseOutcome ObserveTry(const std::string& text, const std::string& separators,
                               int* component = nullptr) {
    const std::unique_ptr<char[]> text_copy(new char[text.size()]);
    const std::unique_ptr<char[]> set_copy(new char[separators.size()]);
    text.copy(text_copy.get(), text.size());
    separators.copy(set_copy.get(), separators.size());
    return OutcomeOf(Kelvane::Core::Util::TryVersionFromString(text_copy.get(), text.size(),
                                                               set_copy.get(), separators.size()),
                     text_copy.get(), text.size(), component);
}

} // namespace kelvane_test

#endif
