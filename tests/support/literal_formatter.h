// SPDX-License-Identifier: MIT
// The writing rules the plain way: the automatic count from the highest present component,
// then each written component's std::to_string, joined by the separator. The library must
// agree with it for every version, count and separator.
#ifndef KELVANE_CORE_TESTS_LITERAL_FORMATTER_H
#define KELVANE_CORE_TESTS_LITERAL_FORMATTER_H

#include <kelvane/core/version.h>

#include <cstdint>
#include <string>

namespace kelvane_test {

inline std::string LiteralVersionToString(const Kelvane::Core::Version& version, std::int32_t count,
                                          const std::string& separator) {
    const std::int32_t fields[4] = {version.GetMajor(), version.GetMinor(), version.GetPatch(),
                                    version.GetBuild()};
    if (count == 0) {
        count = 1;
        for (int index = 1; index < 4; ++index) {
            if (fields[index] != -1) {
                count = index + 1;
            }
        }
    }
    std::string text;
    for (int index = 0; index < count && index < 4; ++index) {
        if (index != 0) {
            text += separator;
        }
        text += std::to_string(fields[index]);
    }
    return text;
}

} // namespace kelvane_test

#endif
