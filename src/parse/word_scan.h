// SPDX-License-Identifier: MIT
// The word scan: the text eight bytes at a time as one 64-bit word (SWAR, parse/words.h),
// four words to a block, which is passed over after one test when it has nothing to see. A byte
// that is neither digit nor separator rejects the text; the scan keeps the places of the first
// four separators, and the components between them are converted afterwards, from the fourth
// down to major. The result does not depend on the byte order, and nothing past the text is
// read. docs/parsing.md tells the rest. Included by the readings' units only: the entries are in
// word_scan.cpp and is_any_of_readings.cpp.
#ifndef KELVANE_CORE_SRC_PARSE_WORD_SCAN_H
#define KELVANE_CORE_SRC_PARSE_WORD_SCAN_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "readings.h"
#include "separators.h"
#include "verdict.h"
#include "words.h"

#include <cstddef>
#include <type_traits>
namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {

// The reading itself, of internal linkage in each unit that includes it, so that the
// compiler may shape its calls; the entries below are its only way in.
namespace {

// A component of more digits than kMaxSignificantDigits, all of them '0' to '9'.
KELVANE_CORE_COLD inline Component ConvertLongDigits(const char* first, const char* last) noexcept {
    for (; last - first >= 8 && LoadWord(first) == kOnes * '0'; first += 8) {
    }
    for (; last - first > kMaxSignificantDigits && *first == '0'; ++first) {
    }
    return {CappedValue(first, last), false};
}

// A component known to hold the digits '0' to '9' only.
inline Component ConvertDigits(const char* first, const char* last) noexcept {
    if (last - first > kMaxSignificantDigits) {
        return ConvertLongDigits(first, last);
    }
    return {CappedValue(first, last), first == last};
}

template <typename Separators, typename OutOfRange> class WordScan {
public:
    WordScan(const char* text, std::size_t size, const Separators& is_separator,
             OutOfRange& out_of_range) noexcept
        : text_(text), size_(size), is_separator_(is_separator), out_of_range_(out_of_range) {}

    Version Read() {
        const char* const begin = text_;
        const std::size_t size = size_;
        std::size_t offset = 0;
        // A block of words at a time, handed to the scan only when there is something to see.
        const std::size_t blocks_end = size - size % kWordBlockBytes;
        for (; offset != blocks_end; offset += kWordBlockBytes) {
            Word words[kWordsPerBlock];
            Word notable = 0;
            for (std::size_t index = 0; index < kWordsPerBlock; ++index) {
                words[index] = LoadWord(begin + offset + index * kWordBytes);
                notable |= Notable(words[index]);
            }
            if (notable != 0 && !ScanBlock(words, offset)) {
                return Rejected();
            }
        }
        for (; size - offset >= kWordBytes; offset += kWordBytes) {
            if (!Scan(LoadWord(begin + offset), kHighBits, offset)) {
                return Rejected();
            }
        }
        if (offset != size) {
            const std::size_t rest = size - offset;
            if (!Scan(LoadPartialWord(begin + offset, rest), kHighBits >> (8 * (8 - rest)),
                      offset)) {
                return Rejected();
            }
        }
        return Convert();
    }

private:
    // Converted only when judged, from the last used one down to major as in the byte loop.
    Version Convert() const {
        return VerdictBetweenSeparators(
            ends_, found_, size_,
            [this](int /*index*/, std::size_t first, std::size_t last) {
                return ConvertDigits(text_ + first, text_ + last);
            },
            out_of_range_);
    }

    // What the scan must see in a whole word: its separators (a one-byte set may be a digit)
    // and other non-digits while fewer than four separators are found, afterwards only the
    // bytes that are neither digits nor separators.
    Word Notable(Word word) const {
        const Word non_digits = NonDigitBytes(word);
        if (found_ < kFieldCount) {
            return non_digits | is_separator_.Members(word, non_digits);
        }
        return non_digits & is_separator_.NonMembers(word, non_digits);
    }

    bool ScanBlock(const Word (&words)[kWordsPerBlock], std::size_t offset) {
        for (std::size_t index = 0; index < kWordsPerBlock; ++index) {
            if (!Scan(words[index], kHighBits, offset + index * kWordBytes)) {
                return false;
            }
        }
        return true;
    }

    // False at a byte that is neither a digit nor a separator; stray_ is then its offset.
    bool Scan(Word word, Word valid, std::size_t offset) {
        const Word non_digits = NonDigitBytes(word) & valid;
        Word separators = is_separator_.Members(word, non_digits) & valid;
        const Word strays = non_digits & ~separators;
        if (strays != 0) {
            stray_ = offset + FirstByte(strays);
            return false;
        }
        // Tested on its own: once four are found, this test always fails, a branch that is
        // predicted, where a test of the separators first would follow the text.
        if (found_ < kFieldCount) {
            KeepSeparators(separators, offset);
        }
        return true;
    }

    void KeepSeparators(Word separators, std::size_t offset) noexcept {
        for (; separators != 0 && found_ < kFieldCount; separators &= separators - 1) {
            ends_[found_++] = offset + FirstByte(separators);
        }
    }

    Version Rejected() const {
        return VerdictAtStray<Separators, OutOfRange>(text_[stray_], text_, size_, is_separator_,
                                                      out_of_range_);
    }

    const char* const text_;
    const std::size_t size_;
    const Separators& is_separator_;
    OutOfRange& out_of_range_;
    std::size_t ends_[kFieldCount] = {};
    int found_ = 0;
    std::size_t stray_ = 0;
};

template <typename Separators, typename OutOfRange = ThrowOutOfRange>
Version ScanWords(const char* text, std::size_t size, const Separators& separators,
                  OutOfRange&& out_of_range = OutOfRange()) {
    if (size == 0) {
        return AllAbsent();
    }
    return WordScan<Separators, std::remove_reference_t<OutOfRange>>(text, size, separators,
                                                                     out_of_range)
        .Read();
}

} // namespace

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
