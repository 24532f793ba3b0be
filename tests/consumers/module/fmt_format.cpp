// SPDX-License-Identifier: MIT
// {fmt} support comes from its header, which a file that imports the module may include.
#include <kelvane/core/version_fmt.h>

#include <string>

import kelvane.core;

bool FormatsWithFmt() {
    const Kelvane::Core::Version version = Kelvane::Core::Util::VersionFromString("5.3.12", ".");
    return fmt::format("[{:>7}]", version) == "[ 5.3.12]";
}
