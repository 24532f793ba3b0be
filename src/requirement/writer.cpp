// SPDX-License-Identifier: MIT
// Bounds are prefix points, versions whose present components run from major and are not
// negative, so each is written as those components alone: an upper bound is the version
// after the interval's last key.
#include "writer.h"

#include "../common/fields.h"
#include "../format/decimal.h"
#include "interval_set.h"
#include "key.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {
namespace {

using Access = Kelvane::Core::Detail::RequirementAccess;

constexpr char kAlternativeSeparator[] = " || ";
constexpr char kLowerOperator[] = ">=";
constexpr char kUpperOperator[] = "<";

void AppendNumber(std::string& text, std::int32_t number) {
    char digits[10];
    const auto magnitude = static_cast<std::uint32_t>(number);
    const std::size_t length = DigitCount(magnitude);
    std::uint32_t rest = magnitude;
    for (std::size_t index = length; index > 0; --index) {
        digits[index - 1] = static_cast<char>('0' + rest % 10U);
        rest /= 10U;
    }
    text.append(digits, length);
}

void AppendPoint(std::string& text, const Key& key) {
    const Fields fields = FieldsOfKey(key);
    for (int index = 0; index < kFieldCount && fields.values[index] >= 0; ++index) {
        if (index > 0) {
            text += '.';
        }
        AppendNumber(text, fields.values[index]);
    }
}

void AppendInterval(std::string& text, const Range& range) {
    const bool has_lower = range.lower != kLeastKey;
    const bool has_upper = range.upper != kGreatestKey;
    if (!has_lower && !has_upper) {
        text += '*';
        return;
    }
    if (has_lower) {
        text += kLowerOperator;
        AppendPoint(text, range.lower);
    }
    if (has_lower && has_upper) {
        text += ' ';
    }
    if (has_upper) {
        text += kUpperOperator;
        AppendPoint(text, Successor(range.upper));
    }
}

} // namespace

std::string CanonicalText(const VersionRequirement& requirement) {
    const auto* const begin = Access::Begin(requirement);
    const std::size_t size = Access::Size(requirement);
    if (size == 0) {
        return "<*";
    }
    std::string text;
    for (std::size_t index = 0; index < size; ++index) {
        if (index > 0) {
            text += kAlternativeSeparator;
        }
        AppendInterval(text, Access::RangeOf(begin[index]));
    }
    return text;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
