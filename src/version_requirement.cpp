// SPDX-License-Identifier: MIT
// VersionRequirement and the questions asked of it. The intervals are held as keys
// (requirement/key.h), so matching is two comparisons of integer pairs per interval, and a
// requirement of one interval, the common case, takes a path with no loop.
#include <kelvane/core/version_requirement.h>

#include "common/fields.h"
#include "requirement/forms.h"
#include "requirement/interval_set.h"
#include "requirement/key.h"
#include "requirement/matching.h"
#include "requirement/reader.h"
#include "requirement/writer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace Kelvane {
namespace Core {

using Access = Detail::RequirementAccess;

VersionRequirement::VersionRequirement() noexcept
    : size_(0), capacity_(kInlineIntervals), heap_(nullptr), inline_() {}

VersionRequirement::VersionRequirement(const VersionRequirement& other)
    : size_(other.size_), capacity_(kInlineIntervals), heap_(nullptr), inline_() {
    const Interval* const source = Access::Begin(other);
    Interval* target = inline_;
    if (size_ > kInlineIntervals) {
        heap_ = new Interval[size_];
        capacity_ = size_;
        target = heap_;
    }
    for (std::uint32_t index = 0; index < size_; ++index) {
        target[index] = source[index];
    }
}

VersionRequirement::VersionRequirement(VersionRequirement&& other) noexcept
    : size_(0), capacity_(kInlineIntervals), heap_(nullptr), inline_() {
    Access::Take(*this, other);
}

VersionRequirement& VersionRequirement::operator=(const VersionRequirement& other) {
    if (this != &other) {
        *this = VersionRequirement(other);
    }
    return *this;
}

VersionRequirement& VersionRequirement::operator=(VersionRequirement&& other) noexcept {
    if (this != &other) {
        delete[] heap_;
        Access::Take(*this, other);
    }
    return *this;
}

VersionRequirement::~VersionRequirement() { delete[] heap_; }

bool operator==(const VersionRequirement& lhs, const VersionRequirement& rhs) noexcept {
    const std::size_t size = Access::Size(lhs);
    if (size != Access::Size(rhs)) {
        return false;
    }
    const auto* const left = Access::Begin(lhs);
    const auto* const right = Access::Begin(rhs);
    for (std::size_t index = 0; index < size; ++index) {
        const Util::Detail::Range first = Access::RangeOf(left[index]);
        const Util::Detail::Range second = Access::RangeOf(right[index]);
        if (first.lower != second.lower || first.upper != second.upper) {
            return false;
        }
    }
    return true;
}

bool operator!=(const VersionRequirement& lhs, const VersionRequirement& rhs) noexcept {
    return !(lhs == rhs);
}

namespace Util {

using Detail::Contains;
using Detail::Fields;
using Detail::FieldsOf;
using Detail::IsValidFields;
using Detail::Key;
using Detail::KeyOf;
using Detail::Range;

RequirementFromCharsResult RequirementFromChars(const char* text, std::size_t size) noexcept {
    RequirementFromCharsResult result;
    const Detail::ReadOutcome outcome = Detail::ReadRequirement(text, size, result.requirement);
    result.ptr = outcome.ptr;
    result.ec = outcome.ec;
    return result;
}

namespace {

// The intervals are sorted and disjoint: only the last one that starts at or below the key can
// hold it, found by halving, so that a requirement of many alternatives costs log n a version.
bool SatisfiesAny(Key key, const VersionRequirement& requirement) noexcept {
    const Access::Interval* const begin = Access::Begin(requirement);
    const Access::Interval* const end = begin + Access::Size(requirement);
    const Access::Interval* const after =
        std::upper_bound(begin, end, key, [](const Key& wanted, const Access::Interval& interval) {
            return wanted < Access::RangeOf(interval).lower;
        });
    return after != begin && Contains(Access::RangeOf(*(after - 1)), key);
}

// The greatest version in the range, the first of equal ones: a candidate must lie at or above
// threshold, which moves past each one taken. The test of both ends is one unsigned
// comparison, key - threshold <= upper - threshold, since a branch on each end mispredicts
// on about every other version of an unsorted list; validity is asked of candidates only.
const Version* MaxInRange(const Version* first, const Version* last, const Range& range) noexcept {
    const Version* best = last;
    Key threshold = range.lower;
    Key width = Detail::Minus(range.upper, threshold);
    for (const Version* version = first; version != last; ++version) {
        const Fields fields = FieldsOf(*version);
        const Key key = KeyOf(fields);
        if (Detail::Minus(key, threshold) <= width && IsValidFields(fields)) {
            best = version;
            if (key == range.upper) {
                break; // nothing later can be greater
            }
            threshold = Detail::Successor(key);
            width = Detail::Minus(range.upper, threshold);
        }
    }
    return best;
}

// The least version in the range, the first of equal ones: a candidate must lie at or below
// threshold, which moves below each one taken; the same one comparison as MaxInRange.
const Version* MinInRange(const Version* first, const Version* last, const Range& range) noexcept {
    const Version* best = last;
    Key width = Detail::Minus(range.upper, range.lower);
    for (const Version* version = first; version != last; ++version) {
        const Fields fields = FieldsOf(*version);
        const Key key = KeyOf(fields);
        if (Detail::Minus(key, range.lower) <= width && IsValidFields(fields)) {
            best = version;
            if (key == range.lower) {
                break; // nothing later can be less
            }
            width = Detail::Minus(Detail::Predecessor(key), range.lower);
        }
    }
    return best;
}

// For more than one interval: each version matched against them all.
template <typename Better> const Version* BestSatisfying(const Version* first, const Version* last,
                                                         const VersionRequirement& requirement,
                                                         Better better) noexcept {
    const Version* best = last;
    Key best_key{};
    for (const Version* version = first; version != last; ++version) {
        const Fields fields = FieldsOf(*version);
        const Key key = KeyOf(fields);
        if (IsValidFields(fields) && SatisfiesAny(key, requirement) &&
            (best == last || better(key, best_key))) {
            best = version;
            best_key = key;
        }
    }
    return best;
}

} // namespace

bool Satisfies(const Version& version, const VersionRequirement& requirement) noexcept {
    const Fields fields = FieldsOf(version);
    if (!IsValidFields(fields)) {
        return false;
    }
    const Key key = KeyOf(fields);
    if (Access::Size(requirement) == 1) {
        return Contains(Access::RangeOf(*Access::Begin(requirement)), key);
    }
    return SatisfiesAny(key, requirement);
}

bool Intersects(const VersionRequirement& first, const VersionRequirement& second) noexcept {
    // Both runs are sorted: step past whichever interval ends first. Two intervals that meet
    // share a prefix point or both have no lower end, so the overlap holds a valid version.
    const auto* const left = Access::Begin(first);
    const auto* const right = Access::Begin(second);
    const std::size_t left_size = Access::Size(first);
    const std::size_t right_size = Access::Size(second);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left_size && j < right_size) {
        const Range a = Access::RangeOf(left[i]);
        const Range b = Access::RangeOf(right[j]);
        if (!Detail::IsEmpty(Detail::Intersection(a, b))) {
            return true;
        }
        if (a.upper < b.upper) {
            ++i;
        } else {
            ++j;
        }
    }
    return false;
}

const Version* MaxSatisfying(const Version* first, const Version* last,
                             const VersionRequirement& requirement) noexcept {
    if (Access::Size(requirement) == 1) {
        return MaxInRange(first, last, Access::RangeOf(*Access::Begin(requirement)));
    }
    return BestSatisfying(first, last, requirement,
                          [](const Key& key, const Key& best) { return best < key; });
}

const Version* MinSatisfying(const Version* first, const Version* last,
                             const VersionRequirement& requirement) noexcept {
    if (Access::Size(requirement) == 1) {
        return MinInRange(first, last, Access::RangeOf(*Access::Begin(requirement)));
    }
    return BestSatisfying(first, last, requirement,
                          [](const Key& key, const Key& best) { return key < best; });
}

Version MinVersion(const VersionRequirement& requirement) noexcept {
    if (Access::Size(requirement) == 0) {
        return Detail::AllAbsent();
    }
    const Key lower = Access::RangeOf(*Access::Begin(requirement)).lower;
    // No lower end: the least valid version has the least major and nothing else.
    return lower == Detail::kLeastKey ? Version(-2147483647 - 1) : Detail::VersionOfKey(lower);
}

std::string RequirementToString(const VersionRequirement& requirement) {
    return Detail::CanonicalText(requirement);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
