// SPDX-License-Identifier: MIT
// VersionToString: the text in a new std::string, through the writers that format/choose_writer.h
// chooses: the register writer (register_writer.h) for the common text whose text fits the
// small-string buffer, which says when a text is not for it, then the general writer
// (general_writer.h). Each writes exactly what VersionToString writes for every text it takes.
#include <kelvane/core/util/version_text.h>

#include "common/fields.h"
#include "format/choose_writer.h"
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
    static_assert(!Detail::TriesPieceWriterFirst(Detail::Destination::kNewString),
                  "a new string is made at the text's length, with no room after it");
    if (Detail::TriesCommonTextWriters(separator.size())) {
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
