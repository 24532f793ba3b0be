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

// Version::IsValid() of the fields themselves, without the exported call: minor, patch and
// build are each at least -1 when each plus one, in 64 bits, has no sign bit, so one test
// covers all three.
KELVANE_CORE_INLINE bool IsValidFields(const Fields& fields) noexcept {
    const std::int64_t raised = (std::int64_t{fields.values[1]} + 1) |
                                (std::int64_t{fields.values[2]} + 1) |
                                (std::int64_t{fields.values[3]} + 1);
    return (static_cast<unsigned>(fields.values[0] != -1) & static_cast<unsigned>(raised >= 0)) !=
           0U;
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
