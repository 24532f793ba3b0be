// SPDX-License-Identifier: MIT
// The canonical text of a requirement: one alternative per interval, in order, each
// ">=A <B" with the parts it has, "*" for every version and "<*" for none.
#ifndef KELVANE_CORE_SRC_REQUIREMENT_WRITER_H
#define KELVANE_CORE_SRC_REQUIREMENT_WRITER_H

#include <kelvane/core/version_requirement.h>

#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

std::string CanonicalText(const VersionRequirement& requirement);

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
