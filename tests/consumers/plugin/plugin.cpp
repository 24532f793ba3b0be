// SPDX-License-Identifier: MIT
// The plugin's one entry point, found by name after loading: it parses, shrinks and writes back
// with the Kelvane Core linked into the plugin.
#include <kelvane/core/util/version_text.h>

#include <cstring>
#include <stdexcept>
#include <string>

extern "C" __attribute__((visibility("default"))) int
version_plugin_shrink(const char* text, int count, char* out, std::size_t size) {
    namespace Util = Kelvane::Core::Util;
    try {
        const std::string written =
            Util::VersionToString(Util::ShrinkVersionFromString(text, count, "."), 0, ".");
        if (written.size() >= size) {
            return -1;
        }
        std::memcpy(out, written.c_str(), written.size() + 1);
        return 0;
    } catch (const std::out_of_range&) {
        return -2;
    }
}
