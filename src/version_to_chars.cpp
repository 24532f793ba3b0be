// SPDX-License-Identifier: MIT
// VersionToChars: VersionToString's text written into the caller's buffer by the same writers
// (format/), choosing between them as VersionToString does. Both store exactly the text's
// bytes: the register writer's text leaves its registers in overlapping stores that end with
// it, and the general writer is measured before it writes. Nothing is written when the text
// does not fit.
#include <kelvane/core/util/version_chars.h>

#include "common/fields.h"
#include "format/component_count.h"
#include "format/general_writer.h"
#include "format/register_writer.h"

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace Kelvane {
namespace Core {
namespace Util {

VersionToCharsResult VersionToChars(char* first, char* last, const Version& version,
                                    std::int32_t count, const char* separator,
                                    std::size_t separator_size) noexcept {
    const auto room = static_cast<std::size_t>(last - first);
    const Detail::Fields fields = Detail::FieldsOf(version);
    const int components = Detail::ComponentCount(fields, count);
    if (separator_size == 1) {
        const Detail::RegisterTextIfFits assembled =
            Detail::AssembleInRegisters(fields, components, separator[0]);
        if (assembled) {
            const std::size_t length = assembled.text.bits / 8;
            if (length > room) {
                return {last, std::errc::value_too_large};
            }
            Detail::StoreRegisterText(first, assembled.text);
            return {first + length, std::errc()};
        }
    }
    if (separator_size == 0) {
        separator = ""; // an empty view may hold no pointer, and memcpy takes none
    }
    const std::size_t length = Detail::TextLength(fields, components, separator_size);
    if (length > room) {
        return {last, std::errc::value_too_large};
    }
    Detail::WriteText(first, fields, components, Detail::Separator{separator, separator_size});
    return {first + length, std::errc()};
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
