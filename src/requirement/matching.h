// SPDX-License-Identifier: MIT
// Whether a version lies in an interval: a validity test of its fields, then its key against
// the interval's two ends, all in registers.
#ifndef KELVANE_CORE_SRC_REQUIREMENT_MATCHING_H
#define KELVANE_CORE_SRC_REQUIREMENT_MATCHING_H

#include "../common/fields.h"
#include "../common/platform.h"
#include "forms.h"
#include "key.h"

#include <cstdint>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Version::IsValid() of the fields themselves, without the exported call; the tests combined
// bitwise, so that they are flag operations and no branch.
KELVANE_CORE_INLINE bool IsValidFields(const Fields& fields) noexcept {
    return (static_cast<unsigned>(fields.values[0] != -1) &
            static_cast<unsigned>(fields.values[1] >= -1) &
            static_cast<unsigned>(fields.values[2] >= -1) &
            static_cast<unsigned>(fields.values[3] >= -1)) != 0U;
}

// Combined bitwise, not short-circuit, as Version's operator<() does.
KELVANE_CORE_INLINE bool Contains(const Range& range, const Key& key) noexcept {
    return (static_cast<unsigned>(range.lower <= key) &
            static_cast<unsigned>(key <= range.upper)) != 0U;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
