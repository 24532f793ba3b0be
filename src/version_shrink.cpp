// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include "common/fields.h"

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
    const Detail::Fields given = Detail::FieldsOf(version);
    Detail::Fields fields{};
    for (int index = 0; index < Detail::kFieldCount; ++index) {
        fields.values[index] = ZeroIfAbsent(given.values[index]);
    }
    // Keeping one to three components cuts everything after them; any other count keeps four.
    if (count >= 1 && count < Detail::kFieldCount) {
        for (int index = count; index < Detail::kFieldCount; ++index) {
            fields.values[index] = -1;
        }
    }
    return Detail::MakeVersion(fields);
}

Version ShrinkVersionFromString(const std::string& text, std::int32_t count,
                                const std::string& separators) {
    return ShrinkVersion(VersionFromString(text, separators), count);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
