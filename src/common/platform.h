// SPDX-License-Identifier: MIT
// Compiler and platform helpers for the library's internals: inlining and layout hints, bit
// casts, byte order, bit scans and whether the SSE2 scan is built. Each falls back to plain
// C++ where the compiler lacks the builtin.
#ifndef KELVANE_CORE_SRC_COMMON_PLATFORM_H
#define KELVANE_CORE_SRC_COMMON_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <cstring>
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
#define KELVANE_CORE_BIT_CAST(To, from) __builtin_bit_cast(To, from)
#endif
#endif
#if !defined(KELVANE_CORE_BIT_CAST)
#define KELVANE_CORE_BIT_CAST(To, from) ::Kelvane::Core::Util::Detail::CopyBits<To>(from)
#endif

// GCC and Clang give the byte order in __BYTE_ORDER__; MSVC targets only little-endian machines.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define KELVANE_CORE_BIG_ENDIAN
#endif

// SSE2 is part of every x86-64; 32-bit x86 has it only when asked for.
#if defined(__SSE2__) && defined(__x86_64__)
#define KELVANE_CORE_SSE2_SCAN
// SSSE3 is not: the scan uses its byte shuffle where the compiler targets it, or where GCC and
// Clang can ask the processor at run time and emit the instruction without targeting it.
#if defined(__SSSE3__) || defined(__GNUC__)
#define KELVANE_CORE_SSSE3_LANES
#endif
#endif

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// Lays a branch out as the straight path where the compiler takes the hint.
inline bool Likely(bool condition) noexcept {
#if defined(__GNUC__)
    return __builtin_expect(static_cast<long>(condition), 1) != 0;
#else
    return condition;
#endif
}

// std::bit_cast of C++20 for two trivially copyable types of one size. CopyBits copies through
// memcpy, which compilers make plain loads of an object in memory; KELVANE_CORE_BIT_CAST uses
// the builtin where there is one, which keeps a value made in registers there (a macro, since
// the builtin does so only where it is written in the caller itself).
template <typename To, typename From> To CopyBits(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable<To>::value &&
                      std::is_trivially_copyable<From>::value,
                  "a bit cast copies the bits of one plain value into another of the same size");
    To to;
    std::memcpy(static_cast<void*>(&to), &from, sizeof to);
    return to;
}

#if defined(KELVANE_CORE_BIG_ENDIAN)
constexpr bool kBigEndian = true;
#else
constexpr bool kBigEndian = false;
#endif

// Stores the low sizeof(Word) bytes of bytes lowest first on every machine: one store, after a
// byte swap where the machine is big-endian.
template <typename Word> void StoreLowBytes(char* out, std::uint64_t bytes) noexcept {
    static_assert(sizeof(Word) == 2 || sizeof(Word) == 4 || sizeof(Word) == 8,
                  "a store of two, four or eight bytes");
    auto word = static_cast<Word>(bytes);
#if defined(KELVANE_CORE_BIG_ENDIAN)
    if constexpr (sizeof(Word) == 8) {
        word = static_cast<Word>(__builtin_bswap64(word));
    } else if constexpr (sizeof(Word) == 4) {
        word = static_cast<Word>(__builtin_bswap32(word));
    } else {
        word = static_cast<Word>(__builtin_bswap16(word));
    }
#endif
    std::memcpy(out, &word, sizeof word);
}

inline void StoreLittleEndian(char* out, std::uint64_t word) noexcept {
    StoreLowBytes<std::uint64_t>(out, word);
}

// A byte as the low eight bits of a word, whatever the signedness of char.
constexpr std::uint64_t Byte(char byte) noexcept { return static_cast<unsigned char>(byte); }

// The index of the lowest set bit; mask is not zero.
constexpr std::size_t LowestSetBit(std::uint64_t mask) noexcept {
#if defined(__GNUC__)
    return static_cast<std::size_t>(__builtin_ctzll(mask));
#else
    std::size_t index = 0;
    for (; (mask & 1U) == 0; mask >>= 1U) {
        ++index;
    }
    return index;
#endif
}

// The index of the highest set bit; value is not zero.
constexpr int HighestSetBit(std::uint32_t value) noexcept {
#if defined(__GNUC__)
    return 31 - __builtin_clz(value);
#else
    int bit = 0;
    while ((value >>= 1U) != 0) {
        ++bit;
    }
    return bit;
#endif
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
