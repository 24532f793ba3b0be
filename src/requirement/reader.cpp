// SPDX-License-Identifier: MIT
// The grammar, read left to right with one byte of look-ahead:
//   requirement := blanks alternative (blanks "||" blanks alternative)* blanks
//   alternative := "" | hyphen | comparator (blanks comparator)*
//   hyphen      := plain blanks "-" blanks plain
//   comparator  := (operator blanks?)? "v"? partial
//   plain       := ("=" blanks?)? "v"? partial
//   operator    := "<" | "<=" | ">" | ">=" | "=" | "~" | "~>" | "^"
//   partial     := part ("." part){0,3}
//   part        := "0" | [1-9][0-9]* | "x" | "X" | "*"
// A number after a wildcard ("1.x.3") is read but stands for nothing, and only where node-semver
// takes it: under '~' and '^' and at the ends of a hyphen range. Blanks are spaces and tabs. A
// reading fails at the first byte that no requirement could continue with, so the grammar never
// needs to back up.
#include "reader.h"

#include "../common/digits.h"
#include "forms.h"
#include "interval_set.h"

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {
namespace {

using Access = Kelvane::Core::Detail::RequirementAccess;

struct Comparator {
    Operator op;
    Partial partial;
    // The first number after a wildcard, or null.
    const char* number_after_wildcard;
};

// Whether a number after a wildcard may stand in the comparator: node-semver's tilde and caret
// forms take one, and so does a hyphen range, which the caller checks.
inline bool TakesNumbersAfterWildcards(Operator op) noexcept {
    return op == Operator::kTilde || op == Operator::kCaret;
}

inline bool IsBlank(char byte) noexcept { return byte == ' ' || byte == '\t'; }

inline bool IsWildcard(char byte) noexcept { return byte == 'x' || byte == 'X' || byte == '*'; }

class Reader {
public:
    Reader(const char* text, std::size_t size, VersionRequirement& requirement) noexcept
        : pos_(text), end_(text + size), requirement_(requirement) {}

    ReadOutcome Run() noexcept {
        for (;;) {
            SkipBlanks();
            Range range = kEverything; // an empty alternative takes every version
            if (!AtAlternativeEnd() && !ReadAlternative(&range)) {
                return failure_;
            }
            Add(range);
            if (pos_ == end_) {
                return {end_, out_of_memory_ ? std::errc::not_enough_memory : std::errc()};
            }
            if (++pos_ == end_ || *pos_ != '|') { // past the first '|'
                return Fail(std::errc::invalid_argument);
            }
            ++pos_;
        }
    }

private:
    bool AtAlternativeEnd() const noexcept { return pos_ == end_ || *pos_ == '|'; }

    // The number of blanks passed over.
    std::ptrdiff_t SkipBlanks() noexcept {
        const char* const start = pos_;
        while (pos_ != end_ && IsBlank(*pos_)) {
            ++pos_;
        }
        return pos_ - start;
    }

    ReadOutcome Fail(std::errc ec) noexcept {
        failure_ = {pos_, ec};
        return failure_;
    }

    bool FailHere(std::errc ec = std::errc::invalid_argument) noexcept {
        Fail(ec);
        return false;
    }

    void Add(const Range& range) noexcept {
        if (!IsEmpty(range) && !out_of_memory_ && !Access::Add(requirement_, range)) {
            out_of_memory_ = true;
        }
    }

    bool ReadAlternative(Range* range) noexcept {
        Comparator comparator{};
        if (!ReadComparator(&comparator, false)) {
            return false;
        }
        if (comparator.op == Operator::kEqual && SkipBlanks() > 0 && pos_ != end_ && *pos_ == '-') {
            return ReadHyphenEnd(comparator.partial, range);
        }
        if (!RefuseNumberAfterWildcard(comparator)) {
            return false;
        }
        *range = RangeOf(comparator.op, comparator.partial);
        for (;;) {
            SkipBlanks();
            if (AtAlternativeEnd()) {
                return true;
            }
            if (!ReadComparator(&comparator, false) || !RefuseNumberAfterWildcard(comparator)) {
                return false;
            }
            *range = Intersection(*range, RangeOf(comparator.op, comparator.partial));
        }
    }

    // Fails at a number after a wildcard where the comparator's form takes none.
    bool RefuseNumberAfterWildcard(const Comparator& comparator) noexcept {
        if (comparator.number_after_wildcard == nullptr ||
            TakesNumbersAfterWildcards(comparator.op)) {
            return true;
        }
        pos_ = comparator.number_after_wildcard;
        return FailHere();
    }

    // From the '-' of "A - B" to the end of the alternative.
    bool ReadHyphenEnd(const Partial& from, Range* range) noexcept {
        ++pos_;
        if (SkipBlanks() == 0) {
            return FailHere();
        }
        Comparator to{};
        if (!ReadComparator(&to, true)) {
            return false;
        }
        SkipBlanks();
        if (!AtAlternativeEnd()) {
            return FailHere();
        }
        *range = HyphenRange(from, to.partial);
        return true;
    }

    bool ReadComparator(Comparator* comparator, bool plain_only) noexcept {
        const char* const start = pos_;
        comparator->op = ReadOperator();
        if (pos_ != start) {
            if (plain_only && comparator->op != Operator::kEqual) {
                pos_ = start;
                return FailHere();
            }
            SkipBlanks();
        }
        if (pos_ != end_ && *pos_ == 'v') {
            ++pos_;
        }
        if (!ReadPartial(&comparator->partial, &comparator->number_after_wildcard)) {
            return false;
        }
        // A comparator ends at a blank, a '|' or the end of the text.
        return pos_ == end_ || IsBlank(*pos_) || *pos_ == '|' || FailHere();
    }

    Operator ReadOperator() noexcept {
        if (pos_ == end_) {
            return Operator::kEqual;
        }
        switch (*pos_) {
        case '<':
            ++pos_;
            return TakeEquals() ? Operator::kLessEqual : Operator::kLess;
        case '>':
            ++pos_;
            return TakeEquals() ? Operator::kGreaterEqual : Operator::kGreater;
        case '=':
            ++pos_;
            return Operator::kEqual;
        case '~':
            ++pos_;
            if (pos_ != end_ && *pos_ == '>') {
                ++pos_;
            }
            return Operator::kTilde;
        case '^':
            ++pos_;
            return Operator::kCaret;
        default:
            return Operator::kEqual;
        }
    }

    bool TakeEquals() noexcept {
        if (pos_ != end_ && *pos_ == '=') {
            ++pos_;
            return true;
        }
        return false;
    }

    bool ReadPartial(Partial* partial, const char** number_after_wildcard) noexcept {
        partial->count = 0;
        *number_after_wildcard = nullptr;
        bool after_wildcard = false;
        for (int part = 1;; ++part) {
            if (!ReadPart(partial, &after_wildcard, number_after_wildcard)) {
                return false;
            }
            if (part == kFieldCount || pos_ == end_ || *pos_ != '.') {
                return true;
            }
            ++pos_;
        }
    }

    // One number or wildcard of a partial version; a number after a wildcard is passed over.
    bool ReadPart(Partial* partial, bool* after_wildcard,
                  const char** number_after_wildcard) noexcept {
        if (pos_ == end_) {
            return FailHere();
        }
        // Digits first: they are what most parts hold.
        if (IsAsciiDigit(*pos_)) {
            return *after_wildcard ? PassNumber(number_after_wildcard)
                                   : ReadNumber(&partial->numbers[partial->count++]);
        }
        if (IsWildcard(*pos_)) {
            *after_wildcard = true;
            ++pos_;
            return true;
        }
        return FailHere();
    }

    // Reads a number that stands for nothing, keeping the place of the first such one.
    bool PassNumber(const char** first_passed) noexcept {
        const char* const start = pos_;
        std::int32_t ignored = 0;
        if (!ReadNumber(&ignored)) {
            return false;
        }
        if (*first_passed == nullptr) {
            *first_passed = start;
        }
        return true;
    }

    // A number without leading zeros: a '0' ends its number, and a digit after it ends the
    // comparator with an error. The value is taken as the digits are passed; past
    // kMaxSignificantDigits it may wrap, but then the count alone puts it out of range.
    bool ReadNumber(std::int32_t* number) noexcept {
        const char* const start = pos_;
        std::uint64_t value = DigitValue(*pos_);
        ++pos_;
        if (value != 0) {
            unsigned digit = 0;
            while (pos_ != end_ && (digit = DigitValue(*pos_)) < 10U) {
                value = value * 10U + digit;
                ++pos_;
            }
        }
        if (pos_ - start > kMaxSignificantDigits || value > kComponentMax) {
            pos_ = start;
            return FailHere(std::errc::result_out_of_range);
        }
        *number = static_cast<std::int32_t>(value);
        return true;
    }

    const char* pos_;
    const char* const end_;
    VersionRequirement& requirement_;
    ReadOutcome failure_ = {nullptr, std::errc::invalid_argument};
    bool out_of_memory_ = false;
};

} // namespace

ReadOutcome ReadRequirement(const char* text, std::size_t size,
                            VersionRequirement& requirement) noexcept {
    const ReadOutcome outcome = Reader(text, size, requirement).Run();
    if (outcome.ec != std::errc()) {
        Access::Clear(requirement);
    } else {
        Access::MergeAppended(requirement);
    }
    return outcome;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
