// SPDX-License-Identifier: MIT
// Loads the plugin as a host program would, without linking it or Kelvane Core, and checks
// the answers of the library inside it, an exception thrown and caught in there among them.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

using Shrink = int (*)(const char*, int, char*, std::size_t);

int main() {
    void* plugin = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "cannot load the plugin: %s\n", dlerror());
        return 1;
    }
    void* entry = dlsym(plugin, "version_plugin_shrink");
    if (entry == nullptr) {
        std::fprintf(stderr, "the plugin has no version_plugin_shrink: %s\n", dlerror());
        return 1;
    }
    Shrink shrink = nullptr;
    std::memcpy(&shrink, &entry, sizeof shrink);
    char text[32];
    int failures = 0;
    if (shrink("5.3.12", 2, text, sizeof text) != 0 || std::strcmp(text, "5.3") != 0) {
        std::fprintf(stderr, "plugin: '5.3.12' shrunk to 2 is not 5.3\n");
        ++failures;
    }
    if (shrink("2147483648", 2, text, sizeof text) != -2) {
        std::fprintf(stderr, "plugin: '2147483648' did not throw std::out_of_range inside\n");
        ++failures;
    }
    dlclose(plugin);
    if (failures == 0) {
        std::puts("plugin consumer: all checks passed");
    }
    return failures == 0 ? 0 : 1;
}
