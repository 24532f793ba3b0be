// SPDX-License-Identifier: MIT
// Requirements against the plain model (support/requirement_model.h) over generated texts: every
// form, wildcards, one to four components, blanks, empty alternatives, overlapping and touching
// alternatives and 2147483647 in each place, and over versions of four components, holes and
// absent parts next to every bound the text names. Satisfies agrees with the model; the
// canonical text reads back to an equal requirement that takes the same versions; Intersects
// agrees with a search of the candidates; MinVersion and Max/MinSatisfying find what a search
// of the candidates finds.
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>
#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/requirement_model.h"

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::VersionRequirement;
using Kelvane::Core::Util::Intersects;
using Kelvane::Core::Util::MaxSatisfying;
using Kelvane::Core::Util::MinSatisfying;
using Kelvane::Core::Util::MinVersion;
using Kelvane::Core::Util::RequirementFromChars;
using Kelvane::Core::Util::RequirementFromCharsResult;
using Kelvane::Core::Util::RequirementToString;
using Kelvane::Core::Util::Satisfies;
using kelvane_test::ModelAlternative;
using kelvane_test::ModelComparator;
using kelvane_test::ModelOperator;
using kelvane_test::ModelPartial;
using kelvane_test::ModelRequirement;
using kelvane_test::ModelSatisfies;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Generated {
    std::string text;
    ModelRequirement model;
};

// Builds a requirement's structure and one of its spellings together. Choices are taken as
// remainders of the engine's output, whose sequence the standard fixes, so every standard
// library generates the same cases.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    Generated Requirement() {
        Generated generated;
        generated.text = Blanks(0);
        const unsigned count = Below(8) == 0 ? 5 + Below(3) : 1 + Below(4);
        for (unsigned index = 0; index < count; ++index) {
            if (index > 0) {
                generated.text += Blanks(0) + "||" + Blanks(0);
            }
            generated.model.alternatives.push_back(Alternative(generated.text));
        }
        generated.text += Blanks(0);
        return generated;
    }

private:
    unsigned Below(unsigned bound) { return static_cast<unsigned>(random_() % bound); }

    // Small numbers, so that alternatives overlap and touch, and the largest ones.
    std::int32_t Number() {
        static const std::int32_t pool[] = {0, 0, 1, 1, 2, 3, 4, kMax - 1, kMax};
        return pool[Below(sizeof pool / sizeof pool[0])];
    }

    std::string Blanks(unsigned least) {
        std::string blanks(least + Below(2), ' ');
        for (char& blank : blanks) {
            blank = Below(4) == 0 ? '\t' : ' ';
        }
        return blanks;
    }

    ModelPartial Partial(std::string& text) {
        ModelPartial partial;
        const unsigned parts = 1 + Below(4);
        const unsigned numbers = Below(3) == 0 ? Below(parts + 1) : parts;
        if (Below(3) == 0) {
            text += 'v';
        }
        for (unsigned index = 0; index < parts; ++index) {
            if (index > 0) {
                text += '.';
            }
            if (index < numbers) {
                partial.numbers.push_back(Number());
                text += std::to_string(partial.numbers.back());
            } else {
                text += "xX*"[Below(3)];
                ++partial.wildcards;
            }
        }
        return partial;
    }

    ModelComparator Comparator(std::string& text) {
        struct Spelling {
            const char* text;
            ModelOperator op;
        };
        static const Spelling spellings[] = {
            {"", ModelOperator::kBare},     {"=", ModelOperator::kEqual},
            {">", ModelOperator::kGreater}, {">=", ModelOperator::kGreaterEqual},
            {"<", ModelOperator::kLess},    {"<=", ModelOperator::kLessEqual},
            {"~", ModelOperator::kTilde},   {"~>", ModelOperator::kTilde},
            {"^", ModelOperator::kCaret},
        };
        const Spelling& spelling = spellings[Below(sizeof spellings / sizeof spellings[0])];
        text += spelling.text;
        if (spelling.op != ModelOperator::kBare) {
            text += Blanks(0);
        }
        return {spelling.op, Partial(text)};
    }

    ModelPartial HyphenEnd(std::string& text) {
        if (Below(4) == 0) {
            text += "=" + Blanks(0);
        }
        return Partial(text);
    }

    ModelAlternative Alternative(std::string& text) {
        ModelAlternative alternative;
        const unsigned kind = Below(10);
        if (kind == 0) {
            return alternative; // empty: every version
        }
        if (kind <= 2) {
            alternative.hyphen = true;
            alternative.from = HyphenEnd(text);
            text += Blanks(1) + "-" + Blanks(1);
            alternative.to = HyphenEnd(text);
            return alternative;
        }
        const unsigned count = 1 + Below(3);
        for (unsigned index = 0; index < count; ++index) {
            if (index > 0) {
                text += Blanks(1);
            }
            alternative.comparators.push_back(Comparator(text));
        }
        return alternative;
    }

    std::mt19937 random_;
};

