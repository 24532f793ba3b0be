// SPDX-License-Identifier: MIT
// The two kinds of separator set a reading is given, built once per parse. Each answers for
// one byte, and for the bytes of a word.
#ifndef KELVANE_CORE_SRC_PARSE_SEPARATORS_H
#define KELVANE_CORE_SRC_PARSE_SEPARATORS_H

#include "../common/digits.h"
#include "words.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include <boost/algorithm/string/classification.hpp>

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

// Any other set: is_any_of decides. In a word it is asked only about the bytes that are not
// digits, which is why the scans take no such set that holds a digit.
class IsAnyOfSeparators {
public:
    explicit IsAnyOfSeparators(const std::string& separators)
        : is_any_of_(boost::algorithm::is_any_of(separators)) {}
    bool operator()(char byte) const { return is_any_of_(byte); }
    Word Members(Word word, Word non_digits) const {
        Word members = 0;
        for (; non_digits != 0; non_digits &= non_digits - 1) {
            const std::size_t shift = 8 * FirstByte(non_digits);
            if (is_any_of_(static_cast<char>(word >> shift))) {
                members |= Word{0x80} << shift;
            }
        }
        return members;
    }
    // The non-digits that are not members.
    Word NonMembers(Word word, Word non_digits) const {
        return non_digits & ~Members(word, non_digits);
    }

private:
    decltype(boost::algorithm::is_any_of(std::string())) is_any_of_;
};

// How a set is passed on: one of a word or less (a byte, a small set's lanes) by value, so that
// it stays in a register, and any other by reference, so that it is never copied.
template <typename Separators> using SetArgument =
    std::conditional_t<std::is_trivially_copyable<Separators>::value &&
                           sizeof(Separators) <= sizeof(std::uint64_t),
                       Separators, const Separators&>;

inline bool HoldsDigit(const std::string& separators) noexcept {
    return std::any_of(separators.begin(), separators.end(), IsAsciiDigit);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
