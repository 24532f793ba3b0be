// SPDX-License-Identifier: MIT
/// @file
/// {fmt} support for Version: `fmt::format("{:>8}", version)`. Only this header includes {fmt};
/// a program that does not include it needs no {fmt}.
#ifndef KELVANE_CORE_VERSION_FMT_H
#define KELVANE_CORE_VERSION_FMT_H

#include <cstddef>
#include <string>

#include <fmt/format.h>

#include <kelvane/core/detail/format_options.h>
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

namespace fmt {

/// Formats a Version as `Util::VersionToString(version, 0, ".")`, the text of `operator<<`.
///
/// The options are those of a string without precision and type, applied to the text as
/// a whole: fill, align and width (`"{:>10}"`, `"{:*^12}"`, `"{:<{}}"`). Anything else is a
/// format error: at compile time for a checked format string, else fmt::format_error.
/// Neither '{' nor '}' is a fill: a '}' right after the ':' closes the field, so
/// `"{:}>9}}"` writes the version and then ">9}", and `"{:}>9.3}"` is an error (a '}' that
/// nothing opened), in every {fmt}. {fmt} 9 itself would take that '}' for a fill, and when it
/// checks a string at compile time it hands the formatter the same characters for `"{:}>9}}"`
/// as for `"{}>9}}"`: the two cannot be told apart there, so both mean the second.
/// Works with {fmt} 9 and later.
template <> struct formatter<Kelvane::Core::Version> : formatter<string_view> {
    /// Checks that the options are only fill, align and width, then reads them. Options
    /// that start with '}' are none (Detail::HoldsNoOptions()), whichever {fmt} reads them.
    template <typename ParseContext> FMT_CONSTEXPR auto parse(ParseContext& context)
        -> decltype(context.begin()) {
        if (Kelvane::Core::Detail::HoldsNoOptions(context.begin(), context.end())) {
            return context.begin();
        }
        if (!Kelvane::Core::Detail::HoldsOnlyFillAlignWidth(context.begin(), context.end())) {
            FMT_THROW(format_error("a version takes only fill, align and width"));
        }
        has_options_ = true;
        return formatter<string_view>::parse(context);
    }

    /// Writes the text, padded as the format options say. The text is made by
    /// Util::VersionToChars(), so only the output itself may allocate. Without options it goes
    /// straight to the output, past the padding logic of formatter<string_view>.
    template <typename FormatContext>
    auto format(const Kelvane::Core::Version& version, FormatContext& context) const
        -> decltype(context.out()) {
        if (!has_options_) {
            return WriteText(version, context.out());
        }
        char text[kMaxText];
        const Kelvane::Core::Util::VersionToCharsResult written =
            Kelvane::Core::Util::VersionToChars(text, text + sizeof text, version, 0, ".", 1);
        return formatter<string_view>::format(
            string_view(text, static_cast<std::size_t>(written.ptr - text)), context);
    }

private:
    static constexpr std::size_t kMaxText = Kelvane::Core::Util::MaxVersionTextLength(0, 1);

    template <typename OutputIt>
    static OutputIt WriteText(const Kelvane::Core::Version& version, OutputIt out) {
        char text[kMaxText];
        const Kelvane::Core::Util::VersionToCharsResult written =
            Kelvane::Core::Util::VersionToChars(text, text + sizeof text, version, 0, ".", 1);
        for (const char* byte = text; byte != written.ptr; ++byte) {
            *out++ = *byte;
        }
        return out;
    }

#if FMT_VERSION >= 90000 && FMT_VERSION < 130000
    // The iterator of fmt::format and of every call through format_context appends to a buffer
    // that {fmt} keeps behind a protected member, the same in 9 to 12, and reaches as this does
    // (its detail::get_container): the text is written into it in place when it has room, so
    // it is neither copied nor appended byte by byte.
    struct BufferOf : appender {
        explicit BufferOf(appender out) : appender(out) {}
        using appender::container;
    };

    static appender WriteText(const Kelvane::Core::Version& version, appender out) {
        auto& buffer = *BufferOf(out).container;
        const std::size_t size = buffer.size();
        if (buffer.capacity() - size < kMaxText) {
            return WriteText<appender>(version, out);
        }
        char* const place = buffer.data() + size;
        const Kelvane::Core::Util::VersionToCharsResult written =
            Kelvane::Core::Util::VersionToChars(place, place + kMaxText, version, 0, ".", 1);
        buffer.try_resize(size + static_cast<std::size_t>(written.ptr - place));
        return out;
    }
#endif

    bool has_options_ = false;
};

} // namespace fmt

#endif // KELVANE_CORE_VERSION_FMT_H
