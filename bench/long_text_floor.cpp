// SPDX-License-Identifier: MIT
// Long texts beside the least work that reading each of them takes on x86-64, in plain SSE2
// over the same bytes, 64 bytes per step: for texts with separators, a loop that only
// classifies each byte as digit, separator or other; for a run of digits, only the test that its
// blocks are '0' (no byte of it can be a separator, and leading zeros carry no value) and the digit
// test of its last block. TryVersionFromString runs beside them with the set "." and with "._-".
// Names are LongText/implementation/kind/size, as bench/compare pairs them.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "parse/lanes.h"

#if defined(KELVANE_CORE_SSE2_SCAN)
#include <emmintrin.h>

namespace {

// The library's block and digit test, so that the floor tests each byte as its reading does.
constexpr std::size_t kBlock = Kelvane::Core::Util::Detail::kBlockBytes;
using Kelvane::Core::Util::Detail::DigitLanes;

__m128i Load(const char* bytes, std::size_t offset) {
    return Kelvane::Core::Util::Detail::LoadVector(bytes + offset);
}

// True when every byte is '0' to '9' or the separator: a block of four vectors per step, their
// tests combined without a branch, kept out of line like the library's reading.
__attribute__((noinline)) bool Sse2Classify(const char* bytes, std::size_t size, char separator) {
    if (size % kBlock != 0) {
        return false; // not measured: the texts are 64 KiB and 1 MiB
    }
    const __m128i separators = _mm_set1_epi8(separator);
    const auto valid = [&](std::size_t offset) {
        const __m128i lanes = Load(bytes, offset);
        return _mm_or_si128(DigitLanes(lanes), _mm_cmpeq_epi8(lanes, separators));
    };
    __m128i all = _mm_set1_epi8(-1);
    for (std::size_t offset = 0; offset != size; offset += kBlock) {
        all = _mm_and_si128(all,
                            _mm_and_si128(_mm_and_si128(valid(offset), valid(offset + 16)),
                                          _mm_and_si128(valid(offset + 32), valid(offset + 48))));
    }
    return _mm_movemask_epi8(all) == 0xFFFF;
}

// True when the text is a run of digits whose significant ones are in its last 64 bytes: one
// compare per vector for each block before those, combined without a branch, as the library's
// reading passes over blocks of leading zeros; the digit test for the last block.
__attribute__((noinline)) bool Sse2DigitRun(const char* bytes, std::size_t size) {
    if (size < kBlock || size % kBlock != 0) {
        return false; // not measured: the texts are 64 KiB and 1 MiB
    }
    const __m128i zero = _mm_set1_epi8('0');
    const auto zeros_at = [&](std::size_t offset) {
        return _mm_cmpeq_epi8(Load(bytes, offset), zero);
    };
    __m128i zeros = _mm_set1_epi8(-1);
    const std::size_t last = size - kBlock;
    for (std::size_t offset = 0; offset != last; offset += kBlock) {
        zeros = _mm_and_si128(
            zeros, _mm_and_si128(_mm_and_si128(zeros_at(offset), zeros_at(offset + 16)),
                                 _mm_and_si128(zeros_at(offset + 32), zeros_at(offset + 48))));
    }
    __m128i digits = _mm_set1_epi8(-1);
    for (std::size_t offset = last; offset != size; offset += 16) {
        digits = _mm_and_si128(digits, DigitLanes(Load(bytes, offset)));
    }
    return _mm_movemask_epi8(_mm_and_si128(zeros, digits)) == 0xFFFF;
}

// The same classify loop for a text of any length, as a caller would write it: blocks of four
// vectors, then the bytes after the last block one at a time. Below 64 bytes it is a byte loop,
// so its own cost curve steps down at 64 bytes.
__attribute__((noinline)) bool ClassifyAnyLength(const char* bytes, std::size_t size,
                                                 char separator) {
    const __m128i separators = _mm_set1_epi8(separator);
    const auto valid = [&](std::size_t offset) {
        const __m128i lanes = Load(bytes, offset);
        return _mm_or_si128(DigitLanes(lanes), _mm_cmpeq_epi8(lanes, separators));
    };
    __m128i all = _mm_set1_epi8(-1);
    std::size_t offset = 0;
    for (; size - offset >= kBlock; offset += kBlock) {
        all = _mm_and_si128(all,
                            _mm_and_si128(_mm_and_si128(valid(offset), valid(offset + 16)),
                                          _mm_and_si128(valid(offset + 32), valid(offset + 48))));
    }
    bool ok = _mm_movemask_epi8(all) == 0xFFFF;
    for (; offset != size; ++offset) {
        const char byte = bytes[offset];
        ok &= (byte >= '0' && byte <= '9') || byte == separator;
    }
    return ok;
}

std::string LongText(const std::string& kind, std::size_t size) {
    std::string text;
    if (kind == "repeated") {
        for (; text.size() < size; text += "1.2.3.4.") {
        }
    } else if (kind == "digits") {
        text = std::string(size - 1, '0') + "7";
    } else { // digits and separators at random after four small components
        std::mt19937 random(static_cast<std::mt19937::result_type>(size));
        std::uniform_int_distribution<int> pick(0, 10); // one byte in eleven is the separator
        text = "1.2.3.4.";
        while (text.size() < size) {
            const int value = pick(random);
            text += value == 10 ? '.' : static_cast<char>('0' + value);
        }
    }
    text.resize(size);
    return text;
}

template <typename Read> void ReadLong(benchmark::State& state, const std::string& kind,
                                       std::size_t size, Read read,
                                       const std::string& separators = ".") {
    const std::string text = LongText(kind, size);
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(text, separators));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

int RegisterLongTextFloor() {
    for (const char* kind : {"repeated", "digits", "mixed"}) {
        for (const std::size_t size : {std::size_t{64} << 10U, std::size_t{1} << 20U}) {
            const std::string suffix = std::string("/") + kind + "/" + std::to_string(size);
            benchmark::RegisterBenchmark(
                ("LongText/ours" + suffix).c_str(), [=](benchmark::State& s) {
                    ReadLong(s, kind, size, Kelvane::Core::Util::VersionFromString);
                });
            const bool digit_run = std::string(kind) == "digits";
            benchmark::RegisterBenchmark(
                ("LongText/try" + suffix).c_str(), [=](benchmark::State& s) {
                    ReadLong(s, kind, size, [](const std::string& text, const std::string& set) {
                        return Kelvane::Core::Util::TryVersionFromString(text.data(), text.size(),
                                                                         set.data(), set.size());
                    });
                });
            // The texts have no '_' or '-': each byte is still tested against all three.
            benchmark::RegisterBenchmark(
                ("LongText/try_set_._-" + suffix).c_str(), [=](benchmark::State& s) {
                    ReadLong(
                        s, kind, size,
                        [](const std::string& text, const std::string& set) {
                            return Kelvane::Core::Util::TryVersionFromString(
                                text.data(), text.size(), set.data(), set.size());
                        },
                        "._-");
                });
            benchmark::RegisterBenchmark(
                ("LongText/sse2_floor" + suffix).c_str(), [=](benchmark::State& s) {
                    ReadLong(s, kind, size,
                             [digit_run](const std::string& text, const std::string& set) {
                                 return digit_run ? Sse2DigitRun(text.data(), text.size())
                                                  : Sse2Classify(text.data(), text.size(), set[0]);
                             });
                });
        }
    }
    return 0;
}

// The cost curve from 16 to 256 bytes, every 16 bytes, of "1.2.3.4." repeated: each length
// against the classify loop of any length on the same bytes, and against the length 16 bytes
// shorter (the rows one above the other).
int RegisterCostCurve() {
    for (std::size_t size = 16; size <= 256; size += 16) {
        const std::string suffix = "/" + std::to_string(size);
        benchmark::RegisterBenchmark(("Curve/ours" + suffix).c_str(), [=](benchmark::State& s) {
            ReadLong(s, "repeated", size, Kelvane::Core::Util::VersionFromString);
        });
        benchmark::RegisterBenchmark(
            ("Curve/sse2_floor" + suffix).c_str(), [=](benchmark::State& s) {
                ReadLong(s, "repeated", size, [](const std::string& text, const std::string& set) {
                    return ClassifyAnyLength(text.data(), text.size(), set[0]);
                });
            });
    }
    return 0;
}

const int registered = RegisterLongTextFloor();
const int registered_curve = RegisterCostCurve();

} // namespace

#endif
