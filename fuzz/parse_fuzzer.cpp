// SPDX-License-Identifier: MIT
// Parsing, and shrinking from text, against the literal reading (Boost's split into strings,
// then the standard conversion): the same version, or the same exception and message. Each
// reading behind VersionFromString (the short reading, the byte loop, the word scan and, on
// x86-64, the SSE2 scan) that can read the input is held to it directly, whichever of them the
// chooser picks; so are TryVersionFromString and each reading as it serves it, with the
// component out of range that the literal reading reports, and the SSE2 scan with SSE2's lanes
// alone for a set, which a processor with SSSE3 never runs. VersionFromChars stays inside its
// range, reads what VersionFromString reads wherever that one gives a version, and what it
// reads of a text is the version VersionFromString finds in those bytes.
//
// Input: one byte n, then n % 32 bytes of separator set, then the text.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

#include "parse/choose_reading.h"
#include "shrink_model.h"
#include "support/literal_parser.h"
#include "support/parse_outcome.h"
#include "support/reading_hooks.h"
#include "support/sse2_lanes_outcome.h"

namespace {

using kelvane_test::Observe;
using kelvane_test::ParseOutcome;

void Fail(const char* what, const std::string& text, const std::string& separators) {
    std::fprintf(stderr, "%s differs for a text of %zu bytes with %zu separators\n", what,
                 text.size(), separators.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char* const bytes = reinterpret_cast<const char*>(data);
    const std::size_t separator_count = std::min<std::size_t>(data[0] % 32U, size - 1);
    const std::string separators(bytes + 1, separator_count);
    const std::string text(bytes + 1 + separator_count, size - 1 - separator_count);

    int expected_component = -1;
    const ParseOutcome expected = Observe([&] {
        return kelvane_test::LiteralVersionFromString(text, separators, &expected_component);
    });
    const ParseOutcome parsed = kelvane_test::ObserveParse(text, separators);
    if (!(parsed == expected)) {
        Fail("VersionFromString", text, separators);
    }
    namespace Detail = Kelvane::Core::Util::Detail;
    const struct {
        const char* name;
        Detail::Reading reading;
    } readings[] = {
        {"ReadShortText", Detail::Reading::kShortText},
        {"ReadByteLoop", Detail::Reading::kByteLoop},
        {"ReadWordScan", Detail::Reading::kWordScan},
        {"ReadSse2Scan", Detail::Reading::kSse2Scan},
    };
    for (const auto& reading : readings) {
        if (Detail::CanRead(reading.reading, text.size(), separators) &&
            !(Observe([&] {
                  return Detail::ReadWithSet(reading.reading, text.data(), text.size(), separators);
              }) == expected)) {
            Fail(reading.name, text, separators);
        }
    }

    // A block of exactly the text's size, so that a read past its end is a fault.
    const std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    text.copy(copy.get(), text.size());
    const char* const first = copy.get();

    int component = -1;
    if (!(kelvane_test::ObserveTry(text, separators, &component) == expected) ||
        component != expected_component) {
        Fail("TryVersionFromString", text, separators);
    }
    for (const auto& reading : readings) {
        if (!Detail::CanRead(reading.reading, text.size(), separators)) {
            continue;
        }
        component = -1;
        const ParseOutcome tried =
            kelvane_test::OutcomeOf(Detail::TryReadWithSet(reading.reading, first, text.size(),
                                                           separators.data(), separators.size()),
                                    first, text.size(), &component);
        if (!(tried == expected) || component != expected_component) {
            Fail(reading.name, text, separators);
        }
    }
#if defined(KELVANE_CORE_SSE2_SCAN)
    if (separators.size() != 1 &&
        Detail::CanRead(Detail::Reading::kSse2Scan, text.size(), separators)) {
        if (!(kelvane_test::ObserveSse2OnlyLanes(text, separators, &component) == expected) ||
            component != expected_component) {
            Fail("ReadSse2Scan with SSE2's lanes alone", text, separators);
        }
    }
#endif
    const Kelvane::Core::Util::VersionFromCharsResult prefix =
        Kelvane::Core::Util::VersionFromChars(first, first + text.size(), separators.data(),
                                              separators.size());
    if (prefix.ptr < first || prefix.ptr > first + text.size() ||
        (prefix.ec == std::errc::invalid_argument && prefix.ptr != first)) {
        Fail("VersionFromChars' stop", text, separators);
    }
    if (expected.error.empty() && expected.version != Kelvane::Core::Version() &&
        !(prefix && prefix.version == expected.version)) {
        Fail("VersionFromChars", text, separators);
    }
    if (prefix.ec != std::errc::invalid_argument) {
        const std::string read(first, prefix.ptr);
        const ParseOutcome strict = kelvane_test::ObserveParse(read, separators);
        const bool out_of_range = prefix.ec == std::errc::result_out_of_range;
        if (out_of_range != !strict.error.empty() || !(strict.version == prefix.version)) {
            Fail("VersionFromChars against the bytes it read", text, separators);
        }
    }

    const std::int32_t count = static_cast<std::int32_t>(data[0] / 32U) - 2; // -2 .. 5
    const ParseOutcome shrunk = Observe(
        [&] { return Kelvane::Core::Util::ShrinkVersionFromString(text, count, separators); });
    const ParseOutcome expected_shrunk =
        expected.error.empty() ? ParseOutcome{ShrinkModel(expected.version, count), {}} : expected;
    if (!(shrunk == expected_shrunk)) {
        Fail("ShrinkVersionFromString", text, separators);
    }
    return 0;
}
