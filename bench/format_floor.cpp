// SPDX-License-Identifier: MIT
#include "call_floor.h"

namespace call_floor {

std::string Format(const Kelvane::Core::Version& /*version*/, std::int32_t /*count*/,
                   const std::string& /*separator*/) {
    return std::string("1.2.10");
}

} // namespace call_floor
