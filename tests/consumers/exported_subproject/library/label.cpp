// SPDX-License-Identifier: MIT
#include <version_label/label.h>

#include <kelvane/core/util/version_text.h>

namespace VersionLabel {
std::string Label(const Kelvane::Core::Version& version) {
    if (!version.IsValid()) {
        return "unversioned";
    }
    // Count 0 writes the components the version has, so 1.2.0 keeps its zero and gives "v1.2.0".
    return "v" + Kelvane::Core::Util::VersionToString(version, 0, ".");
}
} // namespace VersionLabel
