// SPDX-License-Identifier: MIT
// TryVersionFromString: VersionFromString's chooser and readings, with a component out of
// range reported in the result instead of thrown, and the set as a byte in a register, for a
// short text two to four bytes in the lanes of a word (parse/small_set.h), or a table of 256
// bits on the stack (parse/byte_set.h), so that no set allocates.
#include <kelvane/core/util/version_chars.h>

#include "common/digits.h"
#include "common/fields.h"
#include "parse/byte_set.h"
#include "parse/choose_reading.h"
#include "parse/separators.h"
#include "parse/small_set.h"
#include "parse/verdict.h"

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {
namespace {

// A version has a major; the all-absent version is either failure, and out_of_range says
// which. The version is tested as the two field pairs it is returned in, which keeps it in
// registers: a copy through memory would store it as two halves and load it as one.
template <typename Separators, typename Value = Version>
KELVANE_CORE_INLINE VersionFromCharsResult TryRead(Reading reading, const char* text,
                                                   std::size_t size,
                                                   const Separators& separators) noexcept {
    ReportOutOfRange out_of_range;
    const Value version = Read(reading, text, size, separators, out_of_range);
    if (out_of_range.component >= 0) {
        return {text, std::errc::result_out_of_range, AllAbsent(), out_of_range.component};
    }
    std::int32_t major = 0;
    if constexpr (kIsFourFields<Value>) {
        major = FieldOf(KELVANE_CORE_BIT_CAST(FieldPairs, version), 0);
    } else {
        major = version.GetMajor(); // the grown Version of the ABI tests
    }
    if (major < 0) {
        return {text, std::errc::invalid_argument, AllAbsent(), -1};
    }
    return {text + size, std::errc(), version, -1};
}

} // namespace

VersionFromCharsResult TryReadWithSet(Reading reading, const char* text, std::size_t size,
                                      const char* separators,
                                      std::size_t separators_size) noexcept {
    if (separators_size == 1) {
        return TryRead(reading, text, size, IsSingleSeparator(separators[0]));
    }
    return TryRead(reading, text, size, ByteSet(separators, separators_size));
}

} // namespace Detail

VersionFromCharsResult TryVersionFromString(const char* text, std::size_t size,
                                            const char* separators,
                                            std::size_t separators_size) noexcept {
    if (separators_size == 1) {
        const Detail::IsSingleSeparator separator(separators[0]);
        const Detail::Reading reading =
            Detail::ChooseReading(size, 1, Detail::IsAsciiDigit(separator.Member()));
        return Detail::TryRead(reading, text, size, separator);
    }
    if (separators_size >= Detail::kSmallSetMin && separators_size <= Detail::kSmallSetMax &&
        size <= Detail::kShortTextMax) {
        const Detail::SmallSet members(separators, separators_size);
        const Detail::Reading reading =
            Detail::ChooseReading(size, separators_size, members.HoldsDigit());
        if (reading == Detail::Reading::kShortText) {
            return Detail::TryRead(reading, text, size, members);
        }
    }
    const Detail::ByteSet set(separators, separators_size);
    return Detail::TryRead(Detail::ChooseReading(size, separators_size, set.HoldsDigit()), text,
                           size, set);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
