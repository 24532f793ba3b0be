// SPDX-License-Identifier: MIT
// VersionToString picks one of the writers in format/, as VersionFromString picks a reading:
// the register writer (register_writer.h) takes a one-byte separator and components from -1 to
// 9999 whose text fits the small-string buffer, and says when a text is not for it; the general
// writer (general_writer.h) takes every text. Each writes exactly what VersionToString writes
// for every text it takes.
#include <kelvane/core/util/version_text.h>

#include "common/fields.h"
#include "format/component_count.h"
#include "format/general_writer.h"
#include "format/register_writer.h"

#include <cstdint>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {

std::string VersionToString(const Version& version, std::int32_t count,
                            const std::string& separator) {
    const Detail::Fields fields = Detail::FieldsOf(version);
    const int components = Detail::ComponentCount(fields, count);
    if (separator.size() == 1) {
        const Detail::RegisterTextIfFits assembled =
            Detail::AssembleInRegisters(fields, components, separator[0]);
        if (assembled) {
            return Detail::RegisterTextString(assembled.text);
        }
    }
    return Detail::WriteGeneral(fields, components, separator.data(), separator.size());
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