// Versions next to every bound the requirement can have: each prefix of each partial, the
// same with its last number raised (the Next() of every prefix), each of those followed by
// zeros, holes and the largest values, and the least version; then versions that IsValid()
// rejects.
class Candidates {
public:
    void AddAround(const ModelRequirement& requirement) {
        for (const ModelAlternative& alternative : requirement.alternatives) {
            AddAround(alternative.from.numbers);
            AddAround(alternative.to.numbers);
            for (const ModelComparator& comparator : alternative.comparators) {
                AddAround(comparator.partial.numbers);
            }
        }
        Add({kMin});
        Add({kMin, kMax});
        Add({-2, 0});
        Add({kMax, kMax, kMax, kMax});
        Add({});
        Add({1, -2});
        Add({0, 0, -7});
    }

    const std::vector<Version>& Versions() const { return versions_; }

private:
    void AddAround(const std::vector<std::int32_t>& numbers) {
        for (std::size_t length = 1; length <= numbers.size(); ++length) {
            std::vector<std::int32_t> prefix(numbers.begin(),
                                             numbers.begin() + static_cast<std::ptrdiff_t>(length));
            AddExtensions(prefix);
            if (prefix.back() != kMax) {
                ++prefix.back();
                AddExtensions(prefix);
                prefix.back() -= 2;
                if (prefix.back() >= 0) {
                    AddExtensions(prefix);
                }
            }
        }
    }

    void AddExtensions(std::vector<std::int32_t> point) {
        Add(point);
        const std::size_t length = point.size();
        if (length < 4) {
            Add(Extended(point, {0}));
            Add(Extended(point, {kMax, kMax, kMax}));
        }
        if (length < 3) {
            Add(Extended(point, {-1, 5}));
            Add(Extended(point, {0, 0}));
        }
    }

    static std::vector<std::int32_t> Extended(std::vector<std::int32_t> point,
                                              const std::vector<std::int32_t>& tail) {
        for (const std::int32_t value : tail) {
            if (point.size() < 4) {
                point.push_back(value);
            }
        }
        return point;
    }

    void Add(std::vector<std::int32_t> components) {
        components.resize(4, -1);
        versions_.emplace_back(components[0], components[1], components[2], components[3]);
    }

    std::vector<Version> versions_;
};

struct Case {
    Generated generated;
    VersionRequirement requirement;
};

Case Make(Generator& generator) {
    Case made{generator.Requirement(), {}};
    const std::string& text = made.generated.text;
    RequirementFromCharsResult result = RequirementFromChars(text.data(), text.size());
    EXPECT_TRUE(result) << "'" << text << "' is not read: stopped at " << result.ptr - text.data();
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    made.requirement = std::move(result.requirement);
    return made;
}

// The versions the canonical text names: a ">=A" is taken and a "<B" is not, so that no two
// of its intervals overlap or touch, which is what makes equal sets equal interval lists.
void ExpectBoundsOfTheCanonicalText(const std::string& canonical,
                                    const VersionRequirement& requirement) {
    std::size_t start = 0;
    while (start < canonical.size()) {
        std::size_t end = canonical.find_first_of(" |", start);
        end = end == std::string::npos ? canonical.size() : end;
        const std::string word = canonical.substr(start, end - start);
        start = canonical.find_first_not_of(" |", end);
        start = start == std::string::npos ? canonical.size() : start;
        const bool lower = word.rfind(">=", 0) == 0;
        if (!lower && (word.size() < 2 || word[0] != '<' || word == "<*")) {
            continue;
        }
        std::vector<std::int32_t> components;
        for (std::size_t at = lower ? 2 : 1; at < word.size(); at = word.find('.', at) + 1) {
            components.push_back(static_cast<std::int32_t>(std::stol(word.substr(at))));
            if (word.find('.', at) == std::string::npos) {
                break;
            }
        }
        components.resize(4, -1);
        const Version bound(components[0], components[1], components[2], components[3]);
        EXPECT_EQ(Satisfies(bound, requirement), lower) << canonical << ": " << word;
    }
}

