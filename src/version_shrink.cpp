#include <kelvane/core/util/version_text.h>

#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace {

std::int32_t ZeroIfAbsent(std::int32_t component) noexcept {
    return component == -1 ? 0 : component;
}

} // namespace

Version ShrinkVersion(const Version& version, std::int32_t count) noexcept {
    Version shrunk(ZeroIfAbsent(version.GetMajor()), ZeroIfAbsent(version.GetMinor()),
                   ZeroIfAbsent(version.GetPatch()), ZeroIfAbsent(version.GetBuild()));
    // Falls through on purpose: keeping fewer components cuts everything after them.
    switch (count) {
    case 1:
        shrunk.SetMinor(-1);
        [[fallthrough]];
    case 2:
        shrunk.SetPatch(-1);
        [[fallthrough]];
    case 3:
        shrunk.SetBuild(-1);
        break;
    default:
        break; // every other count keeps all four
    }
    return shrunk;
}

Version ShrinkVersionFromString(const std::string& text, std::int32_t count,
                                const std::string& separators) {
    return ShrinkVersion(VersionFromString(text, separators), count);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
