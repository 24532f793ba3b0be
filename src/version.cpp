// SPDX-License-Identifier: MIT
#include <kelvane/core/version.h>

#include <cstdint>
#include <type_traits>

namespace Kelvane {
namespace Core {

// Holds four signed components, with -1 marking an absent one, and derives every comparison from
// them. The ordering operators pack the components into two unsigned 64-bit keys, major with minor
// and patch with build, so that an absent component sorts just below zero. The prefix operations
// work on the components as arrays, from major down. Setters and constructors store what they are
// given, and validity is judged only when IsValid is called.
static_assert(sizeof(Version) == 16, "Version is four 32-bit components and nothing else");
static_assert(std::is_trivially_copyable<Version>::value, "Version is a plain value");
static_assert(std::is_trivially_destructible<Version>::value, "Version is a plain value");
static_assert(std::is_standard_layout<Version>::value, "Version holds its fields in order");

// All four components start absent, so a default version fails IsValid until a major is set.
Version::Version() noexcept : Version(-1, -1, -1, -1) {}

Version::Version(std::int32_t major, std::int32_t minor, std::int32_t patch,
                 std::int32_t build) noexcept
    : major_(major), minor_(minor), patch_(patch), build_(build) {}

std::int32_t Version::GetMajor() const noexcept { return major_; }
std::int32_t Version::GetMinor() const noexcept { return minor_; }
std::int32_t Version::GetPatch() const noexcept { return patch_; }
std::int32_t Version::GetBuild() const noexcept { return build_; }

void Version::SetMajor(std::int32_t value) noexcept { major_ = value; }
void Version::SetMinor(std::int32_t value) noexcept { minor_ = value; }
void Version::SetPatch(std::int32_t value) noexcept { patch_ = value; }
void Version::SetBuild(std::int32_t value) noexcept { build_ = value; }

// Only -1 means absent: a minor of -5 counts as present here, though IsValid rejects it.
bool Version::HasMajor() const noexcept { return major_ != -1; }
bool Version::HasMinor() const noexcept { return minor_ != -1; }
bool Version::HasPatch() const noexcept { return patch_ != -1; }
bool Version::HasBuild() const noexcept { return build_ != -1; }

bool Version::IsValid() const noexcept {
    // Major is tested for absence only; below it, values under -1 are what is invalid.
    return major_ != -1 && minor_ >= -1 && patch_ >= -1 && build_ >= -1;
}

namespace {

// Two 32-bit components as one unsigned 64-bit key that orders like the signed pair:
// flipping the sign bit maps INT32_MIN..INT32_MAX onto 0..UINT32_MAX in order.
std::uint64_t OrderKey(std::int32_t high, std::int32_t low) noexcept {
    constexpr std::uint32_t kSignBit = 0x80000000U;
    // Both halves become unsigned 32-bit values before they are widened; a negative low would
    // otherwise extend its sign over the high half. For the pair (1, -1) the halves are 0x80000001
    // and 0x7FFFFFFF.
    return (std::uint64_t{static_cast<std::uint32_t>(high) ^ kSignBit} << 32U) |
           (static_cast<std::uint32_t>(low) ^ kSignBit);
}

std::uint64_t HighKey(const Version& version) noexcept {
    return OrderKey(version.GetMajor(), version.GetMinor());
}

std::uint64_t LowKey(const Version& version) noexcept {
    return OrderKey(version.GetPatch(), version.GetBuild());
}

// The number of components from major to the highest present one: holes count, the absent
// ones after the last present one do not.
int ComponentCount(const std::int32_t (&values)[4]) noexcept {
    // Scans from build backwards, so {1, -1, 3, -1} gives 3 and four absent components give 0.
    int count = 4;
    while (count > 0 && values[count - 1] == -1) {
        --count;
    }
    return count;
}

} // namespace

// A hole within the counted components must be absent in the other version too. With nothing
// present the loop does not run, so an empty version is a prefix of every version.
bool Version::IsPrefixOf(const Version& other) const noexcept {
    const std::int32_t mine[4] = {major_, minor_, patch_, build_};
    const std::int32_t theirs[4] = {other.major_, other.minor_, other.patch_, other.build_};
    const int count = ComponentCount(mine);
    for (int index = 0; index < count; ++index) {
        if (mine[index] != theirs[index]) {
            return false;
        }
    }
    return true;
}

Version Version::CommonPrefix(const Version& first, const Version& second) noexcept {
    std::int32_t values[4] = {first.major_, first.minor_, first.patch_, first.build_};
    const std::int32_t others[4] = {second.major_, second.minor_, second.patch_, second.build_};
    bool differed = false;
    for (int index = 0; index < 4; ++index) {
        differed = differed || values[index] != others[index];
        if (differed) {
            values[index] = -1;
        }
    }
    return Version(values[0], values[1], values[2], values[3]);
}

Version Version::Normalized() const noexcept {
    std::int32_t values[4] = {major_, minor_, patch_, build_};
    for (int index = 3; index > 0 && (values[index] == 0 || values[index] == -1); --index) {
        values[index] = -1;
    }
    return Version(values[0], values[1], values[2], values[3]);
}

// Absent and zero are different here: 1 and 1.0 are unequal, and 1 sorts first. They compare equal
// after Normalized.
bool operator==(const Version& lhs, const Version& rhs) noexcept {
    return HighKey(lhs) == HighKey(rhs) && LowKey(lhs) == LowKey(rhs);
}

bool operator!=(const Version& lhs, const Version& rhs) noexcept { return !(lhs == rhs); }

bool operator<(const Version& lhs, const Version& rhs) noexcept {
    // Combined bitwise, not short-circuit: sorting then has no branch to mispredict.
    const std::uint64_t lhs_high = HighKey(lhs);
    const std::uint64_t rhs_high = HighKey(rhs);
    const auto high_less = static_cast<unsigned>(lhs_high < rhs_high);
    const auto high_equal = static_cast<unsigned>(lhs_high == rhs_high);
    const auto low_less = static_cast<unsigned>(LowKey(lhs) < LowKey(rhs));
    // The low keys decide only when the high keys are equal.
    return (high_less | (high_equal & low_less)) != 0U;
}

// The order is total, so negating the swapped comparison is exact.
bool operator<=(const Version& lhs, const Version& rhs) noexcept { return !(rhs < lhs); }
bool operator>(const Version& lhs, const Version& rhs) noexcept { return rhs < lhs; }
bool operator>=(const Version& lhs, const Version& rhs) noexcept { return !(lhs < rhs); }

} // namespace Core
} // namespace Kelvane
