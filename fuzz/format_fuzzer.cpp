// SPDX-License-Identifier: MIT
// Formatting (into a string and into a buffer) and shrinking of any version, count and
// separator against plain models, and the round trip through parsing for versions whose text
// reads back.
//
// Input: four 32-bit components, a 32-bit count (native byte order), then the separator;
// missing bytes are zero.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "shrink_model.h"
#include "support/literal_formatter.h"

namespace {

using Kelvane::Core::Version;
namespace Util = Kelvane::Core::Util;

// Reads back when no written component is negative, nothing is left out below the last
// present one, and the separator is one byte that is not a digit.
bool ReadsBack(const std::int32_t* fields, const std::string& separator) {
    if (separator.size() != 1 || (separator[0] >= '0' && separator[0] <= '9')) {
        return false;
    }
    bool absent_seen = false;
    for (int index = 0; index < 4; ++index) {
        if (fields[index] == -1) {
            absent_seen = true;
        } else if (fields[index] < 0 || absent_seen) {
            return false;
        }
    }
    return fields[0] != -1;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s differs from the model\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char head[20] = {};
    if (size != 0) {
        std::memcpy(head, data, size < sizeof head ? size : sizeof head);
    }
    std::int32_t fields[4];
    std::int32_t count = 0;
    std::memcpy(fields, head, sizeof fields);
    std::memcpy(&count, head + sizeof fields, sizeof count);
    const std::string separator =
        size > sizeof head
            ? std::string(reinterpret_cast<const char*>(data) + sizeof head, size - sizeof head)
            : std::string();
    const Version version(fields[0], fields[1], fields[2], fields[3]);

    const std::string text = kelvane_test::LiteralVersionToString(version, count, separator);
    if (Util::VersionToString(version, count, separator) != text) {
        Fail("VersionToString");
    }

    // Into a heap buffer of exactly the text's size, where AddressSanitizer sees a byte past
    // it, and one byte short.
    const std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    char* const first = buffer.get();
    const Util::VersionToCharsResult written = Util::VersionToChars(
        first, first + text.size(), version, count, separator.data(), separator.size());
    if (written.ec != std::errc() || written.ptr != first + text.size() ||
        std::string(first, text.size()) != text ||
        text.size() > Util::MaxVersionTextLength(count, separator.size())) {
        Fail("VersionToChars");
    }
    if (!text.empty()) {
        const Util::VersionToCharsResult short_by_one = Util::VersionToChars(
            first, first + text.size() - 1, version, count, separator.data(), separator.size());
        if (short_by_one.ec != std::errc::value_too_large ||
            short_by_one.ptr != first + text.size() - 1) {
            Fail("VersionToChars into a buffer too small");
        }
    }

    if (Util::ShrinkVersion(version, count) != ShrinkModel(version, count)) {
        Fail("ShrinkVersion");
    }

    if (ReadsBack(fields, separator) &&
        Util::VersionFromString(Util::VersionToString(version, 0, separator), separator) !=
            version) {
        Fail("the round trip");
    }
    return 0;
}
