// SPDX-License-Identifier: MIT
// The byte loop: one pass over the text, every byte tested once against the separators, then
// against '0' to '9'; the first four components are accumulated on the way, capped so that
// any length fits, and the verdict is given after the pass. Its verdict is exact for every
// text and set, so it is the reading the others fall back on (FallBackToByteLoop). Nothing is
// allocated. Included by the readings' units only: the entries are in byte_loop.cpp and
// is_any_of_readings.cpp, and so are the fallback's instantiations.
#ifndef KELVANE_CORE_SRC_PARSE_BYTE_LOOP_H
#define KELVANE_CORE_SRC_PARSE_BYTE_LOOP_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "readings.h"
#include "separators.h"
#include "verdict.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The reading itself, of internal linkage in each unit that includes it, so that the
// compiler may shape its calls; the entries below are its only way in.
namespace {

template <typename Separators, typename OutOfRange> class ByteLoop {
public:
    ByteLoop(const char* text, std::size_t size, const Separators& is_separator,
             OutOfRange& out_of_range) noexcept
        : pos_(text), end_(text + size), is_separator_(is_separator), out_of_range_(out_of_range) {}

    Version Read() {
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
        return VerdictInRegisters(count < kFieldCount ? count : kFieldCount, components,
                                  out_of_range_);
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
            value = AppendCapped(value, digit);
        }
        component = {value, pos_ == start};
        return true;
    }

    // A byte that the locale calls a digit although it is not '0' to '9' ends the number the
    // conversion reads, as it ends strtol's; the rest of the component still takes the
    // digit test.
    bool LocaleDigitTail() noexcept {
        for (; pos_ != end_ && !is_separator_(*pos_); ++pos_) {
            if (!IsLocaleDigit(*pos_)) {
                return false;
            }
        }
        return true;
    }

    // Components after the fourth are never converted, but must pass the digit test.
    bool RestIsDigitsAndSeparators() noexcept {
        for (; pos_ != end_; ++pos_) {
            if (!is_separator_(*pos_) && !IsLocaleDigit(*pos_)) {
                return false;
            }
        }
        return true;
    }

    const char* pos_;
    const char* const end_;
    const Separators& is_separator_;
    OutOfRange& out_of_range_;
};

template <typename Separators, typename OutOfRange = ThrowOutOfRange>
Version LoopOverBytes(const char* text, std::size_t size, const Separators& separators,
                      OutOfRange&& out_of_range = OutOfRange()) {
    if (size == 0) {
        return AllAbsent();
    }
    return ByteLoop<Separators, std::remove_reference_t<OutOfRange>>(text, size, separators,
                                                                     out_of_range)
        .Read();
}

} // namespace

template <typename Separators, typename OutOfRange>
Version FallBackToByteLoop(const char* text, std::size_t size, SetArgument<Separators> separators,
                           PolicyArgument<OutOfRange> out_of_range) noexcept(OutOfRange::kReports) {
    return LoopOverBytes(text, size, separators, out_of_range);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
