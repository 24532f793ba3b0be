// SPDX-License-Identifier: MIT
// Shrinking written the plain way: fill each -1 with 0, then cut after count components.
#ifndef KELVANE_CORE_FUZZ_SHRINK_MODEL_H
#define KELVANE_CORE_FUZZ_SHRINK_MODEL_H

#include <kelvane/core/version.h>

#include <cstdint>

// Gives the fuzz targets an expected result to compare the library's shrinking with; a count
// outside 1 to 3 cuts nothing, so all four components stay.
inline Kelvane::Core::Version ShrinkModel(const Kelvane::Core::Version& version,
                                          std::int32_t count) {
    std::int32_t fields[4] = {version.GetMajor(), version.GetMinor(), version.GetPatch(),
                              version.GetBuild()};
    for (int index = 0; index < 4; ++index) {
        if (fields[index] == -1) {
            fields[index] = 0;
        }
        // Must follow the fill, which would turn the cut's -1 into 0: (1, -1, -1, -1) with count 2
        // gives (1, 0, -1, -1).
        if (count >= 1 && count <= 3 && index >= count) {
            fields[index] = -1;
        }
    }
    return Kelvane::Core::Version(fields[0], fields[1], fields[2], fields[3]);
}

#endif
