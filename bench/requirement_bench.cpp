// SPDX-License-Identifier: MIT
// Version requirements: reading a requirement and matching versions against it beside Rust's
// semver crate (VersionReq::parse and VersionReq::matches, where bench/rust_semver was built)
// and the call floor (an exported function that only returns a result of the same type), and
// the greatest satisfying version of a million beside a plain loop that does only the two
// comparisons of the requirement's one interval inline, the least any such search can cost.
// node-semver's rows come from bench/node_semver.js, which bench/compare runs on the texts of
// the Satisfies rows and the versions this program names in its report's context.
#include "requirement_bench.h"

#include <kelvane/core/version.h>
#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "call_floor.h"
#include "counted_run.h"
#include "inline_floor.h"

#ifdef KELVANE_BENCH_WITH_RUST_SEMVER
#include "rust_semver/rust_semver.h"
#endif

namespace requirement_bench {
namespace {

using counted_run::Run;
using Kelvane::Core::Version;
using Kelvane::Core::VersionRequirement;
namespace Util = Kelvane::Core::Util;

struct RequirementText {
    std::string ours;
    std::string rust; // the same requirement in VersionReq's grammar: comparators take commas
};

// Both name the versions [1.2.3, 2.0.0).
const std::vector<RequirementText>& Texts() {
    static const std::vector<RequirementText> texts = {
        {"^1.2.3", "^1.2.3"},
        {">=1.2.3 <2.0.0", ">=1.2.3, <2.0.0"},
    };
    return texts;
}

struct Triple {
    std::int32_t major;
    std::int32_t minor;
    std::int32_t patch;
};

// Below, at and above the lower end, inside, at the upper end and far below: each Satisfies
// row matches all six per iteration.
const std::vector<Triple>& MatchedVersions() {
    static const std::vector<Triple> versions = {{1, 2, 2},   {1, 2, 3}, {1, 5, 9},
                                                 {1, 99, 99}, {2, 0, 0}, {0, 9, 9}};
    return versions;
}

std::string VersionsForContext() {
    std::string joined;
    for (const Triple& t : MatchedVersions()) {
        joined += (joined.empty() ? "" : " ") + std::to_string(t.major) + "." +
                  std::to_string(t.minor) + "." + std::to_string(t.patch);
    }
    return joined;
}

VersionRequirement Read(const std::string& text) {
    return Util::RequirementFromChars(text.data(), text.size()).requirement;
}

bool Reads(const std::string& text) {
    return static_cast<bool>(Util::RequirementFromChars(text.data(), text.size()));
}

void RegisterReading() {
    for (const RequirementText& text : Texts()) {
        benchmark::RegisterBenchmark(
            ("ReadRequirement/ours/" + text.ours).c_str(), [text](benchmark::State& s) {
                if (!Reads(text.ours)) {
                    s.SkipWithError("not read as a requirement");
                    return;
                }
                Run(s, [&] {
                    benchmark::DoNotOptimize(
                        Util::RequirementFromChars(text.ours.data(), text.ours.size()));
                });
            });
        benchmark::RegisterBenchmark(
            ("ReadRequirement/floor/" + text.ours).c_str(), [text](benchmark::State& s) {
                Run(s, [&] {
                    benchmark::DoNotOptimize(
                        call_floor::ReadRequirement(text.ours.data(), text.ours.size()));
                });
            });
#ifdef KELVANE_BENCH_WITH_RUST_SEMVER
        benchmark::RegisterBenchmark(
            ("ReadRequirement/rust_semver/" + text.ours).c_str(), [text](benchmark::State& s) {
                if (!kelvane_bench_semver_req_reads(text.rust.data(), text.rust.size())) {
                    s.SkipWithError("not read as a requirement");
                    return;
                }
                Run(s, [&] {
                    benchmark::DoNotOptimize(
                        kelvane_bench_semver_req_reads(text.rust.data(), text.rust.size()));
                });
            });
#endif
    }
}

#ifdef KELVANE_BENCH_WITH_RUST_SEMVER
// A VersionReq handle for the lifetime of one benchmark.
class RustRequirement {
public:
    explicit RustRequirement(const std::string& text)
        : handle_(kelvane_bench_semver_req_parse(text.data(), text.size())) {}
    RustRequirement(const RustRequirement&) = delete;
    RustRequirement& operator=(const RustRequirement&) = delete;
    ~RustRequirement() { kelvane_bench_semver_req_free(handle_); }

