// SPDX-License-Identifier: MIT
/// @file
/// The C++20 module kelvane.core: `import kelvane.core;` gives what the public headers declare,
/// except {fmt} support (include kelvane/core/version_fmt.h for that) and the macros.
///
/// The headers stay the only definition. Included in the global module fragment, their
/// entities stay attached to the global module with the linkage, mangled names and symbol
/// versions of the shared library, and a program may both include the headers and import the
/// module, in one file or in several. The module itself only exports names.
///
/// To make a new public declaration importable, add one `using` line for its name to the list
/// of its namespace below: one line covers every overload of a function, and a class or a
/// scoped enumeration with its members (an unscoped enumeration's enumerators need lines of
/// their own). A new header goes into the global module fragment, a new namespace gets a
/// block of its own; nothing else changes. tests/consumers/module/main.cpp uses every exported
/// name without including a header: give a new name a check there, and a name left out of the
/// list fails to compile.
module;

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>
#include <kelvane/core/version_requirement.h>

export module kelvane.core;

export namespace Kelvane::Core {

using Kelvane::Core::Version;
// Requirements (version_requirement.h); their == and != are among the operators below.
using Kelvane::Core::VersionRequirement;

using Kelvane::Core::operator==;
using Kelvane::Core::operator!=;
using Kelvane::Core::operator<;
using Kelvane::Core::operator<=;
using Kelvane::Core::operator>;
using Kelvane::Core::operator>=;
#if defined(KELVANE_CORE_THREE_WAY_COMPARISON)
using Kelvane::Core::operator<=>;
#endif

// Stream output and input (version_io.h).
using Kelvane::Core::operator<<;
using Kelvane::Core::operator>>;

} // namespace Kelvane::Core

export namespace Kelvane::Core::Util {

using Kelvane::Core::Util::ShrinkVersion;
using Kelvane::Core::Util::ShrinkVersionFromString;
using Kelvane::Core::Util::VersionFromString;
using Kelvane::Core::Util::VersionToString;

// Reading byte ranges and views without exceptions, and writing into a caller's buffer
// (version_chars.h).
using Kelvane::Core::Util::MaxVersionTextLength;
using Kelvane::Core::Util::TryVersionFromString;
using Kelvane::Core::Util::VersionFromChars;
using Kelvane::Core::Util::VersionFromCharsResult;
using Kelvane::Core::Util::VersionToChars;
using Kelvane::Core::Util::VersionToCharsResult;

// Reading requirements and asking them about versions (version_requirement.h).
using Kelvane::Core::Util::Intersects;
using Kelvane::Core::Util::MaxSatisfying;
using Kelvane::Core::Util::MinSatisfying;
using Kelvane::Core::Util::MinVersion;
using Kelvane::Core::Util::RequirementFromChars;
using Kelvane::Core::Util::RequirementFromCharsResult;
using Kelvane::Core::Util::RequirementToString;
using Kelvane::Core::Util::Satisfies;

} // namespace Kelvane::Core::Util

// Specialisations of std templates have no name to export: an importer finds them through the
// primary template, which needs them reachable. A compiler may drop what the global module
// fragment declares and the module does not name, so the module names each one here.
namespace Kelvane::Core::Detail {

using VersionHash = std::hash<Version>;
#if defined(KELVANE_CORE_STD_FORMAT)
using VersionFormatter = std::formatter<Version>;
#endif

} // namespace Kelvane::Core::Detail
