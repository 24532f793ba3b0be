// SPDX-License-Identifier: MIT
// The one-byte separator set, in a register, and how every kind of set is passed on; the sets
// of other sizes are is_any_of.h, byte_set.h and small_set.h. Each answers for one byte, and
// for the bytes of a word.
#ifndef KELVANE_CORE_SRC_PARSE_SEPARATORS_H
#define KELVANE_CORE_SRC_PARSE_SEPARATORS_H

#include "../common/digits.h"
#include "words.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// A one-byte set, tested without the sorted copy and the binary search of is_any_of.
class IsSingleSeparator {
public:
    explicit IsSingleSeparator(char separator) noexcept : separator_(separator) {}
    char Member() const noexcept { return separator_; }
    bool operator()(char byte) const noexcept { return byte == separator_; }
    Word Members(Word word, Word /*non_digits*/) const noexcept {
        return ZeroBytes(word ^ (kOnes * Byte(separator_)));
    }
    // Every byte but the separator: the zero-byte test without its negation, two steps fewer.
    Word NonMembers(Word word, Word /*non_digits*/) const noexcept {
        return NonZeroBytes(word ^ (kOnes * Byte(separator_)));
    }

private:
    char separator_;
};

class IsAnyOfSeparators; // is_any_of.h, which only is_any_of_readings.cpp includes

// How a set is passed on: one of a word or less (a byte, a small set's lanes) by value, so that
// it stays in a register, and any other by reference, so that it is never copied. is_any_of's
// is named here, so that a declaration can name it where its type is not complete.
template <typename Separators> struct PassedByValue
    : std::integral_constant<bool, std::is_trivially_copyable<Separators>::value &&
                                       sizeof(Separators) <= sizeof(std::uint64_t)> {};
template <> struct PassedByValue<IsAnyOfSeparators> : std::false_type {};

template <typename Separators> using SetArgument =
    std::conditional_t<PassedByValue<Separators>::value, Separators, const Separators&>;

inline bool HoldsDigit(const std::string& separators) noexcept {
    return std::any_of(separators.begin(), separators.end(), IsAsciiDigit);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