    const KelvaneBenchSemverReq* get() const { return handle_; }

private:
    KelvaneBenchSemverReq* handle_;
};

bool Matches(const RustRequirement& requirement, const Triple& t) {
    return kelvane_bench_semver_req_matches(requirement.get(), static_cast<std::uint64_t>(t.major),
                                            static_cast<std::uint64_t>(t.minor),
                                            static_cast<std::uint64_t>(t.patch));
}
#endif

void RegisterMatching() {
    std::vector<Version> versions;
    for (const Triple& t : MatchedVersions()) {
        versions.emplace_back(t.major, t.minor, t.patch);
    }
    for (const RequirementText& text : Texts()) {
        benchmark::RegisterBenchmark(
            ("Satisfies/ours/" + text.ours).c_str(), [text, versions](benchmark::State& s) {
                if (!Reads(text.ours)) {
                    s.SkipWithError("not read as a requirement");
                    return;
                }
                const VersionRequirement requirement = Read(text.ours);
                Run(s, [&] {
                    for (const Version& version : versions) {
                        benchmark::DoNotOptimize(Util::Satisfies(version, requirement));
                    }
                });
            });
        benchmark::RegisterBenchmark(
            ("Satisfies/floor/" + text.ours).c_str(), [text, versions](benchmark::State& s) {
                const VersionRequirement requirement = Read(text.ours);
                Run(s, [&] {
                    for (const Version& version : versions) {
                        benchmark::DoNotOptimize(call_floor::Satisfies(version, requirement));
                    }
                });
            });
#ifdef KELVANE_BENCH_WITH_RUST_SEMVER
        benchmark::RegisterBenchmark(
            ("Satisfies/rust_semver/" + text.ours).c_str(), [text](benchmark::State& s) {
                const RustRequirement requirement(text.rust);
                if (requirement.get() == nullptr) {
                    s.SkipWithError("not read as a requirement");
                    return;
                }
                // Both must give the same answers, or the rows do not measure the same work.
                const VersionRequirement ours = Read(text.ours);
                for (const Triple& t : MatchedVersions()) {
                    if (Matches(requirement, t) !=
                        Util::Satisfies(Version(t.major, t.minor, t.patch), ours)) {
                        s.SkipWithError("VersionReq::matches and Satisfies disagree");
                        return;
                    }
                }
                Run(s, [&] {
                    for (const Triple& t : MatchedVersions()) {
                        benchmark::DoNotOptimize(Matches(requirement, t));
                    }
                });
            });
#endif
    }
}

// A million versions in random order, of three components and now and then four, about a
// fifth of them in [1.2.3, 2.0.0): which ones is no pattern a branch predictor can learn.
const std::vector<inline_floor::Fields>& MillionFields() {
    static const std::vector<inline_floor::Fields> fields = [] {
        std::mt19937 random(1U << 20U);
        std::uniform_int_distribution<std::int32_t> major(0, 3);
        std::uniform_int_distribution<std::int32_t> minor_or_patch(0, 15);
        std::uniform_int_distribution<std::int32_t> build(-3, 9); // below 0 means absent
        std::vector<inline_floor::Fields> made(std::size_t{1} << 20U);
        for (inline_floor::Fields& f : made) {
            const std::int32_t b = build(random);
            f = {{major(random), minor_or_patch(random), minor_or_patch(random), b < 0 ? -1 : b}};
        }
        return made;
    }();
    return fields;
}

const std::vector<Version>& MillionVersions() {
    static const std::vector<Version> versions = [] {
        std::vector<Version> made;
        made.reserve(MillionFields().size());
        for (const inline_floor::Fields& f : MillionFields()) {
            made.emplace_back(f.values[0], f.values[1], f.values[2], f.values[3]);
        }
        return made;
    }();
    return versions;
}

constexpr const char* kMaxSatisfyingText = ">=1.2.3 <2.0.0";

// The greatest version in [lower, upper), the first of equal ones, with Version's comparison
// inlined on plain fields and no branch but the rare one that takes a new greatest.
const inline_floor::Fields* MaxInInterval(const std::vector<inline_floor::Fields>& versions,
                                          const inline_floor::Fields& lower,
                                          const inline_floor::Fields& upper) {
    const inline_floor::Fields* best = nullptr;
    inline_floor::Fields best_value = lower;
    for (const inline_floor::Fields& version : versions) {
        const auto at_or_above = static_cast<unsigned>(!inline_floor::Less(version, lower));
        const auto below = static_cast<unsigned>(inline_floor::Less(version, upper));
        const auto greater = static_cast<unsigned>(best == nullptr) |
                             static_cast<unsigned>(inline_floor::Less(best_value, version));
        if ((at_or_above & below & greater) != 0U) {
            best = &version;
            best_value = version;
        }
    }
    return best;
}

void MaxSatisfyingOurs(benchmark::State& state) {
    const std::vector<Version>& versions = MillionVersions();
    const VersionRequirement requirement = Read(kMaxSatisfyingText);
    const Version* const first = versions.data();
    const Version* const last = first + versions.size();
    Run(state, [&] { benchmark::DoNotOptimize(Util::MaxSatisfying(first, last, requirement)); });
}

void MaxSatisfyingFloor(benchmark::State& state) {
    const std::vector<inline_floor::Fields>& versions = MillionFields();
    const inline_floor::Fields lower = {{1, 2, 3, -1}};
    const inline_floor::Fields upper = {{2, 0, 0, -1}};
    // The loop must find the version that MaxSatisfying finds, or it does other work.
    const std::vector<Version>& copies = MillionVersions();
    const Version* const ours =
        Util::MaxSatisfying(copies.data(), copies.data() + copies.size(), Read(kMaxSatisfyingText));
    const inline_floor::Fields* const floor = MaxInInterval(versions, lower, upper);
    if (floor == nullptr || ours - copies.data() != floor - versions.data()) {
        state.SkipWithError("the plain loop and MaxSatisfying disagree");
        return;
    }
    Run(state, [&] { benchmark::DoNotOptimize(MaxInInterval(versions, lower, upper)); });
}

void RegisterMaxSatisfying() {
    const std::string suffix = std::string("/") + kMaxSatisfyingText + " of 1M";
    benchmark::RegisterBenchmark(("MaxSatisfying/ours" + suffix).c_str(), MaxSatisfyingOurs);
    benchmark::RegisterBenchmark(("MaxSatisfying/inline_floor" + suffix).c_str(),
                                 MaxSatisfyingFloor);
}

} // namespace

void Register() {
    benchmark::AddCustomContext("satisfies_versions", VersionsForContext());
    RegisterReading();
    RegisterMatching();
    RegisterMaxSatisfying();
}

} // namespace requirement_bench
