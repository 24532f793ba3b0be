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
namespace Detail {
namespace {

constexpr VersionToCharsResult kTooLarge(char* last) noexcept {
    return {last, std::errc::value_too_large};
}

// Out of line, so that the register writer's path saves none of the registers this one needs.
KELVANE_CORE_NOINLINE VersionToCharsResult WriteGeneralInto(char* first, char* last,
                                                            const Fields fields, int components,
                                                            const char* separator,
                                                            std::size_t separator_size) noexcept {
    if (separator_size == 0) {
        separator = ""; // an empty view may hold no pointer, and memcpy takes none
    }
    const std::size_t length = TextLength(fields, components, separator_size);
    if (length > static_cast<std::size_t>(last - first)) {
        return kTooLarge(last);
    }
    WriteText(first, fields, components, Separator{separator, separator_size});
    return {first + length, std::errc()};
}

// The register writer's text for one count, stored where it ends, so that each count keeps its
// text in registers up to the stores. False when the text is not the register writer's.
template <int Components>
KELVANE_CORE_INLINE bool WriteInRegisters(char* first, char* last, const Fields& fields,
                                          char separator, VersionToCharsResult& result) noexcept {
    const RegisterTextIfFits assembled = Assemble<Components>(fields, separator);
    if (!assembled) {
        return false;
    }
    const std::size_t length = assembled.text.bits / 8;
    if (length > static_cast<std::size_t>(last - first)) {
        result = kTooLarge(last);
        return true;
    }
    StoreRegisterText(first, assembled.text);
    result = {first + length, std::errc()};
    return true;
}

} // namespace
} // namespace Detail

VersionToCharsResult VersionToChars(char* first, char* last, const Version& version,
                                    std::int32_t count, const char* separator,
                                    std::size_t separator_size) noexcept {
    const Detail::Fields fields = Detail::FieldsOf(version);
    const int components = Detail::ComponentCount(fields, count);
    if (separator_size == 1) {
        VersionToCharsResult result;
        switch (components) {
        case 0:
            return {first, std::errc()};
        case 1:
            if (Detail::WriteInRegisters<1>(first, last, fields, *separator, result)) {
                return result;
            }
            break;
        case 2:
            if (Detail::WriteInRegisters<2>(first, last, fields, *separator, result)) {
                return result;
            }
            break;
        case 3:
            if (Detail::WriteInRegisters<3>(first, last, fields, *separator, result)) {
                return result;
            }
            break;
        default:
            if (Detail::WriteInRegisters<4>(first, last, fields, *separator, result)) {
                return result;
            }
            break;
        }
    }
    return Detail::WriteGeneralInto(first, last, fields, components, separator, separator_size);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
