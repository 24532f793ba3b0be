#include <kelvane/core/util/version_text.h>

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
int AutomaticCount(const Version& version) noexcept {
    if (version.HasBuild()) {
        return 4;
    }
    if (version.HasPatch()) {
        return 3;
    }
    if (version.HasMinor()) {
        return 2;
    }
    return 1;
}

struct Decimal {
    char digits[kMaxDigits];
    std::size_t size;
};

Decimal ToDecimal(std::int32_t value) noexcept {
    Decimal decimal{};
    const std::to_chars_result result =
        std::to_chars(decimal.digits, decimal.digits + kMaxDigits, value);
    decimal.size = static_cast<std::size_t>(result.ptr - decimal.digits);
    return decimal;
}

} // namespace

std::string VersionToString(const Version& version, std::int32_t count,
                            const std::string& separator) {
    const int written = count == 0 ? AutomaticCount(version) : count;
    if (written < 1) {
        return std::string();
    }
    const int fields = written < kFieldCount ? written : kFieldCount;

    const std::int32_t values[kFieldCount] = {version.GetMajor(), version.GetMinor(),
                                              version.GetPatch(), version.GetBuild()};
    Decimal decimals[kFieldCount];
    std::size_t size = separator.size() * static_cast<std::size_t>(fields - 1);
    for (int index = 0; index < fields; ++index) {
        decimals[index] = ToDecimal(values[index]);
        size += decimals[index].size;
    }

    // One allocation at most: the exact size is known before the first byte is written.
    std::string text(size, '\0');
    char* out = &text[0];
    for (int index = 0; index < fields; ++index) {
        if (index != 0) {
            std::memcpy(out, separator.data(), separator.size());
            out += separator.size();
        }
        std::memcpy(out, decimals[index].digits, decimals[index].size);
        out += decimals[index].size;
    }
    return text;
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
