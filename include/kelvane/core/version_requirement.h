// SPDX-License-Identifier: MIT
/// @file
/// Version requirements such as ">=1.2 <2 || ^3.1": node-semver's range grammar over versions
/// of up to four components, read without exceptions or allocation, and the questions a host
/// asks of them (does this version satisfy it, do two requirements overlap, which of these
/// versions is the best match). New in 1.4.
#ifndef KELVANE_CORE_VERSION_REQUIREMENT_H
#define KELVANE_CORE_VERSION_REQUIREMENT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/version.h>

namespace Kelvane {
namespace Core {

namespace Detail {
struct RequirementAccess;
} // namespace Detail

/// A set of versions, as a requirement text names it: a union of intervals of the order of
/// Version (operator<()), held merged and sorted, so that two requirements that name the same
/// versions compare equal however they were written.
///
/// A version that IsValid() rejects satisfies no requirement. A requirement of up to four
/// separate intervals (every requirement of up to four alternatives) is held inline; a larger
/// one holds its intervals on the heap, so copying it may throw std::bad_alloc. Moving never
/// throws.
class KELVANE_CORE_API VersionRequirement {
public:
    /// The requirement that no version satisfies, as the text "<*" reads. (The empty text and
    /// "*" read as the requirement that every valid version satisfies.)
    VersionRequirement() noexcept;
    /// @throws std::bad_alloc when @p other holds more than four intervals and memory runs out.
    VersionRequirement(const VersionRequirement& other);
    /// Takes the intervals of @p other, which is left satisfied by no version.
    VersionRequirement(VersionRequirement&& other) noexcept;
    /// @throws std::bad_alloc as the copy constructor; the target is then unchanged.
    VersionRequirement& operator=(const VersionRequirement& other);
    /// Takes the intervals of @p other, which is left satisfied by no version.
    VersionRequirement& operator=(VersionRequirement&& other) noexcept;
    /// Gives back the heap memory of a requirement of more than four intervals.
    ~VersionRequirement();

private:
    friend struct Detail::RequirementAccess;

    /// The versions whose order keys lie in [lower, upper], both ends included. A key is a
    /// version's four components with their sign bits flipped, major first, as one 128-bit
    /// number in two halves: it orders like Version. A lower key of 0 means no lower end, an
    /// upper key of all ones no upper end.
    struct Interval {
        std::uint64_t lower_high;
        std::uint64_t lower_low;
        std::uint64_t upper_high;
        std::uint64_t upper_low;
    };
    static constexpr std::size_t kInlineIntervals = 4;

    std::uint32_t size_;
    std::uint32_t capacity_;
    /// The intervals (capacity_ of them) once they outgrew inline_, else null.
    Interval* heap_;
    Interval inline_[kInlineIntervals];
};

/// Whether the two requirements are satisfied by the same versions.
KELVANE_CORE_API bool operator==(const VersionRequirement& lhs,
                                 const VersionRequirement& rhs) noexcept;
/// Negation of operator==().
KELVANE_CORE_API bool operator!=(const VersionRequirement& lhs,
                                 const VersionRequirement& rhs) noexcept;

namespace Util {

/// What a reading of a requirement gives, in the manner of VersionFromCharsResult. A result
/// made by its default constructor says "not a requirement".
struct RequirementFromCharsResult {
    /// The end of the text for a requirement (also when the memory for it ran out), else the
    /// first byte that cannot continue one (for std::errc::result_out_of_range, the first
    /// digit of the number that is too large).
    const char* ptr = nullptr;
    /// std::errc() for a requirement; std::errc::invalid_argument when the text is not one;
    /// std::errc::result_out_of_range when a number is above 2147483647;
    /// std::errc::not_enough_memory when it needs more than four intervals and the memory for
    /// them could not be had.
    std::errc ec = std::errc::invalid_argument;
    /// The requirement; satisfied by no version unless ec is std::errc().
    VersionRequirement requirement;

