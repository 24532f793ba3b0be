// SPDX-License-Identifier: MIT
// What every reading of version text shares: the digit tests, the verdict on the first four
// components (judged from the last used one down to major, the first failure wins) and the
// making of the result. The readings differ only in how they find the components.
#ifndef KELVANE_CORE_SRC_PARSE_RULES_H
#define KELVANE_CORE_SRC_PARSE_RULES_H

#include <kelvane/core/version.h>

#include "readings.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#if defined(__GNUC__)
#define KELVANE_CORE_COLD __attribute__((noinline, cold))
#define KELVANE_CORE_NOINLINE __attribute__((noinline))
#define KELVANE_CORE_INLINE inline __attribute__((always_inline))
#else
#define KELVANE_CORE_COLD
#define KELVANE_CORE_NOINLINE
#define KELVANE_CORE_INLINE inline
#endif

#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define KELVANE_CORE_HAS_BIT_CAST
#endif
#endif

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

constexpr int kFieldCount = 4;
constexpr std::uint64_t kComponentMax = 2147483647;
// Accumulated values stop growing here: any length of digits stays in range of uint64_t,
// and every saturated value still compares above kComponentMax.
constexpr std::uint64_t kSaturated = kComponentMax + 1;

// Kept out of line so that the throw does not weigh on the parse loops.
[[noreturn]] KELVANE_CORE_COLD inline void ThrowComponentOutOfRange() {
    throw std::out_of_range("stoi argument out of range");
}

// The value of a byte '0' to '9'; 10 or more for every other byte.
inline unsigned DigitValue(char byte) noexcept {
    return static_cast<unsigned char>(byte) - static_cast<unsigned>('0');
}

inline bool IsAsciiDigit(char byte) noexcept { return DigitValue(byte) < 10U; }

// The C runtime's digit test in the current locale. Every locale counts '0' to '9' as
// digits, so the runtime is asked about other bytes only, which no accepted text holds; the
// cast keeps bytes above 0x7F from reaching isdigit as negative values, which is undefined
// behaviour. GCC and Clang turn a direct call of isdigit into a test for '0' to '9', but
// Windows' runtime also calls the superscripts 0xB2, 0xB3 and 0xB9 digits in its code pages:
// through a pointer the compiler cannot see through, the runtime itself answers.
inline bool IsDigit(char byte) noexcept {
    int (*const volatile runtime_isdigit)(int) = &std::isdigit;
    return IsAsciiDigit(byte) || runtime_isdigit(static_cast<unsigned char>(byte)) != 0;
}

struct Component {
    std::uint64_t value = 0; // above kComponentMax means out of range
    bool empty = true;       // no digit to convert: the conversion's invalid-argument case
};

struct Fields {
    std::int32_t values[kFieldCount];
};

// The fields as the two 8-byte halves of a Version: x86-64 Linux, arm64, ppc64el and riscv64
// return a Version in two registers that hold them (64-bit Windows and s390x through memory).
struct FieldPairs {
    std::uint64_t pairs[kFieldCount / 2];
};

constexpr std::uint64_t kAbsentPair = ~std::uint64_t{0};

// In memory the first field of a pair is its low half on a little-endian machine and its high
// half on a big-endian one. GCC and Clang say which in __BYTE_ORDER__; MSVC targets only
// little-endian ones.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr unsigned kFirstFieldShift = 32;
#else
constexpr unsigned kFirstFieldShift = 0;
#endif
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

inline std::int32_t FieldOf(const FieldPairs& fields, int index) noexcept {
    const unsigned shift = index % 2 == 0 ? kFirstFieldShift : kSecondFieldShift;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(fields.pairs[index / 2] >> shift & kFieldMask));
}

// The result, made as the two halves it is returned in. The out-of-line constructor would store
// the four fields and read them back as two 8-byte registers, a load that store forwarding
// cannot serve (it stalls on x86-64), and a bit cast of four 4-byte fields is put together in a
// vector register and passed through the stack. A Version that is exactly four int32_t fields
// and trivially copyable (version.cpp asserts both) has the same value as the bits of the
// pairs; any other layout takes the constructor.
template <typename Value = Version> Value MakeVersion(const FieldPairs& fields) noexcept {
#if defined(KELVANE_CORE_HAS_BIT_CAST)
    if constexpr (sizeof(Value) == sizeof(FieldPairs) && std::is_trivially_copyable<Value>::value) {
        return __builtin_bit_cast(Value, fields);
    }
#endif
    return Value(FieldOf(fields, 0), FieldOf(fields, 1), FieldOf(fields, 2), FieldOf(fields, 3));
}

template <typename Value = Version> Value MakeVersion(const Fields& fields) noexcept {
    return MakeVersion<Value>(FieldPairs{{FieldPair(fields.values[0], fields.values[1]),
                                          FieldPair(fields.values[2], fields.values[3])}});
}

inline Version AllAbsent() noexcept { return MakeVersion(Fields{{-1, -1, -1, -1}}); }

// False when the component is empty, the conversion's invalid-argument case; throws when it
// is out of range.
inline bool Accept(const Component& component) {
    if (component.empty) {
        return false;
    }
    if (component.value > kComponentMax) {
        ThrowComponentOutOfRange();
    }
    return true;
}

// The verdict on components converted as it asks for them: component_at(index) gives the
// component of that index, 0 for major.
template <typename ComponentAt> Version Verdict(int used, ComponentAt component_at) {
    std::int32_t fields[kFieldCount] = {-1, -1, -1, -1};
    for (int index = used - 1; index >= 0; --index) {
        const Component component = component_at(index);
        if (!Accept(component)) {
            return AllAbsent();
        }
        fields[index] = static_cast<std::int32_t>(component.value);
    }
    return Version(fields[0], fields[1], fields[2], fields[3]);
}

// The same verdict on components already at hand. Its loop has a fixed count, so that it
// unrolls, and it is kept in its caller, so that the fields stay in registers for MakeVersion.
// (Where the components are converted during the verdict, as in the scans, the loop above
// measured faster.)
KELVANE_CORE_INLINE Version VerdictInRegisters(int used,
                                               const Component (&components)[kFieldCount]) {
    Fields fields = {{-1, -1, -1, -1}}; // absent unless converted
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = kFieldCount - 1; index >= 0; --index) {
        if (index < used) {
            if (!Accept(components[index])) {
                return AllAbsent();
            }
            fields.values[index] = static_cast<std::int32_t>(components[index].value);
        }
    }
    return MakeVersion(fields);
}

// The verdict at a byte that is neither '0' to '9' nor a separator: it rejects the text, unless
// the locale calls it a digit, which is left to the byte loop: it knows what such a byte does
// to the conversion.
inline Version RejectedAt(char stray, const std::string& text, const std::string& separators) {
    if (IsDigit(stray)) {
        return ParseByteAtATime(text, separators);
    }
    return AllAbsent();
}

// Leading zeros carry no meaning, so a component of more significant digits than this is out
// of range whatever they are, and one of at most this many fits an uint64_t.
constexpr std::ptrdiff_t kMaxSignificantDigits = 10;

// The value of the digits '0' to '9' in [first, last), or kSaturated when there are more than
// kMaxSignificantDigits of them, which is out of range once leading zeros are passed over.
inline std::uint64_t CappedValue(const char* first, const char* last) noexcept {
    if (last - first > kMaxSignificantDigits) {
        return kSaturated;
    }
    std::uint64_t value = 0;
    for (; first != last; ++first) {
        value = value * 10U + DigitValue(*first);
    }
    return value;
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
