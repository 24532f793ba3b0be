// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include "version_parse_paths.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <boost/algorithm/string/classification.hpp>

namespace Kelvane {
namespace Core {
namespace Util {
namespace {

constexpr int kFieldCount = 4;
constexpr std::uint64_t kComponentMax = 2147483647;
// Accumulated values stop growing here: any length of digits stays in range of uint64_t,
// and every saturated value still compares above kComponentMax.
constexpr std::uint64_t kSaturated = kComponentMax + 1;

#if defined(__GNUC__)
#define KELVANE_CORE_COLD __attribute__((noinline, cold))
#define KELVANE_CORE_NOINLINE __attribute__((noinline))
#define KELVANE_CORE_INLINE inline __attribute__((always_inline))
#else
#define KELVANE_CORE_COLD
#define KELVANE_CORE_NOINLINE
#define KELVANE_CORE_INLINE inline
#endif

// Kept out of line so that the throw does not weigh on the parse loop.
[[noreturn]] KELVANE_CORE_COLD void ThrowComponentOutOfRange() {
    throw std::out_of_range("stoi argument out of range");
}

// The value of a byte '0' to '9'; 10 or more for every other byte.
unsigned DigitValue(char byte) noexcept {
    return static_cast<unsigned char>(byte) - static_cast<unsigned>('0');
}

bool IsAsciiDigit(char byte) noexcept { return DigitValue(byte) < 10U; }

// The C runtime's digit test in the current locale. Every locale counts '0' to '9' as
// digits, so the runtime is asked about other bytes only; the cast keeps bytes above 0x7F
// from reaching isdigit as negative values, which is undefined behaviour.
bool IsDigit(char byte) noexcept {
    return IsAsciiDigit(byte) || std::isdigit(static_cast<unsigned char>(byte)) != 0;
}

struct Component {
    std::uint64_t value = 0; // above kComponentMax means out of range
    bool empty = true;       // no digit to convert: the conversion's invalid-argument case
};

struct Fields {
    std::int32_t values[kFieldCount];
};

#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define KELVANE_CORE_HAS_BIT_CAST
#endif
#endif

// The result, made from fields held in registers. Through the out-of-line constructor, its
// four 4-byte stores are read back as the two 8-byte registers that return a Version, a load
// that store forwarding cannot serve (it stalls on x86-64). A Version that is exactly four
// int32_t fields and trivially copyable (version.cpp asserts both) has the same value as the
// bits of the fields; any other layout takes the constructor.
template <typename Value = Version> Value MakeVersion(const Fields& fields) noexcept {
#if defined(KELVANE_CORE_HAS_BIT_CAST)
    if constexpr (sizeof(Value) == sizeof(Fields) && std::is_trivially_copyable<Value>::value) {
        return __builtin_bit_cast(Value, fields);
    }
#endif
    return Value(fields.values[0], fields.values[1], fields.values[2], fields.values[3]);
}

Version AllAbsent() noexcept { return MakeVersion(Fields{{-1, -1, -1, -1}}); }

// False when the component is empty, the conversion's invalid-argument case; throws when it
// is out of range.
bool Accept(const Component& component) {
    if (component.empty) {
        return false;
    }
    if (component.value > kComponentMax) {
        ThrowComponentOutOfRange();
    }
    return true;
}

// Components are judged from the last used one down to major; the first failure wins.
// component_at(index) gives the component of that index, 0 for major.
template <typename ComponentAt> Version Verdict(int used, ComponentAt component_at) {
    std::int32_t fields[kFieldCount] = {-1, -1, -1, -1};
    for (int index = used - 1; index >= 0; --index) {
        const Component component = component_at(index);
        if (!Accept(component)) {
            return AllAbsent();
        }
        fields[index] = static_cast<std::int32_t>(component.value);
    }
    return Version(fields[0], fields[1], fields[2], fields[3]);
}

// The same verdict on components already at hand. Its loop has a fixed count, so that it
// unrolls, and it is kept in its caller, so that the fields stay in registers for MakeVersion.
// (Where the components are converted during the verdict, as in the word scan, the loop
// above measured faster.)
KELVANE_CORE_INLINE Version VerdictInRegisters(int used,
                                               const Component (&components)[kFieldCount]) {
    Fields fields = {{-1, -1, -1, -1}}; // absent unless converted
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = kFieldCount - 1; index >= 0; --index) {
        if (index < used) {
            if (!Accept(components[index])) {
                return AllAbsent();
            }
            fields.values[index] = static_cast<std::int32_t>(components[index].value);
        }
    }
    return MakeVersion(fields);
}

// One pass over the text: every byte is tested once, the first four components are
// accumulated on the way, and the verdict is given after the pass. Nothing is allocated.
template <typename IsSeparator> class Parser {
public:
    Parser(const std::string& text, const IsSeparator& is_separator) noexcept
        : pos_(text.data()), end_(text.data() + text.size()), is_separator_(is_separator) {}

    Version Run() {
        Component components[kFieldCount];
        int count = 0;
        for (;;) {
            if (count == kFieldCount) {
                if (!RestIsDigitsAndSeparators()) {
                    return AllAbsent();
                }
                break;
            }
            if (!ReadComponent(components[count])) {
                return AllAbsent();
            }
            ++count;
            if (pos_ == end_) {
                break;
            }
            ++pos_; // the separator that ended the component
        }
        return VerdictInRegisters(count < kFieldCount ? count : kFieldCount, components);
    }

private:
    // Reads up to the next separator or the end; false when a byte is not a digit.
    bool ReadComponent(Component& component) noexcept {
        const char* const start = pos_;
        std::uint64_t value = 0;
        for (; pos_ != end_ && !is_separator_(*pos_); ++pos_) {
            const unsigned digit = DigitValue(*pos_);
            if (digit > 9U) {
                component = {value, pos_ == start};
                return LocaleDigitTail();
            }
            const std::uint64_t next = value * 10U + digit;
            value = next < kSaturated ? next : kSaturated;
        }
        component = {value, pos_ == start};
        return true;
    }

    // A byte that the locale calls a digit although it is not '0' to '9' ends the number the
    // conversion reads, as it ends strtol's; the rest of the component still takes the
    // digit test.
    bool LocaleDigitTail() noexcept {
        for (; pos_ != end_ && !is_separator_(*pos_); ++pos_) {
            if (!IsDigit(*pos_)) {
                return false;
            }
        }
        return true;
    }

    // Components after the fourth are never converted, but must pass the digit test.
    bool RestIsDigitsAndSeparators() noexcept {
        for (; pos_ != end_; ++pos_) {
            if (!is_separator_(*pos_) && !IsDigit(*pos_)) {
                return false;
            }
        }
        return true;
    }

    const char* pos_;
    const char* const end_;
    const IsSeparator& is_separator_;
};

// Eight bytes of text as one word, the first byte in the lowest eight bits whatever the
// platform's byte order; the masks below carry 0x80 in each byte they select.
using Word = std::uint64_t;
constexpr std::size_t kWordBytes = 8;
constexpr Word kOnes = 0x0101010101010101U;
constexpr Word kHighBits = kOnes * 0x80U;
constexpr Word kLowBits = kOnes * 0x7FU;

Word Byte(char byte) noexcept { return static_cast<unsigned char>(byte); }

// Written byte by byte so that it means the same on every machine; compilers make one load
// of it, with a byte swap where the machine is big-endian.
Word LoadWord(const char* bytes) noexcept {
    return Byte(bytes[0]) | Byte(bytes[1]) << 8U | Byte(bytes[2]) << 16U | Byte(bytes[3]) << 24U |
           Byte(bytes[4]) << 32U | Byte(bytes[5]) << 40U | Byte(bytes[6]) << 48U |
           Byte(bytes[7]) << 56U;
}

Word LoadFour(const char* bytes) noexcept {
    return Byte(bytes[0]) | Byte(bytes[1]) << 8U | Byte(bytes[2]) << 16U | Byte(bytes[3]) << 24U;
}

// The last 1 to 7 bytes of a text, zeros above them, without reading past the text: two
// overlapping four-byte reads, or the first, the middle and the last byte.
Word LoadPartialWord(const char* bytes, std::size_t length) noexcept {
    if (length >= 4) {
        return LoadFour(bytes) | LoadFour(bytes + length - 4) << (8 * (length - 4));
    }
    return Byte(bytes[0]) | Byte(bytes[length / 2]) << (8 * (length / 2)) |
           Byte(bytes[length - 1]) << (8 * (length - 1));
}

// Exact per byte: the sums stay below 0x100, so no carry crosses into the next byte.
Word NonZeroBytes(Word word) noexcept {
    return (((word & kLowBits) + kLowBits) | word) & kHighBits;
}

Word ZeroBytes(Word word) noexcept { return NonZeroBytes(word) ^ kHighBits; }

Word NonDigitBytes(Word word) noexcept {
    const Word offset = word ^ (kOnes * 0x30U); // '0'..'9' become 0..9
    return (((offset & kLowBits) + kOnes * (0x80U - 10U)) | offset) & kHighBits;
}

// The index of the first selected byte; mask is not zero.
std::size_t FirstByte(Word mask) noexcept {
#if defined(__GNUC__)
    return static_cast<std::size_t>(__builtin_ctzll(mask)) / 8;
#else
    std::size_t index = 0;
    for (; (mask & 0x80U) == 0; mask >>= 8U) {
        ++index;
    }
    return index;
#endif
}

// A one-byte separator set, tested without the sorted copy and the binary search of is_any_of.
class IsSingleSeparator {
public:
    explicit IsSingleSeparator(char separator) noexcept : separator_(separator) {}
    bool operator()(char byte) const noexcept { return byte == separator_; }
    Word Members(Word word, Word /*non_digits*/) const noexcept {
        return ZeroBytes(word ^ (kOnes * Byte(separator_)));
    }
    // Every byte but the separator: the zero-byte test without its negation, two steps fewer.
    Word NonMembers(Word word, Word /*non_digits*/) const noexcept {
        return NonZeroBytes(word ^ (kOnes * Byte(separator_)));
    }

private:
    char separator_;
};

// Larger sets: is_any_of decides, asked only about the bytes that are not digits. The caller
// makes sure that the set holds no digit.
class IsAnyOfSeparators {
public:
    explicit IsAnyOfSeparators(const std::string& separators)
        : is_any_of_(boost::algorithm::is_any_of(separators)) {}
    bool operator()(char byte) const { return is_any_of_(byte); }
    Word Members(Word word, Word non_digits) const {
        Word members = 0;
        for (; non_digits != 0; non_digits &= non_digits - 1) {
            const std::size_t shift = 8 * FirstByte(non_digits);
            if (is_any_of_(static_cast<char>(word >> shift))) {
                members |= Word{0x80} << shift;
            }
        }
        return members;
    }
    // The non-digits that are not members.
    Word NonMembers(Word word, Word non_digits) const {
        return non_digits & ~Members(word, non_digits);
    }

private:
    decltype(boost::algorithm::is_any_of(std::string())) is_any_of_;
};

template <typename IsSeparator>
Version Parse(const std::string& text, const IsSeparator& is_separator) {
    return Parser<IsSeparator>(text, is_separator).Run();
}

// Leading zeros carry no meaning, so a component of more significant digits than this is out
// of range whatever they are, and one of at most this many fits an uint64_t.
constexpr std::ptrdiff_t kMaxSignificantDigits = 10;

// A component of more digits than kMaxSignificantDigits, all of them '0' to '9'.
KELVANE_CORE_COLD Component ConvertLongDigits(const char* first, const char* last) noexcept {
    for (; last - first >= 8 && LoadWord(first) == kOnes * '0'; first += 8) {
    }
    for (; last - first > kMaxSignificantDigits && *first == '0'; ++first) {
    }
    if (last - first > kMaxSignificantDigits) {
        return {kSaturated, false};
    }
    std::uint64_t value = 0;
    for (; first != last; ++first) {
        value = value * 10U + DigitValue(*first);
    }
    return {value, false};
}

// A component known to hold the digits '0' to '9' only.
Component ConvertDigits(const char* first, const char* last) noexcept {
    if (last - first > kMaxSignificantDigits) {
        return ConvertLongDigits(first, last);
    }
    std::uint64_t value = 0;
    for (const char* digit = first; digit != last; ++digit) {
        value = value * 10U + DigitValue(*digit);
    }
    return {value, first == last};
}

// The text eight bytes at a time, as one 64-bit word (SWAR: SIMD within a register). Each
// word gives two masks with 0x80 in the bytes they select: the bytes that are not '0' to '9',
// and the separators. Both come from the exact zero-byte test of Hacker's Delight (section
// 6-1) and a range test built the same way: the low seven bits of every byte are added to a
// constant that sets the byte's top bit exactly when the byte is out of range, and since no
// sum reaches 0x100, no carry crosses into the next byte. So eight bytes cost about a dozen
// plain operations and no branch, where the byte loop spends two compares on each; a block of
// four words with nothing to see (only digits, or no stray byte once four separators are
// found) is passed over after one test. A byte in neither mask rejects the text; of the separators,
// the scan keeps the places of the first four. Then the components between them are
// converted from the fourth down to the first, as in the byte loop. Words are assembled from
// single bytes, so the result does not depend on the byte order, and the last bytes of the
// text are read in pieces that stay inside it.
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

