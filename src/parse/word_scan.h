// SPDX-License-Identifier: MIT
// The word scan: the text eight bytes at a time as one 64-bit word (SWAR, parse/words.h),
// four words to a block, which is passed over after one test when it has nothing to see. A byte
// that is neither digit nor separator rejects the text; the scan keeps the places of the first
// four separators, and the components between them are converted afterwards, from the fourth
// down to major. The result does not depend on the byte order, and nothing past the text is
// read. The steps are the block scan's (block_scan.h), which the SSE2 scan shares; here are the
// word scan's kernel and its entry. docs/parsing.md tells the rest. Included by the readings'
// units only: the entries are in word_scan.cpp and is_any_of_readings.cpp.
#ifndef KELVANE_CORE_SRC_PARSE_WORD_SCAN_H
#define KELVANE_CORE_SRC_PARSE_WORD_SCAN_H

#include <kelvane/core/version.h>

#include "../common/digits.h"
#include "../common/fields.h"
#include "../common/platform.h"
#include "block_scan.h"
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

// The word scan's kernel for the block scan (block_scan.h): a block of four words, each word a
// piece with its own mask, 0x80 in each byte selected. A one-byte set may be a digit, so the
// quiet test before the fourth separator looks for members among the digits too; a larger set
// is asked inside Members, about the non-digits, so the masks are exact. The components are
// converted from their separators' places.
template <typename SeparatorSet> class WordKernel {
public:
    using Separators = SeparatorSet;
    struct Block {
        Word words[kWordsPerBlock];
    };
    using Piece = Word;
    using Mask = Word;
    static constexpr std::size_t kBlockBytes = kWordBlockBytes;
    static constexpr std::size_t kPiecesPerBlock = kWordsPerBlock;
    static constexpr std::size_t kPieceBytes = kWordBytes;
    static constexpr Mask kAllValid = kHighBits;
    static constexpr bool kExact = true;
    static constexpr bool kKeepsSignificant = false;
    static constexpr std::size_t kQuietGroupBlocks = 1;

    explicit WordKernel(const Separators& is_separator) noexcept : is_separator_(is_separator) {}

    static Block Load(const char* bytes) noexcept {
        Block block;
        for (std::size_t index = 0; index < kWordsPerBlock; ++index) {
            block.words[index] = LoadWord(bytes + index * kWordBytes);
        }
        return block;
    }
    static Word PieceOf(const Block& block, std::size_t index) noexcept {
        return block.words[index];
    }
    static Word NonDigits(Word word) noexcept { return NonDigitBytes(word); }
    Word Members(Word word, Word non_digits) const {
        return is_separator_.Members(word, non_digits);
    }
    static std::size_t FirstOffset(Word mask) noexcept { return FirstByte(mask); }

    // Before the fourth separator a block is quiet when it holds digits only, none of them
    // members; afterwards, when it holds digits and separators only.
    bool QuietBeforeFourth(const Block& block, bool /*has_significant*/) const {
        Word notable = 0;
        for (const Word word : block.words) {
            const Word non_digits = NonDigitBytes(word);
            notable |= non_digits | is_separator_.Members(word, non_digits);
        }
        return notable == 0;
    }
    bool QuietAfterFourth(const Block& block) const {
        Word notable = 0;
        for (const Word word : block.words) {
            const Word non_digits = NonDigitBytes(word);
            notable |= non_digits & is_separator_.NonMembers(word, non_digits);
        }
        return notable == 0;
    }

    static Word LoadPiece(const char* bytes) noexcept { return LoadWord(bytes); }
    // The last 1 to 7 bytes, as a partial word.
    static Word LoadLastPiece(const char* text, std::size_t size, std::size_t offset) noexcept {
        return LoadPartialWord(text + offset, size - offset);
    }
    static std::size_t LastPieceStart(std::size_t /*size*/, std::size_t offset) noexcept {
        return offset;
    }
    static Word LastPieceValid(std::size_t size, std::size_t offset) noexcept {
        return kHighBits >> (8 * (8 - (size - offset)));
    }

    static Component ConvertComponent(const char* first, const char* last) noexcept {
        return ConvertDigits(first, last);
    }
    const Separators& Set() const noexcept { return is_separator_; }

private:
    const Separators& is_separator_;
};

template <typename Separators, typename OutOfRange> using WordScan =
    BlockScan<WordKernel<Separators>, OutOfRange>;

// The scan's body, which the compiler inlines into each entry as it sees fit: forced in, as
// the SSE2 scan's is, it came to 15 to 20 more instructions a text of 20 to 31 bytes with
// is_any_of (its calls leave fewer registers for the scan).
template <typename Separators, typename OutOfRange>
Version ReadWords(WordScan<Separators, OutOfRange>& scan) {
    return scan.Read();
}

template <typename Separators, typename OutOfRange = ThrowOutOfRange>
Version ScanWords(const char* text, std::size_t size, const Separators& separators,
                  OutOfRange&& out_of_range = OutOfRange()) {
    if (size == 0) {
        return AllAbsent();
    }
    WordScan<Separators, std::remove_reference_t<OutOfRange>> scan(text, size, separators,
                                                                   out_of_range);
    return ReadWords(scan);
}

} // namespace

} // namespace Detail
} // namespace Util
} // namespace Core
} // namespace Kelvane

#endif
