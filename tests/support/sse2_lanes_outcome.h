// SPDX-License-Identifier: MIT
// TryVersionFromString's SSE2 scan with SSE2's lanes alone for a set of other than one byte:
// the entry takes them only where the processor lacks SSSE3 or the set holds a byte from 0x80,
// so the differential tests and the parse fuzzer ask for them by name.
#ifndef KELVANE_CORE_TESTS_SUPPORT_SSE2_LANES_OUTCOME_H
#define KELVANE_CORE_TESTS_SUPPORT_SSE2_LANES_OUTCOME_H

#include "common/platform.h"

#if defined(KELVANE_CORE_SSE2_SCAN)

#include "parse/byte_set.h"
#include "parse/readings.h"
#include "parse/verdict.h"
#include "support/parse_outcome.h"

#include <cstddef>
#include <memory>
#include <string>

namespace kelvane_test {

// The outcome as VersionFromString's, the component out of range in *component (-1 otherwise);
// the text is read from a block of exactly its size.
inline ParseOutcome ObserveSse2OnlyLanes(const std::string& text, const std::string& separators,
                                         int* component) {
    namespace Detail = Kelvane::Core::Util::Detail;
    const std::unique_ptr<char[]> copy(new char[text.size()]);
    text.copy(copy.get(), text.size());
    Detail::ReportOutOfRange out_of_range;
    const Kelvane::Core::Version version = Detail::ReadSse2Scan(
        copy.get(), text.size(), Detail::ByteSet(separators.data(), separators.size()),
        out_of_range, Detail::SetLanes::kSse2);
    *component = out_of_range.component;
    if (out_of_range.component < 0) {
        return {version, {}};
    }
    return version == Kelvane::Core::Version()
               ? ParseOutcome::Thrown(kOutOfRange)
               : ParseOutcome::Thrown("a version with a component out of range");
}

} // namespace kelvane_test

#endif

#endif