    // A byte that the locale calls a digit is left to the byte loop, which knows what
    // such a byte does to the conversion.
    Version Rejected() const {
        if (IsDigit(text_[stray_])) {
            return Detail::ParseByteAtATime(text_, separators_);
        }
        return AllAbsent();
    }

    const std::string& text_;
    const std::string& separators_;
    const IsSeparator& is_separator_;
    std::size_t ends_[kFieldCount] = {};
    int found_ = 0;
    std::size_t stray_ = 0;
};

// Texts up to this long have no component of more than 19 digits, which an uint64_t holds
// without saturating.
constexpr std::size_t kShortTextMax = 19;

// What ends the short reading early. A byte that is neither a digit nor a separator (stray)
// rejects the text whatever else it holds, unless the locale calls it a digit. Everything else
// (an empty component, one out of range, such a locale digit) the byte loop judges, since there
// the failure of the highest component decides.
KELVANE_CORE_COLD Version ShortTextOutlier(const std::string& text, const std::string& separators,
                                           const char* stray) {
    if (stray != nullptr && !IsDigit(*stray)) {
        return AllAbsent();
    }
    return Detail::ParseByteAtATime(text, separators);
}

// The value of the run of digits that starts at pos with first_digit, pos left at the first
// byte after it. Every run ends, at the latest at the NUL after the text; it is not capped.
KELVANE_CORE_INLINE std::uint64_t ReadDigitRun(const char*& pos, unsigned first_digit) noexcept {
    std::uint64_t value = first_digit;
    for (unsigned digit = DigitValue(*++pos); digit <= 9U; digit = DigitValue(*++pos)) {
        value = value * 10U + digit;
    }
    return value;
}

// The byte at pos when it is neither the end of the text nor a separator; null otherwise.
template <typename IsSeparator>
const char* StrayOrNull(const char* pos, const char* end, const IsSeparator& is_separator) {
    return pos == end || is_separator(*pos) ? nullptr : pos;
}

// Short texts with a set that holds no digit, as most callers have them. Two things make this
// reading cheaper per byte than the byte loop, which tests each byte against the separators,
// against '0' to '9' and against the end:
// - The end needs no test inside a number. A std::string is followed by its terminating NUL,
//   which may be read, and which is not a digit, so it stops every run of digits as a sentinel
//   stops a search (Knuth, The Art of Computer Programming, vol. 3, section 6.1, Algorithm Q).
//   Whether the run stopped at the end is asked once per component.
// - Digits are tested first, and only a byte that is not one is asked whether it separates.
// A text this short has no component that overflows an uint64_t, so values are not capped;
// the common case, no component empty or above the range, needs one test of all values at
// once, and every other case is handed to the byte loop, whose verdict is exact.
template <typename IsSeparator>
KELVANE_CORE_INLINE Version ReadShortText(const std::string& text, const std::string& separators,
                                          const IsSeparator& is_separator) {
    const char* pos = text.data();
    const char* const end = pos + text.size(); // *end is the terminating NUL
    Fields fields = {{-1, -1, -1, -1}};        // absent unless read
    std::uint64_t all_bits = 0;                // above kComponentMax when one value is
#if defined(__GNUC__)
#pragma GCC unroll 4
#endif
    for (int index = 0; index < kFieldCount; ++index) {
        const unsigned first_digit = DigitValue(*pos);
        if (first_digit > 9U) { // an empty component or a stray byte
            return ShortTextOutlier(text, separators, StrayOrNull(pos, end, is_separator));
        }
        const std::uint64_t value = ReadDigitRun(pos, first_digit);
        all_bits |= value;
        fields.values[index] = static_cast<std::int32_t>(value);
        if (pos == end) {
            break;
        }
        if (!is_separator(*pos)) {
            return ShortTextOutlier(text, separators, pos);
        }
        ++pos;
    }
    for (; pos != end; ++pos) { // components after the fourth: the character test only
        if (!IsAsciiDigit(*pos) && !is_separator(*pos)) {
            return ShortTextOutlier(text, separators, pos);
        }
    }
    if (all_bits > kComponentMax) {
        return ShortTextOutlier(text, separators, nullptr);
    }
    return MakeVersion(fields);
}

// Kept apart, so that the reading with one separator needs no room for is_any_of.
KELVANE_CORE_NOINLINE Version ReadShortTextWithSet(const std::string& text,
                                                   const std::string& separators) {
    return ReadShortText(text, separators, IsAnyOfSeparators(separators));
}

} // namespace

namespace Detail {

Version ParseByteAtATime(const std::string& text, const std::string& separators) {
    if (text.empty()) {
        return AllAbsent();
    }
    if (separators.size() == 1) {
        return Parse(text, IsSingleSeparator(separators[0]));
    }
    return Parse(text, IsAnyOfSeparators(separators));
}

Version ParseWordAtATime(const std::string& text, const std::string& separators) {
    if (text.empty()) {
        return AllAbsent();
    }
    if (separators.size() == 1) {
        const IsSingleSeparator is_separator(separators[0]);
        return WordParser<IsSingleSeparator>(text, separators, is_separator).Run();
    }
    // The word scan asks the set about non-digits only: a set with a digit takes the loop.
    if (std::any_of(separators.begin(), separators.end(), IsAsciiDigit)) {
        return ParseByteAtATime(text, separators);
    }
    const IsAnyOfSeparators is_separator(separators);
    return WordParser<IsAnyOfSeparators>(text, separators, is_separator).Run();
}

Version ParseShortText(const std::string& text, const std::string& separators) {
    if (text.size() <= kShortTextMax) {
        if (separators.size() == 1) {
            if (!IsAsciiDigit(separators[0])) {
                return ReadShortText(text, separators, IsSingleSeparator(separators[0]));
            }
        } else if (!std::any_of(separators.begin(), separators.end(), IsAsciiDigit)) {
            return ReadShortTextWithSet(text, separators);
        }
    }
    return ParseByteAtATime(text, separators);
}

} // namespace Detail

Version VersionFromString(const std::string& text, const std::string& separators) {
    if (text.size() <= kShortTextMax) {
        return Detail::ParseShortText(text, separators);
    }
    // With a one-byte set the word scan pays for its set-up from about three words on; below
    // that the byte loop with its single compare is as fast. Larger sets gain from the scan,
    // since it asks is_any_of about the non-digit bytes only.
    constexpr std::size_t kWordScanFrom = 3 * kWordBytes;
    if (separators.size() == 1 && text.size() < kWordScanFrom) {
        return Detail::ParseByteAtATime(text, separators);
    }
    return Detail::ParseWordAtATime(text, separators);
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
