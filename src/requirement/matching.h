// SPDX-License-Identifier: MIT
// Whether a version lies in an interval: a validity test of its fields, then its key against
// the interval's two ends, all in registers.
#ifndef KELVANE_CORE_SRC_REQUIREMENT_MATCHING_H
#define KELVANE_CORE_SRC_REQUIREMENT_MATCHING_H

#include "../common/fields.h"
#include "../common/platform.h"
#include "forms.h"
#include "key.h"

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Version::IsValid() of the fields themselves, without the exported call.
KELVANE_CORE_INLINE bool IsValidFields(const Fields& fields) noexcept {
    return fields.values[0] != -1 && fields.values[1] >= -1 && fields.values[2] >= -1 &&
           fields.values[3] >= -1;
}

KELVANE_CORE_INLINE bool Contains(const Range& range, const Key& key) noexcept {
    return range.lower <= key && key <= range.upper;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
