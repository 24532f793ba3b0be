// SPDX-License-Identifier: MIT
// The word scan: the text eight bytes at a time, as one 64-bit word (parse/words.h). Each word
// gives two masks with 0x80 in the bytes they select: the bytes that are not '0' to '9', and
// the separators. So eight bytes cost about a dozen plain operations and no branch, where the
// byte loop spends two compares on each; a block of four words with nothing to see (only
// digits, or no stray byte once four separators are found) is passed over after one test. A
// byte in neither mask rejects the text; of the separators, the scan keeps the places of the
// first four. Then the components between them are converted from the fourth down to the
// first, as in the byte loop. Words are assembled from single bytes, so the result does not
// depend on the byte order, and the last bytes of the text are read in pieces inside it.
#include "readings.h"
#include "rules.h"
#include "separators.h"
#include "words.h"

#include <cstddef>
#include <string>

namespace Kelvane {
namespace Core {
namespace Util {
namespace Detail {
namespace {

// A component of more digits than kMaxSignificantDigits, all of them '0' to '9'.
KELVANE_CORE_COLD Component ConvertLongDigits(const char* first, const char* last) noexcept {
    for (; last - first >= 8 && LoadWord(first) == kOnes * '0'; first += 8) {
    }
    for (; last - first > kMaxSignificantDigits && *first == '0'; ++first) {
    }
    return {CappedValue(first, last), false};
}

// A component known to hold the digits '0' to '9' only.
Component ConvertDigits(const char* first, const char* last) noexcept {
    if (last - first > kMaxSignificantDigits) {
        return ConvertLongDigits(first, last);
    }
    return {CappedValue(first, last), first == last};
}

template <typename IsSeparator> class WordParser {
    static constexpr std::size_t kBlockWords = 4;
    static constexpr std::size_t kBlockBytes = kBlockWords * kWordBytes;

public:
    WordParser(const std::string& text, const std::string& separators,
               const IsSeparator& is_separator) noexcept
        : text_(text), separators_(separators), is_separator_(is_separator) {}

    Version Run() {
        const char* const begin = text_.data();
        const std::size_t size = text_.size();
        std::size_t offset = 0;
        // A block of words at a time, handed to the scan only when there is something to see.
        const std::size_t blocks_end = size - size % kBlockBytes;
        for (; offset != blocks_end; offset += kBlockBytes) {
            Word words[kBlockWords];
            Word notable = 0;
            for (std::size_t index = 0; index < kBlockWords; ++index) {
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
        const int used = found_ < kFieldCount ? found_ + 1 : kFieldCount;
        return Verdict(used, [this](int index) {
            const char* const begin = text_.data();
            const char* const first = index == 0 ? begin : begin + ends_[index - 1] + 1;
            return ConvertDigits(first, begin + (index < found_ ? ends_[index] : text_.size()));
        });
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

    bool ScanBlock(const Word (&words)[kBlockWords], std::size_t offset) {
        for (std::size_t index = 0; index < kBlockWords; ++index) {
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

    Version Rejected() const { return RejectedAt(text_[stray_], text_, separators_); }

    const std::string& text_;
    const std::string& separators_;
    const IsSeparator& is_separator_;
    std::size_t ends_[kFieldCount] = {};
    int found_ = 0;
    std::size_t stray_ = 0;
};

} // namespace

Version ParseWordAtATime(const std::string& text, const std::string& separators) {
    if (text.empty()) {
        return AllAbsent();
    }
    if (separators.size() == 1) {
        const IsSingleSeparator is_separator(separators[0]);
        return WordParser<IsSingleSeparator>(text, separators, is_separator).Run();
    }
    // The word scan asks the set about non-digits only: a set with a digit takes the loop.
    if (HoldsDigit(separators)) {
        return ParseByteAtATime(text, separators);
    }
    const IsAnyOfSeparators is_separator(separators);
    return WordParser<IsAnyOfSeparators>(text, separators, is_separator).Run();
}

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane
