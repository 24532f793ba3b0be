// SPDX-License-Identifier: MIT
// VersionToChars: VersionToString's text written into the caller's buffer by the same writers
// (format/), in the order that format/choose_writer.h gives: the piece writer, the register
// writer, the general writer. Each stores exactly the text's bytes: the piece writer puts back
// the bytes after the text that its stores reach, the register writer's text leaves its
// registers in overlapping stores that end with it, and the general writer is measured before
// it writes. Nothing is written when the text does not fit.
#include <kelvane/core/util/version_chars.h>

#include "common/fields.h"
#include "format/choose_writer.h"
#include "format/component_count.h"
#include "format/general_writer.h"
#include "format/piece_writer.h"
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

// The common text of one count put together in registers and stored exactly, for a buffer
// without room for the piece writer's stores; any other text goes to the general writer.
template <int Components>
KELVANE_CORE_NOINLINE VersionToCharsResult WriteExactly(char* first, char* last,
                                                        const Fields fields,
                                                        const char* separator) noexcept {
    const RegisterTextIfFits assembled = Assemble<Components>(fields, *separator);
    if (!assembled) {
        return WriteGeneralInto(first, last, fields, Components, separator, 1);
    }
    const std::size_t length = assembled.text.bits / 8;
    if (length > static_cast<std::size_t>(last - first)) {
        return kTooLarge(last);
    }
    StoreRegisterText(first, assembled.text);
    return {first + length, std::errc()};
}

// The common text of one count (pieces.h), stored as pieces straight into the buffer where it
// has room for their stores. Out of line, one function for each count, so that each keeps to
// the registers its count needs and the entry needs none of its own.
template <int Components>
KELVANE_CORE_NOINLINE VersionToCharsResult WriteCommonText(char* first, char* last,
                                                           const Fields fields,
                                                           const char* separator) noexcept {
    if (char* const end = StorePieces<Components>(first, last, fields, *separator)) {
        return {end, std::errc()};
    }
    static_assert(TriesPieceWriterFirst(Destination::kCallersBuffer), "pieces, then registers");
    return WriteExactly<Components>(first, last, fields, separator);
}

} // namespace
} // namespace Detail

VersionToCharsResult VersionToChars(char* first, char* last, const Version& version,
                                    std::int32_t count, const char* separator,
                                    std::size_t separator_size) noexcept {
    const Detail::Fields fields = Detail::FieldsOf(version);
    const int components = Detail::ComponentCount(fields, count);
    if (Detail::TriesCommonTextWriters(separator_size)) {
        switch (components) {
        case 0:
            return {first, std::errc()};
        case 1:
            return Detail::WriteCommonText<1>(first, last, fields, separator);
        case 2:
            return Detail::WriteCommonText<2>(first, last, fields, separator);
        case 3:
            return Detail::WriteCommonText<3>(first, last, fields, separator);
        default:
            return Detail::WriteCommonText<4>(first, last, fields, separator);
        }
    }
    return Detail::WriteGeneralInto(first, last, fields, components, separator, separator_size);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
