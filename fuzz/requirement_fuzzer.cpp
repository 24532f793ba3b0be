// SPDX-License-Identifier: MIT
// Reading a requirement from any bytes: no crash, no read outside them (they are copied into a
// heap block of exactly their size), a stop inside them, and an empty requirement unless the
// reading succeeds. A requirement read writes a canonical text that reads back to an equal
// requirement and writes itself again; its least version satisfies it.
//
// Input: the text.
#include <kelvane/core/version_requirement.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

namespace {

namespace Util = Kelvane::Core::Util;
using Kelvane::Core::VersionRequirement;

void Fail(const char* what, std::size_t size) {
    std::fprintf(stderr, "%s, for a text of %zu bytes\n", what, size);
    std::abort();
}

void CheckCanonicalText(const VersionRequirement& requirement, std::size_t size) {
    const std::string canonical = Util::RequirementToString(requirement);
    const Util::RequirementFromCharsResult reread =
        Util::RequirementFromChars(canonical.data(), canonical.size());
    if (!reread || reread.ptr != canonical.data() + canonical.size()) {
        Fail("the canonical text does not read back", size);
    }
    if (reread.requirement != requirement) {
        Fail("the canonical text reads back to another requirement", size);
    }
    if (Util::RequirementToString(reread.requirement) != canonical) {
        Fail("the canonical text is not canonical", size);
    }
    const bool empty = requirement == VersionRequirement();
    if (empty == Util::Satisfies(Util::MinVersion(requirement), requirement)) {
        Fail("MinVersion does not satisfy the requirement", size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<char[]> text(new char[size]);
    if (size != 0) {
        std::memcpy(text.get(), data, size);
    }
    const Util::RequirementFromCharsResult result = Util::RequirementFromChars(text.get(), size);
    if (result.ptr < text.get() || result.ptr > text.get() + size) {
        Fail("the reading stopped outside the text", size);
    }
    if (!result) {
        if (result.requirement != VersionRequirement()) {
            Fail("a failed reading left a requirement", size);
        }
        if (result.ec != std::errc::invalid_argument &&
            result.ec != std::errc::result_out_of_range &&
            result.ec != std::errc::not_enough_memory) {
            Fail("an unexpected error", size);
        }
        return 0;
    }
    if (result.ptr != text.get() + size) {
        Fail("a requirement read that does not end at the end of the text", size);
    }
    CheckCanonicalText(result.requirement, size);
    return 0;
}
