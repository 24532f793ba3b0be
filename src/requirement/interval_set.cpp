// SPDX-License-Identifier: MIT
// Adding a range to a requirement's intervals: the run it overlaps or touches becomes one
// interval, or the range goes in between as one of its own. Only the latter needs room, so a
// requirement of up to four alternatives never leaves the inline intervals.
#include "interval_set.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace Kelvane {
namespace Core {
namespace Detail {
namespace {

using Util::Detail::Key;
using Util::Detail::kGreatestKey;
using Util::Detail::Range;

// Whether an interval ending at upper lies wholly before one starting at lower, with a gap.
bool EndsBefore(const Key& upper, const Key& lower) noexcept {
    // Successor() has no answer for the greatest key, so an interval that ends there is before
    // nothing. With an upper of 9, a lower of 10 touches and gives false, while 11 leaves key 10
    // between them and gives true.
    return upper != kGreatestKey && Util::Detail::Successor(upper) < lower;
}

// The count is held in 32 bits.
constexpr std::size_t kMaxCapacity = 0x80000000U;

} // namespace

bool RequirementAccess::AddToRun(VersionRequirement& requirement, const Range& range) noexcept {
    // Heap intervals may be out of order until MergeAppended() runs, and both scans below rely on
    // sorted ones.
    if (requirement.heap_ != nullptr) {
        return Append(requirement, range);
    }
    const std::size_t size = requirement.size_;
    const Interval* const begin = Begin(requirement);
    std::size_t first = 0;
    while (first < size && EndsBefore(RangeOf(begin[first]).upper, range.lower)) {
        ++first;
    }
    std::size_t last = first;
    // Inline [1,3], [10,12], [20,22] with range [4,11]: first stays 0 since 3 touches 4, last
    // stops at 2, and the run becomes [1,12], [20,22].
    while (last < size && !EndsBefore(range.upper, RangeOf(begin[last]).lower)) {
        ++last;
    }
    if (last > first) {
        MergeRun(requirement, first, last, range);
        return true;
    }
    // Growing copies the full inline run to the heap, where range goes last even if it sorts
    // earlier; MergeAppended() puts it in place.
    if (size == requirement.capacity_) {
        return Grow(requirement) && Append(requirement, range);
    }
    Interval* const target = requirement.inline_;
    // Moves from the top down, so that no interval is overwritten before it has been copied.
    for (std::size_t index = size; index > first; --index) {
        target[index] = target[index - 1];
    }
    target[first] = IntervalOf(range);
    ++requirement.size_;
    return true;
}

// Needs at least one interval, which Add() ensures by storing the first itself. Only the last is
// compared; overlaps with earlier ones wait for MergeAppended().
bool RequirementAccess::Append(VersionRequirement& requirement, const Range& range) noexcept {
    Interval& last = requirement.heap_[requirement.size_ - 1];
    const Range before = RangeOf(last);
    // Ranges arrive in text order, so this one may lie on either side of the last; both directions
    // are tested.
    if (!EndsBefore(before.upper, range.lower) && !EndsBefore(range.upper, before.lower)) {
        last = IntervalOf({Util::Detail::Lesser(before.lower, range.lower),
                           Util::Detail::Greater(before.upper, range.upper)});
        return true;
    }
    if (requirement.size_ == requirement.capacity_ && !Grow(requirement)) {
        return false;
    }
    // Indexed through heap_ afresh, because Grow() frees the array that last refers to.
    requirement.heap_[requirement.size_++] = IntervalOf(range);
    return true;
}

void RequirementAccess::MergeAppended(VersionRequirement& requirement) noexcept {
    if (requirement.heap_ == nullptr) {
        return;
    }
    Interval* const begin = requirement.heap_;
    Interval* const end = begin + requirement.size_;
    std::sort(begin, end, [](const Interval& first, const Interval& second) {
        return RangeOf(first).lower < RangeOf(second).lower;
    });
    // kept is the interval being extended. It stays below next, so writing there never destroys
    // one still to be read.
    std::size_t kept = 0;
    for (const Interval* next = begin + 1; next < end; ++next) {
        const Range run = RangeOf(begin[kept]);
        const Range range = RangeOf(*next);
        if (EndsBefore(run.upper, range.lower)) {
            begin[++kept] = *next;
        } else {
            // The greater upper is needed because a run may contain the next range: [1,5] then
            // [2,3] stays [1,5].
            begin[kept] = IntervalOf({run.lower, Util::Detail::Greater(run.upper, range.upper)});
        }
    }
    requirement.size_ = static_cast<std::uint32_t>(kept + 1);
}

void RequirementAccess::MergeRun(VersionRequirement& requirement, std::size_t first,
                                 std::size_t last, const Range& range) noexcept {
    Interval* const begin = requirement.heap_ != nullptr ? requirement.heap_ : requirement.inline_;
    // The run is sorted: its first interval starts lowest and its last ends highest.
    const Range merged = {Util::Detail::Lesser(range.lower, RangeOf(begin[first]).lower),
                          Util::Detail::Greater(range.upper, RangeOf(begin[last - 1]).upper)};
    begin[first] = IntervalOf(merged);
    // first must be below last, or this wraps. With size 4, first 1 and last 3, one is removed:
    // index 2 takes interval 3 and the size becomes 3.
    const std::size_t removed = last - first - 1;
    for (std::size_t index = first + 1; index + removed < requirement.size_; ++index) {
        begin[index] = begin[index + removed];
    }
    requirement.size_ -= static_cast<std::uint32_t>(removed);
}

bool RequirementAccess::Grow(VersionRequirement& requirement) noexcept {
    const std::size_t capacity = std::size_t{requirement.capacity_} * 2;
    Interval* const grown =
        capacity <= kMaxCapacity ? new (std::nothrow) Interval[capacity] : nullptr;
    if (grown == nullptr) {
        return false;
    }
    const Interval* const begin = Begin(requirement);
    for (std::size_t index = 0; index < requirement.size_; ++index) {
        grown[index] = begin[index];
    }
    // Freed only after the copy, since begin may point into it; while the intervals are inline it
    // is null and this does nothing.
    delete[] requirement.heap_;
    requirement.heap_ = grown;
    requirement.capacity_ = static_cast<std::uint32_t>(capacity);
    return true;
}

void RequirementAccess::Clear(VersionRequirement& requirement) noexcept {
    delete[] requirement.heap_;
    requirement.heap_ = nullptr;
    requirement.size_ = 0;
    // Must go back with heap_: a larger capacity left here would let AddToRun() write past the
    // inline array.
    requirement.capacity_ = VersionRequirement::kInlineIntervals;
}

} // namespace Detail
} // namespace Core
} // namespace Kelvane