constexpr int kRounds = 1500;

TEST(RequirementModelTest, SatisfiesAndTheCanonicalTextAgreeWithTheModel) {
    Generator generator(20270104);
    for (int round = 0; round < kRounds; ++round) {
        const Case c = Make(generator);
        Candidates candidates;
        candidates.AddAround(c.generated.model);
        const std::string canonical = RequirementToString(c.requirement);
        const RequirementFromCharsResult reread =
            RequirementFromChars(canonical.data(), canonical.size());
        ASSERT_TRUE(reread) << canonical;
        EXPECT_EQ(reread.requirement, c.requirement) << c.generated.text << " as " << canonical;
        EXPECT_EQ(RequirementToString(reread.requirement), canonical);
        ExpectBoundsOfTheCanonicalText(canonical, c.requirement);
        for (const Version& version : candidates.Versions()) {
            const bool expected = ModelSatisfies(version, c.generated.model);
            ASSERT_EQ(Satisfies(version, c.requirement), expected)
                << "'" << c.generated.text << "' with " << version;
            ASSERT_EQ(Satisfies(version, reread.requirement), expected)
                << "'" << canonical << "' with " << version;
        }
    }
}

TEST(RequirementModelTest, MinVersionAndTheBestSatisfyingAgreeWithASearchOfTheCandidates) {
    Generator generator(4);
    for (int round = 0; round < kRounds; ++round) {
        const Case c = Make(generator);
        Candidates candidates;
        candidates.AddAround(c.generated.model);
        const std::vector<Version>& versions = candidates.Versions();
        const Version* const first = versions.data();
        const Version* const last = first + versions.size();
        const Version* max = last;
        const Version* min = last;
        for (const Version* version = first; version != last; ++version) {
            if (ModelSatisfies(*version, c.generated.model)) {
                max = max == last || *max < *version ? version : max;
                min = min == last || *version < *min ? version : min;
            }
        }
        const std::string& text = c.generated.text;
        EXPECT_EQ(MaxSatisfying(first, last, c.requirement), max) << text;
        EXPECT_EQ(MinSatisfying(first, last, c.requirement), min) << text;
        const Version least = MinVersion(c.requirement);
        if (min == last) {
            EXPECT_EQ(least, Version()) << text; // every lower bound is a candidate
            continue;
        }
        EXPECT_TRUE(ModelSatisfies(least, c.generated.model)) << text << ": " << least;
        EXPECT_TRUE(least <= *min) << text << ": " << least << " above " << *min;
    }
}

TEST(RequirementModelTest, IntersectsAgreesWithASearchOfTheCandidates) {
    Generator generator(1404);
    int intersecting = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Case a = Make(generator);
        const Case b = Make(generator);
        // The least version both take is the greater of two lower bounds, or the least
        // version: among the candidates of the two.
        Candidates candidates;
        candidates.AddAround(a.generated.model);
        candidates.AddAround(b.generated.model);
        bool expected = false;
        for (const Version& version : candidates.Versions()) {
            expected = expected || (ModelSatisfies(version, a.generated.model) &&
                                    ModelSatisfies(version, b.generated.model));
        }
        intersecting += expected ? 1 : 0;
        EXPECT_EQ(Intersects(a.requirement, b.requirement), expected)
            << "'" << a.generated.text << "' and '" << b.generated.text << "'";
        EXPECT_EQ(Intersects(b.requirement, a.requirement), expected);
    }
    // Both answers occur often enough to mean something.
    EXPECT_GT(intersecting, kRounds / 10);
    EXPECT_LT(intersecting, kRounds - kRounds / 10);
}

} // namespace
