// SPDX-License-Identifier: MIT
// The intervals of a requirement as the internals see them: a sorted run of disjoint ranges
// that do not touch, held inline up to four and on the heap above, so that equal sets of
// versions are equal runs. Ranges go in one at a time: while they fit inline, each is merged
// at once with those it overlaps or touches; once on the heap they are appended and sorted
// and merged in one pass by MergeAppended(), so that a text of many alternatives costs
// n log n, not n squared.
#ifndef KELVANE_CORE_SRC_REQUIREMENT_INTERVAL_SET_H
#define KELVANE_CORE_SRC_REQUIREMENT_INTERVAL_SET_H

#include <kelvane/core/version_requirement.h>

#include "forms.h"
#include "key.h"

#include <cstddef>

namespace Kelvane {
namespace Core {
namespace Detail {

struct RequirementAccess {
    using Interval = VersionRequirement::Interval;
    using Range = Util::Detail::Range;

    static const Interval* Begin(const VersionRequirement& requirement) noexcept {
        return requirement.heap_ != nullptr ? requirement.heap_ : requirement.inline_;
    }

    static std::size_t Size(const VersionRequirement& requirement) noexcept {
        return requirement.size_;
    }

    static Range RangeOf(const Interval& interval) noexcept {
        return {{interval.lower_high, interval.lower_low},
                {interval.upper_high, interval.upper_low}};
    }

    static Interval IntervalOf(const Range& range) noexcept {
        return {range.lower.high, range.lower.low, range.upper.high, range.upper.low};
    }

    // Adds a range that is not empty. False, with the requirement unchanged, when it needed
    // more room and the memory could not be had. Most requirements are one alternative: the
    // first range goes in here, with no call and nothing to merge with.
    static bool Add(VersionRequirement& requirement, const Range& range) noexcept {
        if (requirement.size_ != 0) {
            return AddToRun(requirement, range);
        }
        (requirement.heap_ != nullptr ? requirement.heap_ : requirement.inline_)[0] =
            IntervalOf(range);
        requirement.size_ = 1;
        return true;
    }

    // Makes the ranges appended on the heap a sorted run again; nothing to do inline.
    static void MergeAppended(VersionRequirement& requirement) noexcept;

    // Moves the intervals of source, heap included, into target, whose own heap is already
    // given back; source is left satisfied by no version.
    static void Take(VersionRequirement& target, VersionRequirement& source) noexcept {
        target.size_ = source.size_;
        target.capacity_ = source.capacity_;
        target.heap_ = source.heap_;
        for (std::size_t index = 0; index < VersionRequirement::kInlineIntervals; ++index) {
            target.inline_[index] = source.inline_[index];
        }
        source.heap_ = nullptr;
        source.size_ = 0;
        source.capacity_ = VersionRequirement::kInlineIntervals;
    }

    // Back to the requirement no version satisfies, its heap given back.
    static void Clear(VersionRequirement& requirement) noexcept;

private:
    // Add() to a requirement that has intervals already.
    static bool AddToRun(VersionRequirement& requirement, const Range& range) noexcept;

    // Puts range after the heap's intervals, into the last one where it overlaps or touches it.
    static bool Append(VersionRequirement& requirement, const Range& range) noexcept;

    // Replaces the intervals [first, last), which range overlaps or touches, by their union
    // with it.
    static void MergeRun(VersionRequirement& requirement, std::size_t first, std::size_t last,
                         const Range& range) noexcept;

    // Twice the room, on the heap. False, with the requirement unchanged, when there is none.
    static bool Grow(VersionRequirement& requirement) noexcept;
};

} // namespace Detail
} // namespace Core
} // namespace Kelvane

#endif
