// SPDX-License-Identifier: MIT
// The byte loop: one pass over the text, every byte tested once against the separators, then
// against '0' to '9'; the first four components are accumulated on the way, capped so that
// any length fits, and the verdict is given after the pass. It is the reading whose verdict
// every other one falls back on for what it does not handle itself: texts with a byte that
// the locale calls a digit, and separator sets that hold a digit. Nothing is allocated.
#include "readings.h"
#include "rules.h"
#include "separators.h"

#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {
namespace {

template <typename IsSeparator> class Parser {
public:
    Parser(const std::string& text, const IsSeparator& is_separator) noexcept
        : pos_(text.data()), end_(text.data() + text.size()), is_separator_(is_separator) {}

    Version Run() {
        Component components[kFieldCount];
        int count = 0;
        for (;;) {
            if (count == kFieldCount) {
                if (!RestIsDigitsAndSeparators()) {
                    return AllAbsent();
                }
                break;
            }
            if (!ReadComponent(components[count])) {
                return AllAbsent();
            }
            ++count;
            if (pos_ == end_) {
                break;
            }
            ++pos_; // the separator that ended the component
        }
        return VerdictInRegisters(count < kFieldCount ? count : kFieldCount, components);
    }

private:
    // Reads up to the next separator or the end; false when a byte is not a digit.
    bool ReadComponent(Component& component) noexcept {
        const char* const start = pos_;
        std::uint64_t value = 0;
        for (; pos_ != end_ && !is_separator_(*pos_); ++pos_) {
            const unsigned digit = DigitValue(*pos_);
            if (digit > 9U) {
                component = {value, pos_ == start};
                return LocaleDigitTail();
            }
            const std::uint64_t next = value * 10U + digit;
            value = next < kSaturated ? next : kSaturated;
        }
        component = {value, pos_ == start};
        return true;
    }

    // A byte that the locale calls a digit although it is not '0' to '9' ends the number the
    // conversion reads, as it ends strtol's; the rest of the component still takes the
    // digit test.
    bool LocaleDigitTail() noexcept {
        for (; pos_ != end_ && !is_separator_(*pos_); ++pos_) {
            if (!IsDigit(*pos_)) {
                return false;
            }
        }
        return true;
    }

    // Components after the fourth are never converted, but must pass the digit test.
    bool RestIsDigitsAndSeparators() noexcept {
        for (; pos_ != end_; ++pos_) {
            if (!is_separator_(*pos_) && !IsDigit(*pos_)) {
                return false;
            }
        }
        return true;
    }

    const char* pos_;
    const char* const end_;
    const IsSeparator& is_separator_;
};

template <typename IsSeparator>
Version Parse(const std::string& text, const IsSeparator& is_separator) {
    return Parser<IsSeparator>(text, is_separator).Run();
}

} // namespace

Version ParseByteAtATime(const std::string& text, const std::string& separators) {
    if (text.empty()) {
        return AllAbsent();
    }
    if (separators.size() == 1) {
        return Parse(text, IsSingleSeparator(separators[0]));
    }
    return Parse(text, IsAnyOfSeparators(separators));
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
