// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Two ASCII digits for each value 0 to 99.
constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

void WritePair(char* out, unsigned value) noexcept {
    std::memcpy(out, kDigitPairs + std::size_t{2} * value, 2);
}

// Components below 10000, nearly all that versions have, are written at their known length
// with at most two digit pairs and no loop; the rest, negative ones included, by to_chars.
char* WriteNumber(char* out, std::int32_t value) noexcept {
    if (value < 0 || value >= 10000) {
        return std::to_chars(out, out + kMaxDigits, value).ptr;
    }
    const auto number = static_cast<unsigned>(value);
    if (number < 10) {
        *out = static_cast<char>('0' + number);
        return out + 1;
    }
    if (number < 100) {
        WritePair(out, number);
        return out + 2;
    }
    if (number < 1000) {
        *out = static_cast<char>('0' + number / 100);
        WritePair(out + 1, number % 100);
        return out + 3;
    }
    WritePair(out, number / 100);
    WritePair(out + 2, number % 100);
    return out + 4;
}

// The separator as a byte of its own when it is one, the common case: copying it through
// std::string::copy costs more than all the digits.
char* WriteSeparator(char* out, const std::string& separator) noexcept {
    if (separator.size() == 1) {
        *out = separator[0];
        return out + 1;
    }
    return std::copy(separator.begin(), separator.end(), out);
}

char* WriteComponents(char* out, const std::int32_t* values, int fields,
                      const std::string& separator) noexcept {
    out = WriteNumber(out, values[0]);
    for (int index = 1; index < fields; ++index) {
        out = WriteNumber(WriteSeparator(out, separator), values[index]);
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
