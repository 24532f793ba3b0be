// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace {

constexpr int kFieldCount = 4;
constexpr std::size_t kMaxDigits = 11; // "-2147483648"

// Only the highest present component decides; major is written even when absent.
int AutomaticCount(const std::int32_t* values) noexcept {
    int count = kFieldCount;
    while (count > 1 && values[count - 1] == -1) {
        --count;
    }
    return count;
}

// Room for every text whose separators are short: built on the stack, then copied once
// into a string that needs no allocation when it fits the string's own buffer.
constexpr std::size_t kStackCapacity = 128;

char* WriteComponents(char* out, const std::int32_t* values, int fields,
                      const std::string& separator) noexcept {
    out = std::to_chars(out, out + kMaxDigits, values[0]).ptr;
    for (int index = 1; index < fields; ++index) {
        out += separator.copy(out, separator.size());
        out = std::to_chars(out, out + kMaxDigits, values[index]).ptr;
    }
    return out;
}

} // namespace

std::string VersionToString(const Version& version, std::int32_t count,
                            const std::string& separator) {
    if (count < 0) {
        return std::string();
    }
    const std::int32_t values[kFieldCount] = {version.GetMajor(), version.GetMinor(),
                                              version.GetPatch(), version.GetBuild()};
    const int fields = count == 0 ? AutomaticCount(values) : std::min(count, kFieldCount);
    const std::size_t capacity = static_cast<std::size_t>(fields) * kMaxDigits +
                                 static_cast<std::size_t>(fields - 1) * separator.size();
    if (capacity <= kStackCapacity) {
        char buffer[kStackCapacity];
        return std::string(buffer, WriteComponents(buffer, values, fields, separator));
    }
    // Long separators: the text outgrows any small buffer anyway, so one allocation of the
    // upper bound, trimmed afterwards, is the least it can cost.
    std::string text(capacity, '\0');
    char* const begin = text.data();
    text.resize(
        static_cast<std::size_t>(WriteComponents(begin, values, fields, separator) - begin));
    return text;
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
