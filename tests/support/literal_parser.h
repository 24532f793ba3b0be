// SPDX-License-Identifier: MIT
// The parsing rules written the plain, slow way: Boost's split into one string per
// component, the C runtime's digit test over every byte, then the standard conversion of
// each used component from the fourth down to the first. The library must agree with it on
// every input; the benchmarks use it as the baseline.
#ifndef KELVANE_CORE_TESTS_LITERAL_PARSER_H
#define KELVANE_CORE_TESTS_LITERAL_PARSER_H

#include <kelvane/core/version.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include "locales.h"

namespace kelvane_test {

// Returns the version, or throws std::out_of_range("stoi argument out of range"), first
// storing into out_of_range_component, where given, the index of the component out of range.
inline Kelvane::Core::Version LiteralVersionFromString(const std::string& text,
                                                       const std::string& separators,
                                                       int* out_of_range_component = nullptr) {
    using Kelvane::Core::Version;
    if (text.empty()) {
        return Version();
    }
    std::vector<std::string> parts;
    boost::algorithm::split(parts, text, boost::algorithm::is_any_of(separators),
                            boost::algorithm::token_compress_off);
    for (const std::string& part : parts) {
        for (const char byte : part) {
            if (!RuntimeIsDigit(byte)) {
                return Version();
            }
        }
    }
    std::int32_t fields[4] = {-1, -1, -1, -1};
    const std::size_t used = parts.size() < 4 ? parts.size() : 4;
    for (std::size_t index = used; index-- > 0;) {
        long long value = 0;
        try {
            value = std::stoll(parts[index]);
        } catch (const std::invalid_argument&) {
            return Version();
        } catch (const std::out_of_range&) {
            value = std::numeric_limits<long long>::max();
        }
        if (value > std::numeric_limits<std::int32_t>::max()) {
            if (out_of_range_component != nullptr) {
                *out_of_range_component = static_cast<int>(index);
            }
            throw std::out_of_range("stoi argument out of range");
        }
        fields[index] = static_cast<std::int32_t>(value);
    }
    return Version(fields[0], fields[1], fields[2], fields[3]);
}

} // namespace kelvane_test

#endif
