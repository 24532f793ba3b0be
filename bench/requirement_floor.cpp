// SPDX-License-Identifier: MIT
#include "call_floor.h"

namespace call_floor {

Kelvane::Core::Util::RequirementFromCharsResult ReadRequirement(const char* text,
                                                                std::size_t size) {
    Kelvane::Core::Util::RequirementFromCharsResult result;
    // One past the last byte, as if the whole text had been consumed: text + 6 for "^1.2.3".
    result.ptr = text + size;
    // A value-initialized errc is zero, the value that means no error.
    result.ec = std::errc();
    return result;
}

bool Satisfies(const Kelvane::Core::Version& /*version*/,
               const Kelvane::Core::VersionRequirement& /*requirement*/) {
    return true;
}

} // namespace call_floor