    /// True when a requirement was read.
    explicit operator bool() const noexcept { return ec == std::errc(); }
};

/// Reads the requirement [@p text, @p text + @p size), in node-semver's range grammar without
/// pre-release or build tags. Never throws; allocates nothing for up to four alternatives,
/// and above that only once the alternatives read so far form more than four separate
/// intervals.
///
/// A partial version P is one to four numbers, each 0 to 2147483647, joined by '.', after an
/// optional 'v'; trailing numbers may be the wildcards 'x', 'X' or '*'. A number after a
/// wildcard is taken where node-semver takes it, under '~' and '^' and at the ends of a hyphen
/// range, and stands for nothing there ("~1.x.3" is "~1"); elsewhere it is refused. P stands for
/// every version that has P as its prefix, the interval [P, Next(P)): Next(P) raises P's last
/// number by one (a last number of 2147483647 is dropped and the one before it raised; with none
/// left there is no upper end). So "1.2" takes 1.2, 1.2.0, 1.2.0.7 and 1.2.-1.3, and not 1.3.
///
/// | form           | versions                                                       |
/// |----------------|----------------------------------------------------------------|
/// | `P`, `=P`      | [P, Next(P))                                                   |
/// | `>=P`          | [P, no upper end)                                              |
/// | `>P`           | [Next(P), no upper end)                                        |
/// | `<P`           | below P                                                        |
/// | `<=P`          | below Next(P)                                                  |
/// | `~P`, `~>P`    | [P, Next(first two numbers of P)) if P has two or more, else as `P` |
/// | `^P`           | [P, Next(P up to its first non-zero number)), or as `P` if all are 0 |
/// | `A - B`        | [A, Next(B))                                                   |
/// | `*`, `x`, ``   | every version                                                  |
///
/// Comparators joined by spaces or tabs must all hold; alternatives joined by "||" are
/// either-or, and an empty alternative ("1.2 ||") takes every version. Blanks may follow an
/// operator (">= 1.2") and surround the text and each "||"; a hyphen needs blanks on both
/// sides, and its ends may be written "=A" but take no other operator.
///
/// Beyond node-semver's documented grammar this reads what node-semver 7 reads too: "~>" for
/// "~", blanks after an operator, and a 'v' after one (">=v1.2", "^ v1.2"); and, as node-semver
/// does not, versions of four numbers and an '=' before either end of a hyphen range
/// ("=1.2.3 - 2", which node-semver refuses with three numbers and reads with fewer). It refuses
/// what node-semver reads beyond its grammar: more than one operator or 'v' before a version
/// ("==1.2", "vv1.2", "~=1.2", "> =1.2"), blanks other than space and tab, and numbers above
/// 2147483647. As node-semver does, it refuses leading zeros ("01.2"), numbers after a wildcard
/// elsewhere ("1.x.3", ">=x.1"), comparators not parted by a blank (">=1.2<2"), 'V' and "v 1.2";
/// and it refuses pre-release and build tags ("1.2.3-0", "1.2.3+4").
KELVANE_CORE_API RequirementFromCharsResult RequirementFromChars(const char* text,
                                                                 std::size_t size) noexcept;

#if defined(KELVANE_CORE_HAS_STRING_VIEW)
/// RequirementFromChars() of the bytes of @p text.
inline RequirementFromCharsResult RequirementFromChars(std::string_view text) noexcept {
    return RequirementFromChars(text.data(), text.size());
}
#endif

/// Whether @p version satisfies @p requirement. False for a version that IsValid() rejects.
KELVANE_CORE_API bool Satisfies(const Version& version,
                                const VersionRequirement& requirement) noexcept;

/// Whether some version satisfies both requirements.
KELVANE_CORE_API bool Intersects(const VersionRequirement& first,
                                 const VersionRequirement& second) noexcept;

/// The greatest version of [@p first, @p last) that satisfies @p requirement (the first of
/// equal ones), or @p last when none does.
KELVANE_CORE_API const Version* MaxSatisfying(const Version* first, const Version* last,
                                              const VersionRequirement& requirement) noexcept;

/// The least version of [@p first, @p last) that satisfies @p requirement (the first of equal
/// ones), or @p last when none does.
KELVANE_CORE_API const Version* MinSatisfying(const Version* first, const Version* last,
                                              const VersionRequirement& requirement) noexcept;

/// The least version that satisfies @p requirement, or the all-absent version when none does.
/// Negative majors are valid versions, so a requirement with no lower end ("<2") gives
/// Version(-2147483648).
KELVANE_CORE_API Version MinVersion(const VersionRequirement& requirement) noexcept;

/// @p requirement as text in one canonical form, which reads back to an equal requirement:
/// one alternative per interval, in order, each ">=A <B" (either part left out where the
/// interval has no such end), "*" for every version and "<*" for none.
/// @throws std::bad_alloc when the text does not fit the string's own buffer and memory runs
///         out.
KELVANE_CORE_API std::string RequirementToString(const VersionRequirement& requirement);

} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif // KELVANE_CORE_VERSION_REQUIREMENT_H
