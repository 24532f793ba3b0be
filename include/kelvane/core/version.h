// SPDX-License-Identifier: MIT
/// @file
/// The version value type and its total order.
#ifndef KELVANE_CORE_VERSION_H
#define KELVANE_CORE_VERSION_H

#include <cstddef>
#include <cstdint>
#include <functional>

// operator<=> where the language has it and <compare> supplies std::strong_ordering. Checked
// by the header rather than by __cpp_lib_three_way_comparison, which libc++ 16 leaves
// undefined although its std::strong_ordering is complete.
#if defined(__cpp_impl_three_way_comparison) && defined(__has_include)
#if __cpp_impl_three_way_comparison >= 201907L && __has_include(<compare>)
#include <compare>
/// Defined to 1 where version.h provides operator<=>().
#define KELVANE_CORE_THREE_WAY_COMPARISON 1
#endif
#endif

#if defined(KELVANE_CORE_STATIC)
#define KELVANE_CORE_API
#elif defined(_WIN32)
#if defined(KELVANE_CORE_BUILDING)
#define KELVANE_CORE_API __declspec(dllexport)
#else
#define KELVANE_CORE_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define KELVANE_CORE_API __attribute__((visibility("default")))
#else
#define KELVANE_CORE_API
#endif

namespace Kelvane {
namespace Core {

/// A software version of up to four components: major, minor, patch, build.
///
/// Each component is a 32-bit signed integer; -1 marks it absent. No other value has a
/// meaning of its own: every value, other negative ones included, is stored and returned
/// unchanged, and no combination is refused. Whether a value makes sense is asked with
/// IsValid().
///
/// A plain value: 16 bytes, trivially copyable and destructible, safe to read from many
/// threads at once.
class KELVANE_CORE_API Version {
public:
    /// The all-absent version: every component -1.
    Version() noexcept;

    /// Stores the components unchanged, without any check; components not given are absent.
    ///
    /// Explicit, so that an integer never turns into a version unnoticed (`v == 5`).
    explicit Version(std::int32_t major, std::int32_t minor = -1, std::int32_t patch = -1,
                     std::int32_t build = -1) noexcept;

    /// The component as stored: -1 when absent.
    std::int32_t GetMajor() const noexcept;
    std::int32_t GetMinor() const noexcept; ///< @copydoc GetMajor
    std::int32_t GetPatch() const noexcept; ///< @copydoc GetMajor
    std::int32_t GetBuild() const noexcept; ///< @copydoc GetMajor

    /// Stores the value unchanged; -1 makes the component absent again.
    void SetMajor(std::int32_t value) noexcept;
    void SetMinor(std::int32_t value) noexcept; ///< @copydoc SetMajor
    void SetPatch(std::int32_t value) noexcept; ///< @copydoc SetMajor
    void SetBuild(std::int32_t value) noexcept; ///< @copydoc SetMajor

    /// True unless the component is -1; -2 and every other value count as present.
    bool HasMajor() const noexcept;
    bool HasMinor() const noexcept; ///< @copydoc HasMajor
    bool HasPatch() const noexcept; ///< @copydoc HasMajor
    bool HasBuild() const noexcept; ///< @copydoc HasMajor

    /// True when major is present (any value but -1) and minor, patch and build are each
    /// absent or at least 0. Present components need not follow one another: (1, -1, 3, -1)
    /// is valid.
    bool IsValid() const noexcept;

    /// The components of a version, for the three functions below, run from major to the
    /// highest present one, holes included: (1, -1, 3, -1) has three, the all-absent version
    /// none. New in 1.4.
    ///
    /// True when this version's components are the first components of @p other:
    /// Version(1, 2) is a prefix of 1.2, 1.2.0 and 1.2.7.1, not of 1.3 or 1; Version() is a
    /// prefix of every version.
    bool IsPrefixOf(const Version& other) const noexcept;

