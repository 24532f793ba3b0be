// SPDX-License-Identifier: MIT
// Lets GoogleTest print versions as their four components.
#ifndef KELVANE_CORE_TESTS_VERSION_PRINTER_H
#define KELVANE_CORE_TESTS_VERSION_PRINTER_H

#include <kelvane/core/version.h>

#include <ostream>

namespace Kelvane {
namespace Core {

inline void PrintTo(const Version& version, std::ostream* out) {
    *out << '(' << version.GetMajor() << ", " << version.GetMinor() << ", " << version.GetPatch()
         << ", " << version.GetBuild() << ')';
}

} // namespace Core
} // namespace Kelvane

#endif
