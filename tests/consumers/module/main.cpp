// SPDX-License-Identifier: MIT
// A downstream program that imports the library instead of including its headers: every name
// it uses must be exported by the module, and std::hash must be reachable through it. No header
// of the library may be included here, or it would declare the names the module must export.
#include <compare>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>

import kelvane.core;

#if defined(KELVANE_CONSUMER_FMT)
// Declared by hand because no header carries it. The signature must match the definition in
// fmt_format.cpp, which has to be linked in whenever the macro is set.
bool FormatsWithFmt(); // fmt_format.cpp
#endif

int main() {
    using Kelvane::Core::Version;
    namespace Util = Kelvane::Core::Util;
    int failures = 0;
    // Only counts and prints a failure, so one run reports every check that fails; the exit status
    // is settled at the end.
    const auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "module consumer check failed: %s\n", what);
            ++failures;
        }
    };
    const Version parsed = Util::VersionFromString("5.3.12", ".");
    check(parsed == Version(5, 3, 12) && parsed != Version(5, 3), "equality");
    // A missing component sorts before a present one: 5.3 is less than 5.3.12, while 5.3.0 loses
    // to it on 0 against 12.
    check(Version(5, 3) < parsed && Version(5, 3) <= parsed && parsed > Version(5, 3, 0) &&
              parsed >= Version(5, 3, 12),
          "order");
    check((Version(5, 3) <=> parsed) == std::strong_ordering::less &&
              (parsed <=> Version(5, 3, 12)) == std::strong_ordering::equal,
          "three-way comparison");
    check(std::three_way_comparable<Version>, "three_way_comparable");
    // By name, so that operator<=> cannot stand in for the others.
    namespace Core = Kelvane::Core;
    const Version lower(5, 3);
    check(Core::operator==(parsed, parsed) && Core::operator!=(parsed, lower) &&
              Core::operator<(lower, parsed) && Core::operator<=(lower, parsed) &&
              Core::operator>(parsed, lower) && Core::operator>=(parsed, lower),
          "operators by name");
    check(parsed.GetMinor() == 3 && !parsed.HasBuild() && parsed.IsValid(), "accessors");
    check(Util::VersionToString(parsed, 0, ".") == "5.3.12", "format");
    // As an array bound, the call must be a constant expression. The count of 0 leaves no
    // component out, and 1 is the separator's length in bytes.
    char buffer[Util::MaxVersionTextLength(0, 1)];
    const Util::VersionToCharsResult written =
        Util::VersionToChars(buffer, buffer + sizeof buffer, parsed, 0, ".");
    // The end of the text is written.ptr, so the string is built from that range and not from a
    // terminating null.
    check(written && std::string(buffer, written.ptr) == "5.3.12", "write into a buffer");
    check(Util::ShrinkVersion(parsed, 2) == Version(5, 3), "shrink");
    const std::string_view view = "5.3.12 and more";
    // The first six bytes, "5.3.12", are the whole text here; the prefix reading below takes the
    // full view and stops at the space, offset 6.
    const Util::VersionFromCharsResult strict = Util::TryVersionFromString(view.substr(0, 6), ".");
    check(strict && strict.version == parsed, "TryVersionFromString");
    // One more than the largest 32-bit signed value: this reading reports it in ec, where
    // VersionFromString throws.
    check(Util::TryVersionFromString("2147483648", ".").ec == std::errc::result_out_of_range,
          "TryVersionFromString out of range");
    const Util::VersionFromCharsResult prefix = Util::VersionFromChars(view, ".");
    check(prefix && prefix.version == parsed && prefix.ptr == view.data() + 6, "VersionFromChars");
    // Two components of at most 11 characters each, as in -2147483648, and one separator byte: 2 *
    // 11 + 1 = 23.
    static_assert(Util::MaxVersionTextLength(2, 1) == 23, "MaxVersionTextLength");
    // Asking for more components than the text has pads with zeros, so "7" becomes 7.0.0.
    check(Util::ShrinkVersionFromString("7", 3, ".") == Version(7, 0, 0), "shrink text");
    check(Version(5, 3).IsPrefixOf(parsed) && !parsed.IsPrefixOf(Version(5, 3)), "IsPrefixOf");
    check(Version::CommonPrefix(parsed, Version(5, 3, 13)) == Version(5, 3), "CommonPrefix");
    check(Version(5, 3, 0, 0).Normalized() == Version(5, 3), "Normalized");
    const Util::RequirementFromCharsResult wanted = Util::RequirementFromChars(">=5.3 <6 || ^7.1");
    // A reference into wanted, which must therefore outlive every use of requirement below.
    const Kelvane::Core::VersionRequirement& requirement = wanted.requirement;
    check(wanted && Util::Satisfies(parsed, requirement) &&
              !Util::Satisfies(Version(6), requirement),
          "RequirementFromChars and Satisfies");
    check(Util::RequirementToString(requirement) == ">=5.3 <6 || >=7.1 <8", "RequirementToString");
    const char wildcard[] = "5.3.x";
    // The array form takes an explicit size, and the - 1 leaves out the terminating null.
    check(Util::RequirementFromChars(wildcard, sizeof wildcard - 1).requirement ==
                  Util::RequirementFromChars("~5.3").requirement &&
              requirement != Util::RequirementFromChars("5").requirement,
          "requirements compared");
    const std::string_view tagged = "5.3-beta";
    const Util::RequirementFromCharsResult refused = Util::RequirementFromChars(tagged);
    // On refusal ptr marks the offending byte: offset 3 is the '-' after "5.3".
    check(!refused && refused.ec == std::errc::invalid_argument && refused.ptr == tagged.data() + 3,
          "requirement refused");
    // A default requirement is satisfied by no version and so intersects nothing.
    const Kelvane::Core::VersionRequirement none;
    check(!Util::Satisfies(parsed, none) && !Util::Intersects(none, requirement) &&
              Util::Intersects(requirement, Util::RequirementFromChars("5.9 - 7").requirement),
          "Intersects");
    // 4.9 is below both ranges and 6.1 falls in the gap between <6 and >=7.1, so the matches are
    // indexes 1, 2 and 4. When nothing matches, the result is end.
    const Version offered[] = {Version(4, 9), parsed, Version(5, 8), Version(6, 1), Version(7, 2)};
    const Version* const end = offered + 5;
    check(Util::MaxSatisfying(offered, end, requirement) == offered + 4 &&
              Util::MinSatisfying(offered, end, requirement) == offered + 1 &&
              Util::MaxSatisfying(offered, end, none) == end,
          "MaxSatisfying and MinSatisfying");
    check(Util::MinVersion(requirement) == Version(5, 3) && Util::MinVersion(none) == Version(),
          "MinVersion");
    // Three initialisers but two distinct values: the parsed 5.3.12 and the constructed one must
    // hash and compare alike.
    const std::unordered_set<Version> seen = {parsed, Version(5, 3), Version(5, 3, 12)};
    check(seen.size() == 2 && seen.count(Version(5, 3)) == 1, "hash");
    std::ostringstream text;
    text << parsed;
    check(text.str() == "5.3.12", "stream output");
#if defined(KELVANE_CONSUMER_FMT)
    check(FormatsWithFmt(), "fmt::format");
#endif
    // Extraction stops at the comma and leaves it in the stream for the next read.
    std::istringstream input("1.2,3");
    Version read;
    input >> read;
    check(read == Version(1, 2) && input.peek() == ',', "stream input");
    try {
        Util::VersionFromString("2147483648", ".");
        // Reached only if the call above returns, which counts as a failure.
        check(false, "no exception");
    } catch (const std::out_of_range& error) {
        check(std::string(error.what()) == "stoi argument out of range", "exception message");
    }
    if (failures == 0) {
        std::puts("module consumer: all checks passed");
    }
    return failures == 0 ? 0 : 1;
}
