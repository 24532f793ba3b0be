// SPDX-License-Identifier: MIT
// The general writer: any count, separator and value. The text is measured, then written once,
// straight into the result at its exact length: no copy from a buffer, no allocation when it
// fits the small-string buffer, and one when it does not. Inline, so that VersionToString keeps
// the fields in registers; each component is written by one out-of-line function.
#ifndef KELVANE_CORE_SRC_FORMAT_GENERAL_WRITER_H
#define KELVANE_CORE_SRC_FORMAT_GENERAL_WRITER_H

#include "../common/fields.h"
#include "../common/platform.h"
#include "decimal.h"
#include "small_string.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Unrolled over the four components, so that each stays in a register.
inline std::size_t TextLength(const Fields& fields, int components,
                              std::size_t separator_size) noexcept {
    if (components == 0) {
        return 0;
    }
    std::size_t length = ComponentLength(fields.values[0]);
    if (components > 1) {
        length += separator_size + ComponentLength(fields.values[1]);
    }
    if (components > 2) {
        length += separator_size + ComponentLength(fields.values[2]);
    }
    if (components > 3) {
        length += separator_size + ComponentLength(fields.values[3]);
    }
    return length;
}

inline char* WriteTwoPairsAtMost(char* out, std::uint32_t value) noexcept {
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100) {
        WritePair(out, value);
        return out + 2;
    }
    if (value < 1000) {
        *out = static_cast<char>('0' + value / 100);
        WritePair(out + 1, value % 100);
        return out + 3;
    }
    WritePair(out, value / 100);
    WritePair(out + 2, value % 100);
    return out + 4;
}

// Any other component: its length is known, so it is written from the back, two digits at a
// time.
inline char* WriteFromTheBack(char* out, std::int32_t value) noexcept {
    if (value < 0) {
        *out = '-';
    }
    char* const end = out + ComponentLength(value);
    char* digit = end;
    std::uint32_t magnitude = Magnitude(value);
    while (magnitude >= 100) {
        digit -= 2;
        WritePair(digit, magnitude % 100);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        WritePair(digit - 2, magnitude);
    } else {
        digit[-1] = static_cast<char>('0' + magnitude);
    }
    return end;
}

KELVANE_CORE_NOINLINE inline char* WriteComponent(char* out, std::int32_t value) noexcept {
    const auto bits = static_cast<std::uint32_t>(value);
    return bits <= kFourDigitsMax ? WriteTwoPairsAtMost(out, bits) : WriteFromTheBack(out, value);
}

// The separator as a pointer and a length held in registers: the text's char stores may alias
// the string that holds it, which would make the compiler read it anew after each of them.
struct Separator {
    const char* data;
    std::size_t size;
};

// A separator of 4 to 8 bytes as two 4-byte copies that overlap in the middle: copies of a
// fixed size are inlined as a load and a store each, where a copy of a size only known at run
// time is a call to memcpy.
inline char* WriteFourToEightBytes(char* out, const Separator& separator) noexcept {
    std::memcpy(out, separator.data, 4);
    std::memcpy(out + separator.size - 4, separator.data + separator.size - 4, 4);
    return out + separator.size;
}

// A one-byte separator, the common case, as a single store rather than a call to memcpy, and
// one of 4 to 8 bytes without a call either. 2 and 3 bytes take memcpy: copying them the same
// way makes this too large for GCC to inline.
inline char* WriteSeparator(char* out, const Separator& separator) noexcept {
    if (separator.size == 1) {
        *out = *separator.data;
        return out + 1;
    }
    if (separator.size >= 4 && separator.size <= 8) {
        return WriteFourToEightBytes(out, separator);
    }
    std::memcpy(out, separator.data, separator.size);
    return out + separator.size;
}

// Unrolled like TextLength().
inline void WriteText(char* out, const Fields& fields, int components,
                      const Separator& separator) noexcept {
    if (components == 0) {
        return;
    }
    out = WriteComponent(out, fields.values[0]);
    if (components > 1) {
        out = WriteComponent(WriteSeparator(out, separator), fields.values[1]);
    }
    if (components > 2) {
        out = WriteComponent(WriteSeparator(out, separator), fields.values[2]);
    }
    if (components > 3) {
        WriteComponent(WriteSeparator(out, separator), fields.values[3]);
    }
}

// The first components of fields, 0 to kFieldCount of them, with any separator between them.
KELVANE_CORE_INLINE std::string WriteGeneral(const Fields& fields, int components,
                                             const char* separator_data,
                                             std::size_t separator_size) {
    const Separator separator{separator_data, separator_size};
    const std::size_t length = TextLength(fields, components, separator.size);
    std::string text =
        FitsSmallStringBuffer(length) ? BlankSmallString() : std::string(length, '\0');
    WriteText(text.data(), fields, components, separator);
    text.erase(length);
    return text;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
