// SPDX-License-Identifier: MIT
// Uses the installed VersionLabel and, through its public dependency, Kelvane Core.
#include <kelvane/core/util/version_text.h>
#include <version_label/label.h>

#include <cstdio>

int main() {
    const std::string label =
        VersionLabel::Label(Kelvane::Core::Util::VersionFromString("1.2.0", "."));
    if (label != "v1.2.0") {
        std::fprintf(stderr, "label is '%s', expected 'v1.2.0'\n", label.c_str());
        return 1;
    }
    std::puts("consumer of an exported subproject: all checks passed");
    return 0;
}
