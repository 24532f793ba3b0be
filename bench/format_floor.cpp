// SPDX-License-Identifier: MIT
#include "call_floor.h"

#include <cstddef>
#include <cstring>

namespace call_floor {

namespace {

// The text Format returns, zero past its end, so that a copy of all 16 bytes into the
// string's own buffer brings the closing zero with it.
struct FormatText {
    char bytes[16];
    std::size_t size;
    std::string text;
};

// At namespace scope, so that reading it takes no guard of a function's static.
FormatText format_text; // NOLINT(cert-err58-cpp): a std::string that starts empty does not throw

constexpr std::size_t kShortText = 15;
constexpr char kBlank[kShortText + 1] = {};

// Made the way the library makes a short text: a copy of a blank of the buffer's length,
// which the compiler inlines as wide stores, the bytes stored over it as two words, and a cut
// to the length. Its own function, so that the string is made in place of the result.
std::string ShortText(std::size_t size) {
    std::string text(kBlank, kShortText);
    std::memcpy(text.data(), format_text.bytes, sizeof format_text.bytes);
    text.erase(size);
    return text;
}

// Out of line, so that the short path saves no registers for it.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
std::string
CopyOfText() {
    return format_text.text;
}

} // namespace

void SetFormatText(const std::string& text) {
    format_text = FormatText{};
    format_text.size = text.size();
    format_text.text = text;
    if (text.size() <= kShortText) {
        std::memcpy(format_text.bytes, text.data(), text.size());
    }
}

// A longer text is a copy: one allocation and one memcpy.
std::string Format(const Kelvane::Core::Version& /*version*/, std::int32_t /*count*/,
                   const std::string& /*separator*/) {
    const std::size_t size = format_text.size; // read once: the stores could alias it
    if (size <= kShortText && kShortText <= std::string().capacity()) {
        return ShortText(size);
    }
    return CopyOfText();
}

} // namespace call_floor
