// SPDX-License-Identifier: MIT
#include "call_floor.h"

#include <type_traits>

namespace call_floor {

namespace {

struct Fields {
    std::int32_t values[4];
};

} // namespace

// Made from its fields with a bit cast, as the parser makes its result: the exported
// constructor would add a call and four stores read back as two loads.
Kelvane::Core::Version Parse(const std::string& /*text*/, const std::string& /*separators*/) {
    constexpr Fields fields{{1, 2, 10, -1}};
#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
    if constexpr (sizeof(Kelvane::Core::Version) == sizeof(Fields) &&
                  std::is_trivially_copyable<Kelvane::Core::Version>::value) {
        return __builtin_bit_cast(Kelvane::Core::Version, fields);
    }
#endif
#endif
    return Kelvane::Core::Version(fields.values[0], fields.values[1], fields.values[2],
                                  fields.values[3]);
}

} // namespace call_floor
