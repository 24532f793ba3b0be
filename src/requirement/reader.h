// SPDX-License-Identifier: MIT
// The reading of a requirement's text in one pass, each alternative's comparators intersected
// as they are read and each alternative added to the intervals as it ends.
#ifndef KELVANE_CORE_SRC_REQUIREMENT_READER_H
#define KELVANE_CORE_SRC_REQUIREMENT_READER_H

#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <system_error>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

struct ReadOutcome {
    const char* ptr;
    std::errc ec;
};

// Reads [text, text + size) into requirement, which starts empty; leaves it empty unless the
// outcome's ec is std::errc(). Runs out of memory only for more than four separate intervals,
// and then reads on to the end, so that a text that is no requirement still says why.
ReadOutcome ReadRequirement(const char* text, std::size_t size,
                            VersionRequirement& requirement) noexcept;

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
