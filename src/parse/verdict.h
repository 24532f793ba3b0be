// SPDX-License-Identifier: MIT
// The verdict that every reading gives once it has found the components: the first four are
// judged from the last one used down to major, and the first failure decides (an empty one
// gives the all-absent version, one out of range is handed to the out-of-range policy); then
// the fields are set together.
#ifndef KELVANE_CORE_SRC_PARSE_VERDICT_H
#define KELVANE_CORE_SRC_PARSE_VERDICT_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Kept out of line so that the throw does not weigh on the reading loops.
[[noreturn]] KELVANE_CORE_COLD inline void ThrowComponentOutOfRange() {
    throw std::out_of_range("stoi argument out of range");
}

struct Component {
    std::uint64_t value = 0; // above kComponentMax means out of range
    bool empty = true;       // no digit to convert: the conversion's invalid-argument case
};

// What a reading does with a component out of range, a template argument of every reading so
// that neither entry pays for the other. VersionFromString throws. Its texts are std::strings,
// so the byte after the text is a NUL that the short reading may read.
struct ThrowOutOfRange {
    static constexpr bool kReports = false;
    static constexpr bool kNulAfterText = true;
    [[noreturn]] void operator()(int /*index*/) const { ThrowComponentOutOfRange(); }
};

// TryVersionFromString records the component, and the reading returns the all-absent version.
// Its texts are any caller's bytes, so nothing after them is read.
struct ReportOutOfRange {
    static constexpr bool kReports = true;
    static constexpr bool kNulAfterText = false;
    void operator()(int index) noexcept { component = index; }
    std::int32_t component = -1; // -1 until a component is out of range
};

// True when the component of that index converts; false when it is empty, the conversion's
// invalid-argument case, or out of range, which out_of_range is told (and may throw).
template <typename OutOfRange>
KELVANE_CORE_INLINE bool Converts(const Component& component, int index, OutOfRange& out_of_range) {
    if (component.empty) {
        return false;
    }
    if (component.value > kComponentMax) {
        out_of_range(index);
        return false;
    }
    return true;
}

// The verdict on components converted as it asks for them: component_at(index) gives the
// component of that index, 0 for major. The result is made through the constructor.
template <typename ComponentAt, typename OutOfRange>
KELVANE_CORE_INLINE Version Verdict(int used, ComponentAt component_at, OutOfRange& out_of_range) {
    std::int32_t fields[kFieldCount] = {-1, -1, -1, -1};
    for (int index = used - 1; index >= 0; --index) {
        const Component component = component_at(index);
        if (!Converts(component, index, out_of_range)) {
            return AllAbsent();
        }
        fields[index] = static_cast<std::int32_t>(component.value);
    }
    return Version(fields[0], fields[1], fields[2], fields[3]);
}

// The verdict of a scan that kept the places of the first four separators it found (found of
// them, the count of all) in a text of size bytes: component index lies between the separator
// before it, or the start, and the one after it, or the end. convert(index, first, last) converts
// the component [first, last), offsets into the text.
template <typename ConvertBetween, typename OutOfRange>
KELVANE_CORE_INLINE Version VerdictBetweenSeparators(const std::size_t (&ends)[kFieldCount],
                                                     int found, std::size_t size,
                                                     ConvertBetween convert,
                                                     OutOfRange& out_of_range) {
    const int used = found < kFieldCount ? found + 1 : kFieldCount;
    return Verdict(
        used,
        [&](int index) {
            const std::size_t first = index == 0 ? 0 : ends[index - 1] + 1;
            const std::size_t last = index < found ? ends[index] : size;
            return convert(index, first, last);
        },
        out_of_range);
}

// The same verdict on components already at hand. Its loop has a fixed count, so that it
// unrolls, and it is kept in its caller, so that the fields stay in registers for MakeVersion.
template <typename OutOfRange>
KELVANE_CORE_INLINE Version VerdictInRegisters(int used, const Component (&components)[kFieldCount],
                                               OutOfRange& out_of_range) {
    // Made as the two field pairs the version is returned in: four fields put together in a
    // vector register would leave it through memory.
    FieldPairs fields = {{kAbsentPair, kAbsentPair}}; // absent unless converted
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = kFieldCount - 1; index >= 0; --index) {
        if (index < used) {
            if (!Converts(components[index], index, out_of_range)) {
                return MakeVersion(FieldPairs{{kAbsentPair, kAbsentPair}});
            }
            std::uint64_t& pair = fields.pairs[index / 2];
            pair = ReplaceField(pair, index % 2, components[index].value);
        }
    }
    return MakeVersion(fields);
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
