// SPDX-License-Identifier: MIT
// The verdict that every reading gives once it has found the components: the first four are
// judged from the last one used down to major, and the first failure decides (an empty one
// gives the all-absent version, one out of range throws); then the fields are set together.
#ifndef KELVANE_CORE_SRC_PARSE_VERDICT_H
#define KELVANE_CORE_SRC_PARSE_VERDICT_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"

#include <cstdint>
#include <stdexcept>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Kept out of line so that the throw does not weigh on the reading loops.
[[noreturn]] KELVANE_CORE_COLD inline void ThrowComponentOutOfRange() {
    throw std::out_of_range("stoi argument out of range");
}

struct Component {
    std::uint64_t value = 0; // above kComponentMax means out of range
    bool empty = true;       // no digit to convert: the conversion's invalid-argument case
};

// True when the component converts; false when it is empty, the conversion's invalid-argument
// case; throws when it is out of range.
inline bool ConvertsOrThrows(const Component& component) {
    if (component.empty) {
        return false;
    }
    if (component.value > kComponentMax) {
        ThrowComponentOutOfRange();
    }
    return true;
}

// The verdict on components converted as it asks for them: component_at(index) gives the
// component of that index, 0 for major. The result is made through the constructor.
template <typename ComponentAt> Version Verdict(int used, ComponentAt component_at) {
    std::int32_t fields[kFieldCount] = {-1, -1, -1, -1};
    for (int index = used - 1; index >= 0; --index) {
        const Component component = component_at(index);
        if (!ConvertsOrThrows(component)) {
            return AllAbsent();
        }
        fields[index] = static_cast<std::int32_t>(component.value);
    }
    return Version(fields[0], fields[1], fields[2], fields[3]);
}

// The same verdict on components already at hand. Its loop has a fixed count, so that it
// unrolls, and it is kept in its caller, so that the fields stay in registers for MakeVersion.
KELVANE_CORE_INLINE Version VerdictInRegisters(int used,
                                               const Component (&components)[kFieldCount]) {
    Fields fields = {{-1, -1, -1, -1}}; // absent unless converted
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = kFieldCount - 1; index >= 0; --index) {
        if (index < used) {
            if (!ConvertsOrThrows(components[index])) {
                return AllAbsent();
            }
            fields.values[index] = static_cast<std::int32_t>(components[index].value);
        }
    }
    return MakeVersion(fields);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
