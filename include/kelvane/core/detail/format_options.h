// SPDX-License-Identifier: MIT
/// @file
/// The format options that the formatters of Version accept; not part of the interface.
#ifndef KELVANE_CORE_DETAIL_FORMAT_OPTIONS_H
#define KELVANE_CORE_DETAIL_FORMAT_OPTIONS_H

// C++11 constexpr functions are single return statements; the check needs a loop.
#if __cplusplus >= 201402L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201402L)
#define KELVANE_CORE_DETAIL_CONSTEXPR constexpr
#else
#define KELVANE_CORE_DETAIL_CONSTEXPR inline
#endif

namespace Kelvane {
namespace Core {
namespace Detail {

KELVANE_CORE_DETAIL_CONSTEXPR bool IsAlign(char byte) noexcept {
    return byte == '<' || byte == '^' || byte == '>';
}

/// Bytes of the UTF-8 sequence that @p lead starts; 1 for anything else.
KELVANE_CORE_DETAIL_CONSTEXPR int SequenceLength(char lead) noexcept {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
}

/// Past the `[[fill]align]` that @p next starts, if any.
template <typename Iterator>
KELVANE_CORE_DETAIL_CONSTEXPR Iterator SkipFillAndAlign(Iterator next, Iterator end) noexcept {
    if (next == end || *next == '}') {
        return next;
    }
    const int fill_length = SequenceLength(*next);
    if (end - next > fill_length && IsAlign(next[fill_length])) {
        return next + fill_length + 1;
    }
    return IsAlign(*next) ? next + 1 : next;
}

/// Past the width that @p next starts, if any: a number, or a replacement field for one. A
/// leading '0' is not a width but the zero-padding flag.
template <typename Iterator>
KELVANE_CORE_DETAIL_CONSTEXPR Iterator SkipWidth(Iterator next, Iterator end) noexcept {
    if (next != end && *next == '{') {
        Iterator close = next;
        while (close != end && *close != '}') {
            ++close;
        }
        return close == end ? next : close + 1;
    }
    if (next != end && *next >= '1' && *next <= '9') {
        while (next != end && *next >= '0' && *next <= '9') {
            ++next;
        }
    }
    return next;
}

/// Whether there are no format options: @p begin is the end or the closing '}'. A '}' first
/// always closes the field and is never a fill, nor is '{': `"{:}>9}}"` is `"{:}"` followed
/// by the text `">9}"`, as in std::format and {fmt} 10 and later. {fmt} 9 would take the '}'
/// for a fill, and cannot be told otherwise: when it checks a format string at compile time
/// it hands the formatter of `"{}>9}}"` the same characters, which must mean that text.
template <typename Iterator>
KELVANE_CORE_DETAIL_CONSTEXPR bool HoldsNoOptions(Iterator begin, Iterator end) noexcept {
    return begin == end || *begin == '}';
}

/// Whether the format options from @p begin to their closing '}' (or @p end) holds at most
/// `[[fill]align][width]`, with a fill that is neither '{' nor '}'.
///
/// A version is formatted as text: a precision would cut it short and a type, sign, '#' or
/// '0' has no meaning for it. The string formatter then parses what passed and reports what
/// is malformed in it (an argument that is not an integer).
template <typename Iterator>
KELVANE_CORE_DETAIL_CONSTEXPR bool HoldsOnlyFillAlignWidth(Iterator begin, Iterator end) noexcept {
    if (HoldsNoOptions(begin, end)) {
        return true;
    }
    if (*begin == '{' && end - begin > 1 && IsAlign(begin[1])) {
        return false;
    }
    const Iterator rest = SkipWidth(SkipFillAndAlign(begin, end), end);
    return rest == end || *rest == '}';
}

} // namespace Detail
} // namespace Core
} // namespace Kelvane

#undef KELVANE_CORE_DETAIL_CONSTEXPR

#endif // KELVANE_CORE_DETAIL_FORMAT_OPTIONS_H
