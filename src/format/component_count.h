// SPDX-License-Identifier: MIT
// How many components VersionToString writes, from the count asked for and the fields.
#ifndef KELVANE_CORE_SRC_FORMAT_COMPONENT_COUNT_H
#define KELVANE_CORE_SRC_FORMAT_COMPONENT_COUNT_H

#include "../common/fields.h"

#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// How many components are written: only the highest present one decides the automatic
// count, and major is written even when absent; a negative count writes none.
inline int ComponentCount(const Fields& fields, std::int32_t count) noexcept {
    if (count > 0) {
        return count < kFieldCount ? count : kFieldCount;
    }
    if (count < 0) {
        return 0;
    }
    const std::int32_t* const values = fields.values;
    return values[3] != -1 ? 4 : values[2] != -1 ? 3 : values[1] != -1 ? 2 : 1;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
