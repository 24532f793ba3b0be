// SPDX-License-Identifier: MIT
// Long texts beside the least work that reading them takes on x86-64: a plain SSE2 loop that
// only classifies each byte as digit, separator or other, over the same bytes; and
// TryVersionFromString with the set "." and with "._-". Names are
// LongText/implementation/kind/size, as bench/compare pairs them.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>

namespace {

// True when every byte is '0' to '9' or the separator: one vector of 16 bytes per step, kept
// out of line like the library's reading.
__attribute__((noinline)) bool Sse2Classify(const char* bytes, std::size_t size, char separator) {
    const __m128i separators = _mm_set1_epi8(separator);
    __m128i valid = _mm_set1_epi8(-1);
    std::size_t offset = 0;
    for (; size - offset >= 16; offset += 16) {
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + offset));
        const __m128i digits =
            _mm_cmplt_epi8(_mm_add_epi8(lanes, _mm_set1_epi8(0x50)), _mm_set1_epi8(-118));
        valid = _mm_and_si128(valid, _mm_or_si128(digits, _mm_cmpeq_epi8(lanes, separators)));
    }
    bool rest_valid = true;
    for (; offset != size; ++offset) {
        const unsigned digit = static_cast<unsigned char>(bytes[offset]) - unsigned{'0'};
        rest_valid &= digit < 10U || bytes[offset] == separator;
    }
    return rest_valid && _mm_movemask_epi8(valid) == 0xFFFF;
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
                ("LongText/sse2_classify" + suffix).c_str(), [=](benchmark::State& s) {
                    ReadLong(s, kind, size, [](const std::string& text, const std::string& set) {
                        return Sse2Classify(text.data(), text.size(), set[0]);
                    });
                });
        }
    }
    return 0;
}

const int registered = RegisterLongTextFloor();

} // namespace

#endif
