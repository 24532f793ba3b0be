// SPDX-License-Identifier: MIT
// VersionToString: the register writer takes the common text, the general writer the rest
// (format/writers.h).
#include <kelvane/core/util/version_text.h>

#include "common/fields.h"
#include "format/general_writer.h"
#include "format/register_writer.h"
#include "format/writers.h"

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
