// SPDX-License-Identifier: MIT
// The prefix reading, behind VersionFromChars: the version a text starts with, read in one pass
// that stops at the first byte that cannot continue it. Values are capped as they are
// accumulated, so a run of digits of any length stays in range of the accumulator. Inline, so
// that the entry is the reading itself.
#ifndef KELVANE_CORE_SRC_PARSE_PREFIX_READING_H
#define KELVANE_CORE_SRC_PARSE_PREFIX_READING_H

#include <kelvane/core/util/version_chars.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"

#include <cstdint>
#include <system_error>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

template <typename Separators> class PrefixReading {
public:
    PrefixReading(const char* first, const char* last, const Separators& is_separator) noexcept
        : pos_(first), last_(last), is_separator_(is_separator) {}

    VersionFromCharsResult Read() noexcept {
        const char* const first = pos_;
        if (!StartsComponent(pos_)) {
            return {first, std::errc::invalid_argument, AllAbsent(), -1};
        }
        std::uint64_t values[kFieldCount] = {0, 0, 0, 0};
        int used = 0;
        for (;;) {
            const std::uint64_t value = ReadComponent();
            if (used < kFieldCount) {
                values[used++] = value;
            }
            // Past a separator only into a component.
            if (pos_ == last_ || !is_separator_(*pos_) || !StartsComponent(pos_ + 1)) {
                break;
            }
            ++pos_;
        }
        // Judged from the last component used down to major, as VersionFromString does, so
        // that both name the same component.
        Fields fields = {{-1, -1, -1, -1}};
        for (int index = used - 1; index >= 0; --index) {
            if (values[index] > kComponentMax) {
                return {pos_, std::errc::result_out_of_range, AllAbsent(), index};
            }
            fields.values[index] = static_cast<std::int32_t>(values[index]);
        }
        return {pos_, std::errc(), MakeVersion(fields), -1};
    }

private:
    bool StartsComponent(const char* pos) const noexcept {
        return pos != last_ && IsAsciiDigit(*pos) && !is_separator_(*pos);
    }

    // The value of the component at pos_, which starts one, and pos_ after it. A byte that the
    // locale calls a digit, not '0' to '9', ends the value, as it ends the one VersionFromString
    // converts, but not the component.
    std::uint64_t ReadComponent() noexcept {
        std::uint64_t value = 0;
        for (; pos_ != last_ && !is_separator_(*pos_); ++pos_) {
            const unsigned digit = DigitValue(*pos_);
            if (digit > 9U) {
                for (; pos_ != last_ && !is_separator_(*pos_) && IsLocaleDigit(*pos_); ++pos_) {
                }
                break;
            }
            value = AppendCapped(value, digit);
        }
        return value;
    }

    const char* pos_;
    const char* const last_;
    const Separators& is_separator_;
};

template <typename Separators>
KELVANE_CORE_INLINE VersionFromCharsResult ReadPrefix(const char* first, const char* last,
                                                      const Separators& separators) noexcept {
    return PrefixReading<Separators>(first, last, separators).Read();
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
