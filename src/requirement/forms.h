// SPDX-License-Identifier: MIT
// What each form of comparator means, as an inclusive range of keys: a partial version P
// stands for every version that has P as its prefix, [P, Next(P)), and each operator takes a
// part of the order relative to that (the table in version_requirement.h).
#ifndef KELVANE_CORE_SRC_REQUIREMENT_FORMS_H
#define KELVANE_CORE_SRC_REQUIREMENT_FORMS_H

#include "../common/digits.h"
#include "../common/fields.h"
#include "key.h"

#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// A partial version as read: the numbers before its first wildcard, 0 to 4 of them. All four
// are initialised, so that a key may read past count and set those it does not take aside.
struct Partial {
    std::int32_t numbers[kFieldCount];
    int count;
};

// The keys lower to upper, both included; empty when upper is below lower.
struct Range {
    Key lower;
    Key upper;
};

constexpr Range kEverything = {kLeastKey, kGreatestKey};
constexpr Range kNothing = {kGreatestKey, kLeastKey};

inline bool IsEmpty(const Range& range) noexcept { return range.upper < range.lower; }

inline Range Intersection(const Range& first, const Range& second) noexcept {
    return {Greater(first.lower, second.lower), Lesser(first.upper, second.upper)};
}

enum class Operator { kEqual, kGreater, kGreaterEqual, kLess, kLessEqual, kTilde, kCaret };

// The key of the version made of the first count (1 to 4) numbers of partial, the rest absent.
// A fixed four selections, not a loop over count, so that the key is built in registers.
inline Key PointKey(const Partial& partial, int count) noexcept {
    Fields fields{};
    for (int index = 0; index < kFieldCount; ++index) {
        fields.values[index] = index < count ? partial.numbers[index] : -1;
    }
    return KeyOf(fields);
}

// Next() of the first count numbers: the last one raised, a last one of 2147483647 dropped
// and the one before it raised. False when none is left, that is, when there is no upper end.
inline bool NextKey(const Partial& partial, int count, Key* next) noexcept {
    int last = count - 1;
    while (last >= 0 && partial.numbers[last] == static_cast<std::int32_t>(kComponentMax)) {
        --last;
    }
    if (last < 0) {
        return false;
    }
    Partial raised = partial;
    ++raised.numbers[last];
    *next = PointKey(raised, last + 1);
    return true;
}

// The greatest key below Next() of the first count numbers, or kGreatestKey without one.
inline Key BelowNext(const Partial& partial, int count) noexcept {
    Key next{};
    return NextKey(partial, count, &next) ? Predecessor(next) : kGreatestKey;
}

// The partial's own point as a lower bound: none for "*".
inline Key LowerEnd(const Partial& partial) noexcept {
    return partial.count == 0 ? kLeastKey : PointKey(partial, partial.count);
}

// The numbers a caret keeps: up to and including the first that is not 0, else all.
inline int CaretCount(const Partial& partial) noexcept {
    for (int index = 0; index < partial.count; ++index) {
        if (partial.numbers[index] != 0) {
            return index + 1;
        }
    }
    return partial.count;
}

inline Range GreaterRange(const Partial& partial) noexcept {
    Key next{};
    return NextKey(partial, partial.count, &next) ? Range{next, kGreatestKey} : kNothing;
}

inline Range LessRange(const Partial& partial) noexcept {
    return partial.count == 0 ? kNothing
                              : Range{kLeastKey, Predecessor(PointKey(partial, partial.count))};
}

inline Range RangeOf(Operator op, const Partial& partial) noexcept {
    switch (op) {
    case Operator::kGreater:
        return GreaterRange(partial);
    case Operator::kGreaterEqual:
        return {LowerEnd(partial), kGreatestKey};
    case Operator::kLess:
        return LessRange(partial);
    case Operator::kLessEqual:
        return {kLeastKey, BelowNext(partial, partial.count)};
    case Operator::kTilde:
        return {LowerEnd(partial), BelowNext(partial, partial.count < 2 ? partial.count : 2)};
    case Operator::kCaret:
        return {LowerEnd(partial), BelowNext(partial, CaretCount(partial))};
    case Operator::kEqual:
        break;
    }
    return {LowerEnd(partial), BelowNext(partial, partial.count)};
}

// "A - B": from A's point to below Next(B).
inline Range HyphenRange(const Partial& from, const Partial& to) noexcept {
    return {LowerEnd(from), BelowNext(to, to.count)};
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
