// SPDX-License-Identifier: MIT
// What the writers of version text behind Util::VersionToString share. VersionToString picks
// one (version_format.cpp): the register writer (register_writer.h), for a one-byte separator
// and components from -1 to 9999 whose text fits the small-string buffer, and the general
// writer (general_writer.h) for everything. Each writes exactly what VersionToString writes
// for every text it takes.
#ifndef KELVANE_CORE_SRC_FORMAT_WRITERS_H
#define KELVANE_CORE_SRC_FORMAT_WRITERS_H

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
