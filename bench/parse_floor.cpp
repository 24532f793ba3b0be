// SPDX-License-Identifier: MIT
#include "call_floor.h"

#include "../src/common/fields.h"

namespace call_floor {

// Made from its fields as the readings make their result (src/common/fields.h): the exported
// constructor would add a call and four stores read back as two loads.
Kelvane::Core::Version Parse(const std::string& /*text*/, const std::string& /*separators*/) {
    namespace Detail = Kelvane::Core::Util::Detail;
    return Detail::MakeVersion(Detail::Fields{{1, 2, 10, -1}});
}

} // namespace call_floor
