// SPDX-License-Identifier: MIT
// A plain model of a version requirement: its structure as a generator builds it, and
// membership decided comparator by comparator straight from the prefix rule, with no
// intervals, no Next() and no merging. On valid versions, [P, Next(P)) is exactly the set of
// versions that have P as their prefix, so "=P" is a prefix test, "<=P" is "below P or has
// prefix P", ">P" is "above P without prefix P", and so on.
#ifndef KELVANE_CORE_TESTS_REQUIREMENT_MODEL_H
#define KELVANE_CORE_TESTS_REQUIREMENT_MODEL_H

#include <kelvane/core/version.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace kelvane_test {

enum class ModelOperator {
    kBare,
    kEqual,
    kGreater,
    kGreaterEqual,
    kLess,
    kLessEqual,
    kTilde,
    kCaret
};

// The numbers of a partial version before its first wildcard; wildcards counts the ones after.
struct ModelPartial {
    std::vector<std::int32_t> numbers;
    std::size_t wildcards = 0;
};

struct ModelComparator {
    ModelOperator op;
    ModelPartial partial;
};

// Either a hyphen range (from - to) or comparators that must all hold; no comparators and no
// hyphen is the empty alternative.
struct ModelAlternative {
    bool hyphen = false;
    ModelPartial from, to;
    std::vector<ModelComparator> comparators;
};

struct ModelRequirement {
    std::vector<ModelAlternative> alternatives;
};

inline std::int32_t ComponentOf(const Kelvane::Core::Version& version, std::size_t index) {
    const std::int32_t components[] = {version.GetMajor(), version.GetMinor(), version.GetPatch(),
                                       version.GetBuild()};
    return components[index];
}

inline bool ModelIsValid(const Kelvane::Core::Version& version) {
    return version.GetMajor() != -1 && version.GetMinor() >= -1 && version.GetPatch() >= -1 &&
           version.GetBuild() >= -1;
}

// The first count numbers as a version compared component by component, the rest absent (-1).
inline int ModelCompare(const Kelvane::Core::Version& version,
                        const std::vector<std::int32_t>& numbers, std::size_t count) {
    for (std::size_t index = 0; index < 4; ++index) {
        const std::int32_t mine = ComponentOf(version, index);
        const std::int32_t theirs = index < count ? numbers[index] : -1;
        if (mine != theirs) {
            return mine < theirs ? -1 : 1;
        }
    }
    return 0;
}

inline bool HasPrefix(const Kelvane::Core::Version& version,
                      const std::vector<std::int32_t>& numbers, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        if (ComponentOf(version, index) != numbers[index]) {
            return false;
        }
    }
    return true;
}

inline std::size_t CaretPrefixLength(const std::vector<std::int32_t>& numbers) {
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        if (numbers[index] != 0) {
            return index + 1;
        }
    }
    return numbers.size();
}

inline bool ModelHolds(const ModelComparator& comparator, const Kelvane::Core::Version& version) {
    const std::vector<std::int32_t>& p = comparator.partial.numbers;
    const std::size_t k = p.size();
    const int order = ModelCompare(version, p, k);
    const bool within = HasPrefix(version, p, k);
    switch (comparator.op) {
    case ModelOperator::kBare:
    case ModelOperator::kEqual:
        return within;
    case ModelOperator::kGreaterEqual:
        return k == 0 || order >= 0;
    case ModelOperator::kGreater:
        return k != 0 && order > 0 && !within;
    case ModelOperator::kLess:
        return k != 0 && order < 0;
    case ModelOperator::kLessEqual:
        return k == 0 || order < 0 || within;
    case ModelOperator::kTilde:
        return (k == 0 || order >= 0) && HasPrefix(version, p, k < 2 ? k : 2);
    case ModelOperator::kCaret:
        return (k == 0 || order >= 0) && HasPrefix(version, p, CaretPrefixLength(p));
    }
    return false;
}

inline bool ModelHolds(const ModelAlternative& alternative, const Kelvane::Core::Version& version) {
    if (alternative.hyphen) {
        const std::vector<std::int32_t>& a = alternative.from.numbers;
        const std::vector<std::int32_t>& b = alternative.to.numbers;
        const bool above_from = a.empty() || ModelCompare(version, a, a.size()) >= 0;
        const bool below_to =
            b.empty() || ModelCompare(version, b, b.size()) < 0 || HasPrefix(version, b, b.size());
        return above_from && below_to;
    }
    for (const ModelComparator& comparator : alternative.comparators) {
        if (!ModelHolds(comparator, version)) {
            return false;
        }
    }
    return true;
}

inline bool ModelSatisfies(const Kelvane::Core::Version& version,
                           const ModelRequirement& requirement) {
    if (!ModelIsValid(version)) {
        return false;
    }
    for (const ModelAlternative& alternative : requirement.alternatives) {
        if (ModelHolds(alternative, version)) {
            return true;
        }
    }
    return false;
}

} // namespace kelvane_test

#endif
