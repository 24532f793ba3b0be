// SPDX-License-Identifier: MIT
// The scalar reference: plain code that keeps the library's reading and writing rules, written
// for the benchmarks only, to show what the library's readings and writers gain over the
// straightforward way. One pass over the bytes with a single compare for a one-byte separator
// set and a 256-entry table, built on every call, otherwise; digits accumulated during the
// scan, the verdict after it; std::to_chars into a local buffer, then the string. It is not a
// lower bound (the library's readings do less work per byte) and not a second library.
#ifndef KELVANE_CORE_BENCH_SCALAR_REFERENCE_H
#define KELVANE_CORE_BENCH_SCALAR_REFERENCE_H

#include <kelvane/core/version.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace scalar_reference {

struct Component {
    std::uint64_t value;
    bool empty;
};

template <typename IsSeparator>
Kelvane::Core::Version ParseWith(const std::string& text, IsSeparator is_separator) {
    constexpr std::uint64_t kMax = 2147483647;
    if (text.empty()) {
        return {};
    }
    Component parts[4] = {};
    int count = 0;
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (is_separator(c)) {
            if (count < 4) {
                parts[count] = {value, digits == 0};
            }
            ++count;
            value = 0;
            digits = 0;
            continue;
        }
        const unsigned d = static_cast<unsigned char>(c) - static_cast<unsigned>('0');
        if (d > 9) {
            return {};
        }
        const std::uint64_t next = value * 10 + d;
        value = next > kMax ? kMax + 1 : next;
        ++digits;
    }
    if (count < 4) {
        parts[count] = {value, digits == 0};
    }
    ++count;
    std::int32_t fields[4] = {-1, -1, -1, -1};
    for (int i = (count < 4 ? count : 4) - 1; i >= 0; --i) {
        if (parts[i].empty) {
            return {};
        }
        if (parts[i].value > kMax) {
            throw std::out_of_range("stoi argument out of range");
        }
        fields[i] = static_cast<std::int32_t>(parts[i].value);
    }
    return Kelvane::Core::Version(fields[0], fields[1], fields[2], fields[3]);
}

inline Kelvane::Core::Version Parse(const std::string& text, const std::string& separators) {
    if (separators.size() == 1) {
        const char separator = separators[0];
        return ParseWith(text, [separator](char c) { return c == separator; });
    }
    std::array<bool, 256> table{};
    for (const char c : separators) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return ParseWith(text, [&table](char c) { return table[static_cast<unsigned char>(c)]; });
}

inline std::string Format(const Kelvane::Core::Version& version, int count,
                          const std::string& separator) {
    if (count == 0) {
        count = version.HasBuild() ? 4 : version.HasPatch() ? 3 : version.HasMinor() ? 2 : 1;
    }
    if (count < 1) {
        return {};
    }
    const std::int32_t fields[4] = {version.GetMajor(), version.GetMinor(), version.GetPatch(),
                                    version.GetBuild()};
    char buffer[256];
    char* out = buffer;
    char* const end = buffer + sizeof buffer;
    for (int i = 0; i < (count < 4 ? count : 4); ++i) {
        if (i != 0) {
            if (separator.size() > static_cast<std::size_t>(end - out) - 11) {
                return {}; // not measured: the bench uses short separators
            }
            out = std::copy(separator.begin(), separator.end(), out);
        }
        out = std::to_chars(out, end, fields[i]).ptr;
    }
    return std::string(buffer, out);
}

} // namespace scalar_reference

#endif