    /// The longest version that is a prefix of both, the rest absent: (1, 2, 3) and (1, 2, 4, 5)
    /// give (1, 2); (1) and (2) give Version(). New in 1.4.
    static Version CommonPrefix(const Version& first, const Version& second) noexcept;

    /// This version without its trailing components that are 0 or absent, major kept:
    /// (1, 2, 0, 0) gives (1, 2), (1, 0, -1, 0) gives (1), (0, 0) gives (0). Two versions that
    /// differ only in trailing zeros have equal normalized forms. New in 1.4.
    Version Normalized() const noexcept;

private:
    friend struct std::hash<Version>;

    std::int32_t major_;
    std::int32_t minor_;
    std::int32_t patch_;
    std::int32_t build_;
};

/// Equality of all four components: an absent component (-1) never equals 0.
KELVANE_CORE_API bool operator==(const Version& lhs, const Version& rhs) noexcept;
/// Negation of operator==().
KELVANE_CORE_API bool operator!=(const Version& lhs, const Version& rhs) noexcept;

/// Lexicographic order over (major, minor, patch, build), each compared as a signed integer,
/// so an absent component sorts before 0 and after every value below -1:
/// (1, 2, -1, -1) < (1, 2, 0, -1).
KELVANE_CORE_API bool operator<(const Version& lhs, const Version& rhs) noexcept;
/// Less than or equal in the order of operator<().
KELVANE_CORE_API bool operator<=(const Version& lhs, const Version& rhs) noexcept;
/// `rhs < lhs`.
KELVANE_CORE_API bool operator>(const Version& lhs, const Version& rhs) noexcept;
/// Greater than or equal in the order of operator<().
KELVANE_CORE_API bool operator>=(const Version& lhs, const Version& rhs) noexcept;

#if defined(KELVANE_CORE_THREE_WAY_COMPARISON)
/// The order of operator<() as a std::strong_ordering, from C++20 on: `v1 <=> v2`, and
/// std::three_way_comparable holds. Built from operator<() and operator==(), so it agrees
/// with them; inline, so the library exports nothing for it.
inline std::strong_ordering operator<=>(const Version& lhs, const Version& rhs) noexcept {
    if (lhs < rhs) {
        return std::strong_ordering::less;
    }
    return lhs == rhs ? std::strong_ordering::equal : std::strong_ordering::greater;
}
#endif

} // namespace Core
} // namespace Kelvane

namespace std {

/// Hashes a Version for unordered containers: equal versions hash equal, and versions that
/// differ in any component (an absent one against 0, a sign, a neighbouring value) spread
/// like unrelated ones, also in the 32-bit `std::size_t` of 32-bit targets.
template <> struct hash<Kelvane::Core::Version> {
    /// The hash of the four components, read from the fields themselves: the getters are
    /// calls into the library.
    std::size_t operator()(const Kelvane::Core::Version& version) const noexcept {
        const std::uint64_t high = Pack(version.major_, version.minor_);
        const std::uint64_t low = Pack(version.patch_, version.build_);
        // Every bit of the finaliser's output depends on every input bit, so truncating to
        // a 32-bit size_t keeps the quality.
        return static_cast<std::size_t>(Mix(high ^ Mix(low)));
    }

private:
    static std::uint64_t Pack(std::int32_t first, std::int32_t second) noexcept {
        return (std::uint64_t{static_cast<std::uint32_t>(first)} << 32U) |
               static_cast<std::uint32_t>(second);
    }

    // MurmurHash3's 64-bit finaliser: a bijection with full avalanche.
    static std::uint64_t Mix(std::uint64_t value) noexcept {
        value ^= value >> 33U;
        value *= 0xff51afd7ed558ccdULL;
        value ^= value >> 33U;
        value *= 0xc4ceb9fe1a85ec53ULL;
        value ^= value >> 33U;
        return value;
    }
};

} // namespace std

#endif // KELVANE_CORE_VERSION_H
