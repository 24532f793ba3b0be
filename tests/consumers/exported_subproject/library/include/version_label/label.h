// SPDX-License-Identifier: MIT
#pragma once

#include <kelvane/core/version.h>

#include <string>

namespace VersionLabel {
// "v" and the version's text, or "unversioned" for an invalid one.
std::string Label(const Kelvane::Core::Version& version);
} // namespace VersionLabel
