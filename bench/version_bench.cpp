// SPDX-License-Identifier: MIT
// Parsing, formatting, shrinking, sorting and hashing, each measured side by side with the
// scalar reference (plain code with the same rules), a floor (the call floor, an exported
// function that only returns the result, for parsing and formatting; the same work inline for
// sorting and hashing), the literal approach (Boost split into strings), and Qt's
// QVersionNumber where Qt is installed; writing into a buffer and {fmt} (where installed)
// beside VersionToString.
// Names are Group/implementation/case, which is what bench/compare pairs up. Allocations per
// call are reported as the "allocs" counter. The version requirement rows are in
// requirement_bench.cpp.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "call_floor.h"
#include "counted_run.h"
#include "inline_floor.h"
#include "requirement_bench.h"
#include "scalar_reference.h"
#include "support/literal_parser.h"

#ifdef KELVANE_BENCH_WITH_FMT
#include <kelvane/core/version_fmt.h>
#endif

#ifdef KELVANE_BENCH_WITH_QT
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>
#include <QtCore/QVersionNumber>
#endif

namespace {

using Kelvane::Core::Version;
namespace Util = Kelvane::Core::Util;

using counted_run::Run;

struct ParseCase {
    const char* name;
    std::string text;
    std::string separators;
};

const std::vector<ParseCase>& ParseCases() {
    static const std::vector<ParseCase> cases = {
        {"1.2.10", "1.2.10", "."},
        {"10.20.300.4000", "10.20.300.4000", "."},
        {"leading_zeros", std::string(40, '0') + "1.2", "."},
        {"eight_components", "1.2.3.4.5.6.7.8", "."},
        {"rejected_at_first_byte", "v1.2.3", "."},
        {"rejected_at_last_byte", "1.2.3.4a", "."},
        {"separator_set_3_bytes", "1-2_3.4", ".-_"},
        {"1.2.10/separators:._-", "1.2.10", "._-"},
        {"10.20.300.4000/separators:._-", "10.20.300.4000", "._-"},
        // Of 20 to 31 bytes, which the word scan reads on x86-64 too.
        {"28_bytes", "1.2.3.4.5.6.7.8.9.10.11.12.1", "."},
        {"27_bytes/separators:._-", "10.20.300.4000-50000_600000", "._-"},
        {"28_bytes/separator:0", "1020304050607080911121314151", "0"},
    };
    return cases;
}

void RegisterParse() {
    for (const ParseCase& c : ParseCases()) {
        const std::string suffix = std::string("/") + c.name;
        benchmark::RegisterBenchmark(("Parse/ours" + suffix).c_str(), [c](benchmark::State& s) {
            Run(s,
                [&] { benchmark::DoNotOptimize(Util::VersionFromString(c.text, c.separators)); });
        });
        benchmark::RegisterBenchmark(
            ("Parse/scalar_reference" + suffix).c_str(), [c](benchmark::State& s) {
                Run(s, [&] {
                    benchmark::DoNotOptimize(scalar_reference::Parse(c.text, c.separators));
                });
            });
        benchmark::RegisterBenchmark(("Parse/floor" + suffix).c_str(), [c](benchmark::State& s) {
            Run(s, [&] { benchmark::DoNotOptimize(call_floor::Parse(c.text, c.separators)); });
        });
        benchmark::RegisterBenchmark(("Parse/literal" + suffix).c_str(), [c](benchmark::State& s) {
            Run(s, [&] {
                benchmark::DoNotOptimize(
                    kelvane_test::LiteralVersionFromString(c.text, c.separators));
            });
        });
#ifdef KELVANE_BENCH_WITH_QT
        if (c.separators == ".") {
            benchmark::RegisterBenchmark(("Parse/qt" + suffix).c_str(), [c](benchmark::State& s) {
                const QLatin1StringView view(c.text.data(), static_cast<qsizetype>(c.text.size()));
                Run(s, [&] { benchmark::DoNotOptimize(QVersionNumber::fromString(view)); });
            });
        }
#endif
    }
}

// The strict reading without exceptions on the same cases, beside VersionFromString's
// figures; and a caller holding a view of 40 bytes inside a larger buffer, which otherwise
// builds a std::string (an allocation above 15 bytes) to call VersionFromString.
void RegisterTryParse() {
    for (const ParseCase& c : ParseCases()) {
        const std::string suffix = std::string("/") + c.name;
        benchmark::RegisterBenchmark(("TryParse/ours" + suffix).c_str(), [c](benchmark::State& s) {
            const std::string_view text(c.text);
            const std::string_view separators(c.separators);
            Run(s, [&] { benchmark::DoNotOptimize(Util::TryVersionFromString(text, separators)); });
        });
    }
    static const std::string buffer = "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.1 and more bytes";
    const std::string_view view(buffer.data(), 40);
    benchmark::RegisterBenchmark("View40/ours/try_from_view", [view](benchmark::State& s) {
        Run(s, [&] { benchmark::DoNotOptimize(Util::TryVersionFromString(view, ".")); });
    });
    benchmark::RegisterBenchmark("View40/ours/parse_string_at_hand", [view](benchmark::State& s) {
        const std::string text(view);
        Run(s, [&] { benchmark::DoNotOptimize(Util::VersionFromString(text, ".")); });
    });
    benchmark::RegisterBenchmark("View40/ours/string_then_parse", [view](benchmark::State& s) {
        Run(s, [&] { benchmark::DoNotOptimize(Util::VersionFromString(std::string(view), ".")); });
    });
}

// Parse time against text length: it must grow linearly, with no allocation.
void ParseLength(benchmark::State& state) {
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '0') + ".1";
    Run(state, [&] { benchmark::DoNotOptimize(Util::VersionFromString(text, ".")); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseLength)
    ->Name("ParseLength/ours")
    ->RangeMultiplier(8)
    ->Range(64, 1 << 20)
    ->Complexity(benchmark::oN);

// The hostile texts, from 64 KiB (in the cache) to 64 MiB (from memory), beside the scalar
// reference; a steady time per byte shows that nothing grows faster than the text.
std::string LongText(const std::string& kind, std::size_t size) {
    if (kind == "digits") {
        return std::string(size - 1, '0') + "7";
    }
    if (kind == "separators") {
        return std::string(size, '.');
    }
    // Digits and separators at random after four small components, so that the result is
    // (1, 2, 3, 4) and every byte still takes the character test; with '0' as the separator
    // (which only the word scan reads, at any length), the same text with '0' for '.'.
    if (kind == "zero_separated") {
        std::string text = LongText("mixed", size);
        std::replace(text.begin(), text.end(), '.', '0');
        return text;
    }
    std::mt19937 random(static_cast<std::mt19937::result_type>(size));
    std::uniform_int_distribution<int> pick(0, 10); // one byte in eleven is the separator
    std::string text = "1.2.3.4.";
    text.resize(size);
    for (std::size_t index = 8; index < size; ++index) {
        const int value = pick(random);
        text[index] = value == 10 ? '.' : static_cast<char>('0' + value);
    }
    return text;
}

template <typename Parse>
void ParseLong(benchmark::State& state, const std::string& kind, std::size_t size, Parse parse) {
    const std::string text = LongText(kind, size);
    const std::string separators = kind == "zero_separated" ? "0" : ".";
    Run(state, [&] { benchmark::DoNotOptimize(parse(text, separators)); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void RegisterParseLong() {
    for (const char* kind : {"digits", "separators", "mixed", "zero_separated"}) {
        for (const std::size_t size : {std::size_t{64} << 10U, std::size_t{1} << 20U,
                                       std::size_t{8} << 20U, std::size_t{64} << 20U}) {
            const std::string suffix = std::string("/") + kind + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(
                ("ParseLong/ours" + suffix).c_str(),
                [=](benchmark::State& s) { ParseLong(s, kind, size, Util::VersionFromString); });
            benchmark::RegisterBenchmark(
                ("ParseLong/scalar_reference" + suffix).c_str(),
                [=](benchmark::State& s) { ParseLong(s, kind, size, scalar_reference::Parse); });
        }
    }
}

void RegisterFormat() {
    const Version versions[] = {Version(1, 2, 10), Version(10, 20, 300, 4000)};
    const char* const names[] = {"1.2.10", "10.20.300.4000"};
    for (int v = 0; v < 2; ++v) {
        const Version version = versions[v];
        for (const std::string separator : {".", " :: "}) {
            for (int count = 0; count <= 4; ++count) {
                const std::string suffix = std::string("/") + names[v] +
                                           "/count:" + std::to_string(count) + "/separator:'" +
                                           separator + "'";
                benchmark::RegisterBenchmark(
                    ("Format/ours" + suffix).c_str(), [=](benchmark::State& s) {
                        Run(s, [&] {
                            benchmark::DoNotOptimize(
                                Util::VersionToString(version, count, separator));
                        });
                    });
                // The floor returns a string of the case's own length, as ours must.
                const std::string text = scalar_reference::Format(version, count, separator);
                benchmark::RegisterBenchmark(
                    ("Format/floor" + suffix).c_str(), [=](benchmark::State& s) {
                        call_floor::SetFormatText(text);
                        Run(s, [&] {
                            benchmark::DoNotOptimize(call_floor::Format(version, count, separator));
                        });
                    });
                benchmark::RegisterBenchmark(
                    ("Format/scalar_reference" + suffix).c_str(), [=](benchmark::State& s) {
                        Run(s, [&] {
                            benchmark::DoNotOptimize(
                                scalar_reference::Format(version, count, separator));
                        });
                    });
#ifdef KELVANE_BENCH_WITH_QT
                if (count == 0 && separator == ".") {
                    benchmark::RegisterBenchmark(
                        ("Format/qt" + suffix).c_str(), [=](benchmark::State& s) {
                            const QVersionNumber qt =
                                QVersionNumber::fromString(QLatin1StringView(names[v]));
                            Run(s, [&] { benchmark::DoNotOptimize(qt.toString()); });
                        });
                }
#endif
            }
        }
    }
}

// The text into a buffer on the stack, and through {fmt}, each beside VersionToString of the
// same version (the peer "to_string"); {fmt} also beside its formatting of the text itself.
void RegisterToChars() {
    const Version versions[] = {Version(1, 2, 10), Version(10, 20, 300, 4000)};
    const char* const names[] = {"1.2.10", "10.20.300.4000"};
    for (int v = 0; v < 2; ++v) {
        const Version version = versions[v];
        const std::string suffix = std::string("/") + names[v];
        const auto to_string = [=](benchmark::State& s) {
            Run(s, [&] { benchmark::DoNotOptimize(Util::VersionToString(version, 0, ".")); });
        };
        benchmark::RegisterBenchmark(("ToChars/ours" + suffix).c_str(), [=](benchmark::State& s) {
            char buffer[Util::MaxVersionTextLength(0, 1)];
            Run(s, [&] {
                benchmark::DoNotOptimize(
                    Util::VersionToChars(buffer, buffer + sizeof buffer, version, 0, ".", 1));
                benchmark::ClobberMemory();
            });
        });
        benchmark::RegisterBenchmark(("ToChars/to_string" + suffix).c_str(), to_string);
#ifdef KELVANE_BENCH_WITH_FMT
        benchmark::RegisterBenchmark(("FmtFormat/ours" + suffix).c_str(), [=](benchmark::State& s) {
            Run(s, [&] { benchmark::DoNotOptimize(fmt::format("{}", version)); });
        });
        benchmark::RegisterBenchmark(("FmtFormat/to_string" + suffix).c_str(), to_string);
        // {fmt}'s own cost for a text of this length, the floor of any formatter.
        benchmark::RegisterBenchmark(
            ("FmtFormat/fmt_string_view" + suffix).c_str(), [=](benchmark::State& s) {
                const fmt::string_view text(names[v]);
                Run(s, [&] { benchmark::DoNotOptimize(fmt::format("{}", text)); });
            });
#endif
    }
}

// is >> v from a stream that is rewound for every read, beside the rewinding alone, beside the
// least that any extraction of the text does (the peer "stream_floor") and beside
// VersionFromString of the same text (the peer "parse").
void RegisterStream() {
    for (const char* text : {"1.2.10", "10.20.300.4000"}) {
        const std::string suffix = std::string("/") + text;
        benchmark::RegisterBenchmark(("Stream/ours" + suffix).c_str(), [=](benchmark::State& s) {
            std::istringstream in(text);
            Version version;
            Run(s, [&] {
                in.clear();
                in.seekg(0);
                in >> version;
                benchmark::DoNotOptimize(version);
            });
        });
        benchmark::RegisterBenchmark(("Stream/rewind" + suffix).c_str(), [=](benchmark::State& s) {
            std::istringstream in(text);
            Run(s, [&] {
                in.clear();
                in.seekg(0);
                benchmark::DoNotOptimize(in.rdstate());
            });
        });
        // The rewinding, the sentry, the whole get area taken in place as the run, the buffer
        // asked for more at its end, eofbit, and a version stored through the exported
        // constructor: what >> spends above it is the conversion of the run.
        benchmark::RegisterBenchmark(
            ("Stream/stream_floor" + suffix).c_str(), [=](benchmark::State& s) {
                using Area = Kelvane::Core::Detail::GetArea;
                std::istringstream in(text);
                Version version;
                Run(s, [&] {
                    in.clear();
                    in.seekg(0);
                    const std::istream::sentry ready(in);
                    std::streambuf& buffer = *in.rdbuf();
                    Area::Bump(buffer, static_cast<int>(Area::End(buffer) - Area::Next(buffer)));
                    benchmark::DoNotOptimize(buffer.sgetc());
                    version = Version(1, 2, 10, -1);
                    benchmark::DoNotOptimize(version);
                    in.setstate(std::ios_base::eofbit);
                });
            });
        benchmark::RegisterBenchmark(("Stream/parse" + suffix).c_str(), [=](benchmark::State& s) {
            const std::string string(text);
            Run(s, [&] { benchmark::DoNotOptimize(Util::VersionFromString(string, ".")); });
        });
    }
}

void ShrinkValue(benchmark::State& state) {
    const Version version(1, 2, 10);
    Run(state, [&] { benchmark::DoNotOptimize(Util::ShrinkVersion(version, 2)); });
}
BENCHMARK(ShrinkValue)->Name("Shrink/ours/value");

void ShrinkText(benchmark::State& state) {
    const std::string text = "1.2.10";
    Run(state, [&] { benchmark::DoNotOptimize(Util::ShrinkVersionFromString(text, 2, ".")); });
}
BENCHMARK(ShrinkText)->Name("Shrink/ours/text");

// 4096 versions drawn from a small range, so that many share their leading components.
std::vector<inline_floor::Fields> SortInput() {
    std::mt19937 random(4096);
    std::uniform_int_distribution<std::int32_t> component(0, 20);
    std::vector<inline_floor::Fields> input(4096);
    for (auto& fields : input) {
        for (auto& field : fields.values) {
            field = component(random);
        }
    }
    return input;
}

template <typename Item, typename Less = std::less<Item>>
void SortCopies(benchmark::State& state, const std::vector<Item>& input, Less less = Less()) {
    std::vector<Item> work = input; // every later copy reuses this capacity
    Run(state, [&] {
        work = input;
        std::sort(work.begin(), work.end(), less);
        benchmark::DoNotOptimize(work.data());
    });
}

void SortOurs(benchmark::State& state) {
    std::vector<Version> input;
    for (const auto& f : SortInput()) {
        input.emplace_back(f.values[0], f.values[1], f.values[2], f.values[3]);
    }
    SortCopies(state, input);
}
BENCHMARK(SortOurs)->Name("Sort/ours/4096");

// The same sort with Version's comparison inlined on plain fields.
void SortInline(benchmark::State& state) { SortCopies(state, SortInput(), inline_floor::Less); }
BENCHMARK(SortInline)->Name("Sort/inline_floor/4096");

#ifdef KELVANE_BENCH_WITH_QT
void SortQt(benchmark::State& state) {
    std::vector<QVersionNumber> input;
    for (const auto& f : SortInput()) {
        input.push_back(QVersionNumber({f.values[0], f.values[1], f.values[2], f.values[3]}));
    }
    SortCopies(state, input);
}
BENCHMARK(SortQt)->Name("Sort/qt/4096");
#endif

// One version hashed per iteration, read from memory each time, beside the same mix on four
// plain integers.
void HashOurs(benchmark::State& state) {
    Version version(1, 2, 10);
    const std::hash<Version> hash;
    Run(state, [&] {
        benchmark::DoNotOptimize(version);
        benchmark::DoNotOptimize(hash(version));
    });
}
BENCHMARK(HashOurs)->Name("Hash/ours/1.2.10");

void HashPlain(benchmark::State& state) {
    std::int32_t fields[4] = {1, 2, 10, -1};
    Run(state, [&] {
        benchmark::DoNotOptimize(fields);
        benchmark::DoNotOptimize(inline_floor::Hash(fields[0], fields[1], fields[2], fields[3]));
    });
}
BENCHMARK(HashPlain)->Name("Hash/inline_floor/1.2.10");

} // namespace

int main(int argc, char** argv) {
    RegisterParse();
    RegisterTryParse();
    RegisterParseLong();
    RegisterFormat();
    RegisterToChars();
    RegisterStream();
    requirement_bench::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
