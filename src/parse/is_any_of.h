// SPDX-License-Identifier: MIT
// The set VersionFromString is given of other than one byte, as is_any_of decides it: the only
// header that brings in Boost, and is_any_of_readings.cpp the only unit that includes it.
#ifndef KELVANE_CORE_SRC_PARSE_IS_ANY_OF_H
#define KELVANE_CORE_SRC_PARSE_IS_ANY_OF_H

#include "words.h"

#include <string>

#include <boost/algorithm/string/classification.hpp>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Any other set: is_any_of decides. In a word it is asked only about the bytes that are not
// digits, which is why the scans take no such set that holds a digit.
class IsAnyOfSeparators {
public:
    explicit IsAnyOfSeparators(const std::string& separators)
        : is_any_of_(boost::algorithm::is_any_of(separators)) {}
    bool operator()(char byte) const { return is_any_of_(byte); }
    Word Members(Word word, Word non_digits) const {
        return MembersAmongNonDigits(is_any_of_, word, non_digits);
    }
    // The non-digits that are not members.
    Word NonMembers(Word word, Word non_digits) const {
        return non_digits & ~Members(word, non_digits);
    }

private:
    decltype(boost::algorithm::is_any_of(std::string())) is_any_of_;
};

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
