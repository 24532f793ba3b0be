// SPDX-License-Identifier: MIT
// The four fields of a Version as the internals read and make them: as an array, major first,
// and as the two 8-byte halves (field pairs) that x86-64 Linux, arm64, ppc64el and riscv64
// return a Version in (64-bit Windows and s390x return it through memory). Both are bit casts
// of the object: no call of the exported getters or constructor, and no store of four fields
// read back as two loads, which store-to-load forwarding cannot serve (docs/benchmarks.md).
#ifndef KELVANE_CORE_SRC_COMMON_FIELDS_H
#define KELVANE_CORE_SRC_COMMON_FIELDS_H

#include <kelvane/core/version.h>

#include "platform.h"

#include <cstdint>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

constexpr int kFieldCount = 4;

struct Fields {
    std::int32_t values[kFieldCount];
};

struct FieldPairs {
    std::uint64_t pairs[kFieldCount / 2];
};

// A standard-layout Version of exactly four int32_t that is trivially copyable (version.cpp
// asserts all three) has the bits of its fields in declaration order, major first. Any other
// layout, such as the grown Version of the ABI tests, takes the getters and the constructor.
template <typename Value>
constexpr bool kIsFourFields = (sizeof(Value) == sizeof(Fields)) &&
                               (std::is_trivially_copyable<Value>::value) &&
                               (std::is_standard_layout<Value>::value);

constexpr std::uint64_t kAbsentPair = ~std::uint64_t{0};

// In memory the first field of a pair is its low half on a little-endian machine and its high
// half on a big-endian one.
constexpr unsigned kFirstFieldShift = kBigEndian ? 32 : 0;
constexpr unsigned kSecondFieldShift = 32 - kFirstFieldShift;
constexpr std::uint64_t kFieldMask = 0xFFFFFFFF;

inline std::uint64_t FieldPair(std::int32_t first, std::int32_t second) noexcept {
    return std::uint64_t{static_cast<std::uint32_t>(first)} << kFirstFieldShift |
           std::uint64_t{static_cast<std::uint32_t>(second)} << kSecondFieldShift;
}

// A pair as a reading fills it, a field at a time: value into place 0, the first field, of an
// absent pair, or into place 1 of a pair whose first field is set. Only the low 32 bits of a
// value in range are set; what a larger value puts into the other field does not matter, since
// a reading that finds a value out of range does not use the pair.
inline std::uint64_t WithField(std::uint64_t pair, int place, std::uint64_t value) noexcept {
    if (place == 0) {
        return value << kFirstFieldShift | kFieldMask << kSecondFieldShift;
    }
    return (pair & kFieldMask << kFirstFieldShift) | value << kSecondFieldShift;
}

// The same for fields set in any order: value, which fits 32 bits, replaces the field at place
// and leaves the other as it is.
inline std::uint64_t ReplaceField(std::uint64_t pair, int place, std::uint64_t value) noexcept {
    const unsigned shift = place == 0 ? kFirstFieldShift : kSecondFieldShift;
    return (pair & ~(kFieldMask << shift)) | value << shift;
}

inline std::int32_t FieldOf(const FieldPairs& pairs, int index) noexcept {
    const unsigned shift = index % 2 == 0 ? kFirstFieldShift : kSecondFieldShift;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(pairs.pairs[index / 2] >> shift & kFieldMask));
}

template <typename Value = Version> Fields FieldsOf(const Value& version) noexcept {
    if constexpr (kIsFourFields<Value>) {
        return CopyBits<Fields>(version); // two 8-byte loads
    } else {
        return Fields{
            {version.GetMajor(), version.GetMinor(), version.GetPatch(), version.GetBuild()}};
    }
}

template <typename Value = Version> Value MakeVersion(const FieldPairs& pairs) noexcept {
    if constexpr (kIsFourFields<Value>) {
        return KELVANE_CORE_BIT_CAST(Value, pairs);
    } else {
        return Value(FieldOf(pairs, 0), FieldOf(pairs, 1), FieldOf(pairs, 2), FieldOf(pairs, 3));
    }
}

inline Version MakeVersion(const Fields& fields) noexcept {
    return MakeVersion(FieldPairs{{FieldPair(fields.values[0], fields.values[1]),
                                   FieldPair(fields.values[2], fields.values[3])}});
}

inline Version AllAbsent() noexcept { return MakeVersion(Fields{{-1, -1, -1, -1}}); }

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
