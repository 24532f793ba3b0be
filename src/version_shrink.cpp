// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace {

constexpr int kFieldCount = 4;

std::int32_t ZeroIfAbsent(std::int32_t component) noexcept {
    return component == -1 ? 0 : component;
}

} // namespace

Version ShrinkVersion(const Version& version, std::int32_t count) noexcept {
    std::int32_t fields[kFieldCount] = {
        ZeroIfAbsent(version.GetMajor()), ZeroIfAbsent(version.GetMinor()),
        ZeroIfAbsent(version.GetPatch()), ZeroIfAbsent(version.GetBuild())};
    // Keeping one to three components cuts everything after them; any other count keeps four.
    if (count >= 1 && count < kFieldCount) {
        for (int index = count; index < kFieldCount; ++index) {
            fields[index] = -1;
        }
    }
    return Version(fields[0], fields[1], fields[2], fields[3]);
}

Version ShrinkVersionFromString(const std::string& text, std::int32_t count,
                                const std::string& separators) {
    return ShrinkVersion(VersionFromString(text, separators), count);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
