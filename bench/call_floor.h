// SPDX-License-Identifier: MIT
// The call floors: exported functions that do no work but return what ours return, each built
// into a shared library of its own with the library's flags. A call to ours can cost no less,
// so a ratio against them shows what the work costs beyond the call and its result.
#ifndef KELVANE_CORE_BENCH_CALL_FLOOR_H
#define KELVANE_CORE_BENCH_CALL_FLOOR_H

#include <kelvane/core/version.h>
#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(_WIN32)
#if defined(KELVANE_BENCH_FLOOR_BUILDING)
#define KELVANE_BENCH_FLOOR_API __declspec(dllexport)
#else
#define KELVANE_BENCH_FLOOR_API __declspec(dllimport)
#endif
#else
#define KELVANE_BENCH_FLOOR_API __attribute__((visibility("default")))
#endif

namespace call_floor {

/// Ignores its arguments and returns (1, 2, 10, -1) in registers, as the parser does.
KELVANE_BENCH_FLOOR_API Kelvane::Core::Version Parse(const std::string& text,
                                                     const std::string& separators);

/// Sets the text that Format returns: the text of the case being measured, so that the floor
/// makes a string of the same length, in the string's own buffer or on the heap as ours does.
KELVANE_BENCH_FLOOR_API void SetFormatText(const std::string& text);

/// Ignores its arguments and returns the text last given to SetFormatText.
KELVANE_BENCH_FLOOR_API std::string Format(const Kelvane::Core::Version& version,
                                           std::int32_t count, const std::string& separator);

/// Ignores its arguments and returns a result that says "read" and holds the requirement of
/// VersionRequirement's default constructor, which the caller destroys as it does ours.
KELVANE_BENCH_FLOOR_API Kelvane::Core::Util::RequirementFromCharsResult
ReadRequirement(const char* text, std::size_t size);

/// Ignores its arguments and returns true.
KELVANE_BENCH_FLOOR_API bool Satisfies(const Kelvane::Core::Version& version,
                                       const Kelvane::Core::VersionRequirement& requirement);

} // namespace call_floor

#endif
