// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace Kelvane {
namespace Core {
namespace Util {
namespace {

constexpr int kFieldCount = 4;

struct Fields {
    std::int32_t values[kFieldCount];
};

// The four fields read from the object itself: the getters live in another unit, and four
// calls to them cost as much as writing the digits. A standard-layout Version of exactly four
// int32_t (version.cpp asserts the size) holds them in declaration order, major first; any
// other layout takes the getters.
template <typename Value = Version> Fields FieldsOf(const Value& version) noexcept {
    if constexpr (sizeof(Value) == sizeof(Fields) && std::is_trivially_copyable<Value>::value &&
                  std::is_standard_layout<Value>::value) {
        Fields fields{};
        std::memcpy(&fields, &version, sizeof fields);
        return fields;
    }
    return Fields{{version.GetMajor(), version.GetMinor(), version.GetPatch(), version.GetBuild()}};
}

// How many components are written: only the highest present one decides the automatic
// count, and major is written even when absent; a negative count writes none.
int ComponentCount(const Fields& fields, std::int32_t count) noexcept {
    if (count > 0) {
        return std::min(count, kFieldCount);
    }
    if (count < 0) {
        return 0;
    }
    const std::int32_t* const values = fields.values;
    return values[3] != -1 ? 4 : values[2] != -1 ? 3 : values[1] != -1 ? 2 : 1;
}

// Unsigned, so that the magnitude of -2147483648 is representable.
std::uint32_t Magnitude(std::int32_t value) noexcept {
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0U - bits : bits;
}

// Components from 0 to this, nearly all that versions have, are written with at most two digit
// pairs and no loop.
constexpr std::uint32_t kSmall = 9999;

// For each position of a value's highest set bit, what to add to the value so that bits 32 and
// up hold its digit count: the count of the smallest value with that highest bit, plus, where
// a power of ten lies between it and the next power of two, 2^32 less that power, which
// carries into the count from that power on.
struct DigitCountTable {
    std::uint64_t add[32];
};

constexpr DigitCountTable MakeDigitCountTable() {
    DigitCountTable table{};
    for (int bits = 0; bits < 32; ++bits) {
        const std::uint64_t smallest = std::uint64_t{1} << bits;
        std::uint64_t digits = 1;
        std::uint64_t power = 10;
        while (power <= smallest) {
            power *= 10;
            ++digits;
        }
        table.add[bits] =
            (digits << 32U) + (power < 2 * smallest ? (std::uint64_t{1} << 32U) - power : 0);
    }
    return table;
}

constexpr DigitCountTable kDigitCounts = MakeDigitCountTable();

// The index of the highest set bit of a value that is not 0.
int HighestBit(std::uint32_t value) noexcept {
#if defined(__GNUC__)
    return 31 - __builtin_clz(value);
#else
    int bit = 0;
    while ((value >>= 1U) != 0) {
        ++bit;
    }
    return bit;
#endif
}

// For every value, with one table load and no branch or loop.
std::size_t DigitCount(std::uint32_t magnitude) noexcept {
    return static_cast<std::size_t>((magnitude + kDigitCounts.add[HighestBit(magnitude | 1U)]) >>
                                    32U);
}

std::size_t ComponentLength(std::int32_t value) noexcept {
    return static_cast<std::size_t>(value < 0) + DigitCount(Magnitude(value));
}

// Unrolled over the four components, so that each stays in a register.
std::size_t TextLength(const Fields& fields, int components, std::size_t separator_size) noexcept {
    if (components == 0) {
        return 0;
    }
    std::size_t length = ComponentLength(fields.values[0]);
    if (components > 1) {
        length += separator_size + ComponentLength(fields.values[1]);
    }
    if (components > 2) {
        length += separator_size + ComponentLength(fields.values[2]);
    }
    if (components > 3) {
        length += separator_size + ComponentLength(fields.values[3]);
    }
    return length;
}

// Two ASCII digits for each value 0 to 99.
constexpr char kDigitPairs[] = "0001020304050607080910111213141516171819"
                               "2021222324252627282930313233343536373839"
                               "4041424344454647484950515253545556575859"
                               "6061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

void WritePair(char* out, std::uint32_t value) noexcept {
    std::memcpy(out, kDigitPairs + std::size_t{2} * value, 2);
}

char* WriteSmall(char* out, std::uint32_t value) noexcept {
    if (value < 10) {
        *out = static_cast<char>('0' + value);
        return out + 1;
    }
    if (value < 100) {
        WritePair(out, value);
        return out + 2;
    }
    if (value < 1000) {
        *out = static_cast<char>('0' + value / 100);
        WritePair(out + 1, value % 100);
        return out + 3;
    }
    WritePair(out, value / 100);
    WritePair(out + 2, value % 100);
    return out + 4;
}

// Any other component: its length is known, so it is written from the back, two digits at a
// time.
char* WriteLarge(char* out, std::int32_t value) noexcept {
    if (value < 0) {
        *out = '-';
    }
    char* const end = out + ComponentLength(value);
    char* digit = end;
    std::uint32_t magnitude = Magnitude(value);
    while (magnitude >= 100) {
        digit -= 2;
        WritePair(digit, magnitude % 100);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        WritePair(digit - 2, magnitude);
    } else {
        digit[-1] = static_cast<char>('0' + magnitude);
    }
    return end;
}

char* WriteComponent(char* out, std::int32_t value) noexcept {
    const auto bits = static_cast<std::uint32_t>(value);
    return bits <= kSmall ? WriteSmall(out, bits) : WriteLarge(out, value);
}

// The separator as a byte and a length held in registers: the text's char stores may alias
// the string that holds it, which would make the compiler read it anew after each of them.
struct Separator {
    const char* data;
    std::size_t size;
};

// A separator of 4 to 8 bytes as two 4-byte copies that overlap in the middle: copies of a
// fixed size are inlined as a load and a store each, where a copy of a size only known at run
// time is a call to memcpy.
char* WriteFourToEightBytes(char* out, const Separator& separator) noexcept {
    std::memcpy(out, separator.data, 4);
    std::memcpy(out + separator.size - 4, separator.data + separator.size - 4, 4);
    return out + separator.size;
}

// A one-byte separator, the common case, as a single store rather than a call to memcpy, and
// one of 4 to 8 bytes without a call either. Copying 2 and 3 bytes the same way as well made
// this too large for GCC to inline, which cost more than it saved.
char* WriteSeparator(char* out, const Separator& separator) noexcept {
    if (separator.size == 1) {
        *out = *separator.data;
        return out + 1;
    }
    if (separator.size >= 4 && separator.size <= 8) {
        return WriteFourToEightBytes(out, separator);
    }
    std::memcpy(out, separator.data, separator.size);
    return out + separator.size;
}

// Unrolled like TextLength().
void WriteText(char* out, const Fields& fields, int components,
               const Separator& separator) noexcept {
    if (components == 0) {
        return;
    }
    out = WriteComponent(out, fields.values[0]);
    if (components > 1) {
        out = WriteComponent(WriteSeparator(out, separator), fields.values[1]);
    }
    if (components > 2) {
        out = WriteComponent(WriteSeparator(out, separator), fields.values[2]);
    }
    if (components > 3) {
        WriteComponent(WriteSeparator(out, separator), fields.values[3]);
    }
}

// Texts up to this length start as a copy of a blank of exactly this length, which the
// compiler inlines as a few wide stores, and are then cut to their length, which only stores
// the new size. Both std::string(length, c) and a copy of a length the compiler cannot bound
// are calls into the standard library. It is used only where the string's own buffer holds
// it (15 bytes in libstdc++ and the Microsoft library, 22 in 64-bit libc++), asked of an
// empty string, which the compiler answers at compile time.
constexpr std::size_t kShortText = 15;
constexpr char kBlank[kShortText + 1] = {};

bool FitsStringBuffer(std::size_t length) noexcept {
    return length <= kShortText && kShortText <= std::string().capacity();
}

// Any count, separator and value: the text is measured, then written once, straight into the
// result at its exact length, so there is no copy from a buffer, no allocation when it fits
// the string's own buffer, and one when it does not.
std::string GeneralText(const Fields& fields, int components, const Separator& separator) {
    const std::size_t length = TextLength(fields, components, separator.size);
    std::string text =
        FitsStringBuffer(length) ? std::string(kBlank, kShortText) : std::string(length, '\0');
    WriteText(text.data(), fields, components, separator);
    text.erase(length);
    return text;
}

// The common case, a one-byte separator and components from -1 to kSmall, is put together in
// registers: each component as the separator before it and its bytes in a word, the first
// byte lowest, placed at its offset in a 16-byte value that is stored into the string as two
// words. Bytes past the text stay zero, so the string's closing zero comes with them. Lengths
// are counted in bits, the unit of the shifts that place the pieces, so that no multiply by 8
// lies between the lengths and the shifts.
struct Piece {
    std::uint64_t bytes;
    std::size_t bits; // of the separator and the component
};

struct ShortPiece {
    std::uint32_t bytes;
    std::uint32_t bits;
};

// Lays a branch out as the straight path where the compiler takes the hint: GCC puts the
// common short components and short offsets out of line otherwise, two taken jumps each.
bool Likely(bool condition) noexcept {
#if defined(__GNUC__)
    return __builtin_expect(static_cast<long>(condition), 1) != 0;
#else
    return condition;
#endif
}

// The text of each value from -1 to 999 (8 KB), at index value + 1, one byte up: the byte
// below is where the separator goes, which saves a shift between the table and the text.
constexpr std::size_t kShortPieceCount = 1001;

struct ShortPieceTable {
    ShortPiece pieces[kShortPieceCount];
};

constexpr ShortPiece DecimalText(std::uint32_t value) {
    if (value < 10) {
        return ShortPiece{'0' + value, 8};
    }
    const ShortPiece head = DecimalText(value / 10);
    return ShortPiece{head.bytes | ('0' + value % 10) << head.bits, head.bits + 8};
}

constexpr ShortPiece SeparatedPiece(ShortPiece text) {
    return ShortPiece{text.bytes << 8U, text.bits + 8};
}

constexpr ShortPieceTable MakeShortPieceTable() {
    ShortPieceTable table{};
    table.pieces[0] = SeparatedPiece(ShortPiece{std::uint32_t{'-'} | std::uint32_t{'1'} << 8U, 16});
    for (std::uint32_t value = 0; value + 1 < kShortPieceCount; ++value) {
        table.pieces[value + 1] = SeparatedPiece(DecimalText(value));
    }
    return table;
}

constexpr ShortPieceTable kShortPieces = MakeShortPieceTable();

constexpr std::uint64_t Byte(char byte) noexcept { return static_cast<unsigned char>(byte); }

// A value from -1 to kSmall, after the separator: from the table up to 999, and above it the
// table's text of its first three digits followed by its last. Splitting off one digit keeps
// the lookup one multiply away from the value, and the last digit and the separator are
// joined while it loads, so that one OR follows it. False for any other value.
bool ShortComponent(std::int32_t value, char separator, Piece& piece) noexcept {
    const std::uint32_t index = static_cast<std::uint32_t>(value) + 1U;
    if (Likely(index < kShortPieceCount)) {
        piece = Piece{kShortPieces.pieces[index].bytes | Byte(separator),
                      kShortPieces.pieces[index].bits};
        return true;
    }
    if (index > kSmall + 1U) {
        return false;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    const std::size_t tens = magnitude / 10;
    const std::uint64_t last = '0' + (magnitude - 10 * tens);
    piece = Piece{kShortPieces.pieces[tens + 1].bytes | (last << 32U | Byte(separator)), 40};
    return true;
}

struct ShortText {
    std::uint64_t low;
    std::uint64_t high;
    std::size_t bits;
};

// A piece after the text, which is not empty: shifts by 64 or more are undefined, and so the
// part that crosses into the high word is moved there with a shift below 64. A piece starts
// below byte 15, and what would land past the 16 bytes belongs to a text too long for them.
void AppendSeparated(ShortText& text, Piece piece) noexcept {
    const std::uint64_t bytes = piece.bytes;
    const auto shift = static_cast<unsigned>(text.bits);
    if (Likely(shift < 64)) {
        text.low |= bytes << shift;
        text.high |= bytes >> (64U - shift);
    } else {
        text.high |= bytes << (shift - 64U);
    }
    text.bits += piece.bits;
}

// A text with a component out of range is marked too long for the string's own buffer, and
// so is one that comes out longer than 15 bytes: both are written the general way.
constexpr ShortText kNotShort{0, 0, 8 * (kShortText + 1)};

template <int Components>
ShortText AssembleShortText(const Fields& fields, char separator) noexcept {
    Piece piece{};
    if (!ShortComponent(fields.values[0], separator, piece)) {
        return kNotShort;
    }
    ShortText text{piece.bytes >> 8U, 0, piece.bits - 8}; // the first without its separator
    for (int index = 1; index < Components; ++index) {
        if (!ShortComponent(fields.values[index], separator, piece)) {
            return kNotShort;
        }
        AppendSeparated(text, piece);
    }
    return text;
}

// One entry for each count, so that each count runs as straight-line code without a test of
// the count between its components.
ShortText AssembleShortText(const Fields& fields, int components, char separator) noexcept {
    switch (components) {
    case 0:
        return ShortText{0, 0, 0};
    case 1:
        return AssembleShortText<1>(fields, separator);
    case 2:
        return AssembleShortText<2>(fields, separator);
    case 3:
        return AssembleShortText<3>(fields, separator);
    default:
        return AssembleShortText<4>(fields, separator);
    }
}

// The lowest byte first on every machine: one store, after a byte swap where the machine is
// big-endian. GCC and Clang say so in __BYTE_ORDER__; MSVC targets only little-endian ones.
void StoreWord(char* out, std::uint64_t word) noexcept {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    std::memcpy(out, &word, sizeof word);
}

// The blank's stores are overwritten by the two words, which the compiler sees.
std::string ShortTextString(const ShortText& short_text) {
    std::string text(kBlank, kShortText);
    StoreWord(text.data(), short_text.low);
    StoreWord(text.data() + 8, short_text.high);
    text.erase(short_text.bits / 8);
    return text;
}

} // namespace

std::string VersionToString(const Version& version, std::int32_t count,
                            const std::string& separator) {
    const Fields fields = FieldsOf(version);
    const int components = ComponentCount(fields, count);
    if (separator.size() == 1) {
        const ShortText text = AssembleShortText(fields, components, separator[0]);
        if (FitsStringBuffer(text.bits / 8)) {
            return ShortTextString(text);
        }
    }
    return GeneralText(fields, components, Separator{separator.data(), separator.size()});
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
