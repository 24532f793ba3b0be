// SPDX-License-Identifier: MIT
/// @file
/// Stream output and input of a Version, and its std::formatter where `<format>` is usable;
/// kept apart so that version.h needs no `<ostream>`.
#ifndef KELVANE_CORE_VERSION_IO_H
#define KELVANE_CORE_VERSION_IO_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

// A usable <format> announces itself with __cpp_lib_format, except in libc++, which leaves
// the macro undefined where its <format> works: libc++ 16 with -fexperimental-library, which
// then leaves _LIBCPP_HAS_NO_INCOMPLETE_FORMAT undefined. The header alone proves nothing:
// libc++ 14, and 16 without the flag, ship one whose formatters cannot be used.
#if __cplusplus >= 202002L || (defined(_MSVC_LANG) && _MSVC_LANG >= 202002L)
#include <version>
#if defined(__cpp_lib_format) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 160000 &&         \
                                  !defined(_LIBCPP_HAS_NO_INCOMPLETE_FORMAT))
/// Defined to 1 where version_io.h provides std::formatter<Kelvane::Core::Version>.
#define KELVANE_CORE_STD_FORMAT 1
#include <format>
#include <string_view>

#include <kelvane/core/detail/format_options.h>
#endif
#endif

namespace Kelvane {
namespace Core {

/// Writes @p version as `Util::VersionToString(version, 0, ".")`: "1.2.10", "1.-1.3" for a
/// hole, "-1" for the all-absent version.
///
/// The text is written as one string, so the stream's width, fill and adjustment apply to it
/// as a whole, and the width is then reset as by every formatted output. The other format
/// flags neither change the text nor are changed. Nothing is written to a stream that is not
/// good.
///
/// @throws std::bad_alloc when the text does not fit the string's own buffer and memory
///         runs out.
inline std::ostream& operator<<(std::ostream& out, const Version& version) {
    // Checked first, so that a failed stream costs no formatting.
    const std::ostream::sentry ready(out);
    if (ready) {
        out << Util::VersionToString(version, 0, ".");
    }
    return out;
}

namespace Detail {

/// The state of a run of '0' to '9' and '.' read in pieces as a stream buffer holds them, as
/// `Util::VersionFromString(run, ".")` reads the run, with a component above 2147483647 read as
/// text that is not a version. Only the first four components are kept, each as a value that
/// stops growing past 2147483647, so a run of any length needs no memory.
class VersionRun {
public:
    /// Takes the bytes of [@p next, @p last) that continue the run. Returns @p last when all
    /// of them do, and the run may go on; else the byte after the run, which is left, and the
    /// run is ended.
    const char* Take(const char* next, const char* const last) noexcept {
        // The component being read stays in registers; only its end is stored.
        unsigned long long value = value_;
        bool has_digit = has_digit_;
        for (; next != last; ++next) {
            const unsigned digit = static_cast<unsigned char>(*next) - unsigned{'0'};
            if (digit < 10) {
                value = value <= kLargest ? value * 10 + digit : value;
                has_digit = true;
                continue;
            }
            EndComponent(value, has_digit);
            if (*next != '.') {
                return next;
            }
            value = 0;
            has_digit = false;
        }
        value_ = value;
        has_digit_ = has_digit;
        return last;
    }

    /// Ends the run at the end of the input.
    void End() noexcept { EndComponent(value_, has_digit_); }

    /// Whether the ended run is a version; the all-absent version is what VersionFromString
    /// gives for text that is not one.
    bool IsVersion() const noexcept { return unreadable_ >= 0; }

    /// The version of an ended run that is one.
    Version Result() const noexcept {
        return Version(fields_[0], fields_[1], fields_[2], fields_[3]);
    }

private:
    void EndComponent(unsigned long long value, bool has_digit) noexcept {
        if (component_ < kKept) {
            const std::int32_t field =
                has_digit && value <= kLargest ? static_cast<std::int32_t>(value) : -1;
            unreadable_ |= field;
            fields_[component_++] = field;
        }
    }

    static constexpr unsigned long long kLargest = 2147483647;
    static constexpr int kKept = 4;
    std::int32_t fields_[kKept] = {-1, -1, -1, -1};
    int component_ = 0;           // stays at kKept: the components after the fourth are only read
    std::int32_t unreadable_ = 0; // negative once a kept component is empty or too large
    unsigned long long value_ = 0;
    bool has_digit_ = false;
};

/// The get area of any stream buffer, reached through pointers to its protected members, which
/// a derived class may name: the bytes a buffer holds are read in place, not through a call
/// each.
struct GetArea : std::streambuf {
    static const char* Next(std::streambuf& buffer) { return (buffer.*&GetArea::gptr)(); }
    static const char* End(std::streambuf& buffer) { return (buffer.*&GetArea::egptr)(); }
    static void Bump(std::streambuf& buffer, int count) { (buffer.*&GetArea::gbump)(count); }
};

/// Reads the longest run of '0' to '9' and '.' from @p buffer into @p run, leaving the byte
/// after it. The bytes the buffer holds are read in place; the buffer is asked for more only
/// where the sgetc() and snextc() of each byte would ask it, so it sees the same calls.
/// @return Whether the run ended at the end of the input.
inline bool ReadVersionRun(std::streambuf& buffer, VersionRun& run) {
    using Traits = std::istream::traits_type;
    for (;;) {
        const char* const held = GetArea::Next(buffer);
        const std::ptrdiff_t length = GetArea::End(buffer) - held;
        const char* const last = held + (length < INT_MAX ? length : INT_MAX);
        const char* const stop = run.Take(held, last);
        GetArea::Bump(buffer, static_cast<int>(stop - held));
        if (stop != last) {
            return false;
        }
        const Traits::int_type next = buffer.sgetc();
        if (Traits::eq_int_type(next, Traits::eof())) {
            run.End();
            return true;
        }
        const char byte = Traits::to_char_type(next);
        if (run.Take(&byte, &byte + 1) != &byte + 1) {
            return false;
        }
        buffer.sbumpc();
    }
}

/// Whether the sentry of @p in lets the extraction go on. A buffer that throws while the
/// sentry skips whitespace leaves badbit and failbit, or badbit alone when the exception
/// escapes: what libstdc++'s sentry does itself, and done here where a sentry lets the
/// exception pass without a bit (libc++).
inline bool ExtractionReady(std::istream& in) {
    try {
        const std::istream::sentry ready(in);
        return static_cast<bool>(ready);
    } catch (const std::ios_base::failure&) {
        throw; // a state that exceptions() asks to report
    } catch (...) {
        if (in.bad()) {
            throw; // badbit is set, and exceptions() asks for it
        }
        try {
            in.setstate(std::ios_base::badbit);
        } catch (const std::ios_base::failure&) {
        }
        if ((in.exceptions() & std::ios_base::badbit) != 0) {
            throw;
        }
        in.setstate(std::ios_base::failbit);
        return false;
    }
}

/// The extraction of a version from @p in up to its last state: stores what it reads into
/// @p version, the all-absent version when it reads none, and returns the bits the read leaves
/// for the caller to set (eofbit, failbit). The version is stored once: each store is a call of
/// an exported constructor. A buffer that throws while the run is read leaves badbit, as the
/// library's own extractors do, and the exception only when exceptions() asks for it.
inline std::ios_base::iostate ReadVersion(std::istream& in, Version& version) {
    if (!ExtractionReady(in)) {
        version = Version();
        return std::ios_base::goodbit;
    }
    VersionRun run;
    std::ios_base::iostate state = std::ios_base::goodbit;
    try {
        if (ReadVersionRun(*in.rdbuf(), run)) {
            state = std::ios_base::eofbit;
        }
    } catch (...) {
        version = Version();
        try {
            in.setstate(std::ios_base::badbit);
        } catch (const std::ios_base::failure&) {
        }
        if ((in.exceptions() & std::ios_base::badbit) != 0) {
            throw;
        }
        return std::ios_base::goodbit;
    }
    if (!run.IsVersion()) {
        version = Version();
        return state | std::ios_base::failbit;
    }
    version = run.Result();
    return state;
}

} // namespace Detail

/// Reads a version as a number is read: after the sentry (which skips leading whitespace
/// unless `skipws` is off), the longest run of digits and '.' is taken and parsed as
/// `Util::VersionFromString(run, ".")` parses it; the rest stays in the stream. "1.2,3"
/// gives (1, 2, -1, -1) and leaves ",3"; "1.2.3.4.5" gives (1, 2, 3, 4). The run is read as it
/// comes and not kept: a run of any length costs time, never memory.
///
/// When no version is read (the stream was not good, the run is empty or is not a version,
/// such as "1..2" or "1.", or a component exceeds 2147483647), @p version becomes the
/// all-absent version and failbit is set. Reaching the end of the input sets eofbit. Either
/// throws std::ios_base::failure only when `exceptions()` asks for it.
///
/// Every version whose present components follow one another from major and lie in
/// 0 to 2147483647 reads back from the text that operator<<() writes.
///
/// When the stream buffer throws, @p version becomes the all-absent version and badbit is set:
/// alone when the exception comes while the run is read, with failbit when it comes while the
/// sentry skips whitespace (nothing was read), and alone whenever the exception escapes.
///
/// @throws whatever the stream buffer throws, only when `exceptions()` holds badbit.
inline std::istream& operator>>(std::istream& in, Version& version) {
    std::ios_base::iostate state = std::ios_base::goodbit;
    try {
        state = Detail::ReadVersion(in, version);
    } catch (...) {
        version = Version();
        throw;
    }
    // Outside the handler: a version read stays read when exceptions() asks for eofbit.
    if (state != std::ios_base::goodbit) {
        in.setstate(state);
    }
    return in;
}

} // namespace Core
} // namespace Kelvane

#if defined(KELVANE_CORE_STD_FORMAT)

/// Formats a Version for std::format as `Util::VersionToString(version, 0, ".")`, the text of
/// `operator<<`, where the standard library has a usable `<format>` (not GCC 12's, nor libc++
/// before 16; libc++ 16 with -fexperimental-library).
///
/// The options are those of a string without precision and type, applied to the text as
/// a whole: fill, align and width (`"{:>10}"`, `"{:*^12}"`, `"{:<{}}"`). Anything else is a
/// format error: at compile time for a literal format string, else std::format_error.
/// Neither '{' nor '}' is a fill: a '}' right after the ':' closes the field, so
/// `"{:}>9}}"` writes the version and then ">9}" (Detail::HoldsNoOptions()).
template <> struct std::formatter<Kelvane::Core::Version> : std::formatter<std::string_view> {
    /// Checks that the options are only fill, align and width, then reads them. Options
    /// that start with '}' are none (Detail::HoldsNoOptions()).
    template <typename ParseContext>
    constexpr typename ParseContext::iterator parse(ParseContext& context) {
        if (Kelvane::Core::Detail::HoldsNoOptions(context.begin(), context.end())) {
            return context.begin();
        }
        if (!Kelvane::Core::Detail::HoldsOnlyFillAlignWidth(context.begin(), context.end())) {
            throw std::format_error("a version takes only fill, align and width");
        }
        return std::formatter<std::string_view>::parse(context);
    }

    /// Writes the text, padded as the format options say. The text is made on the stack by
    /// Util::VersionToChars(), so only the output itself may allocate.
    template <typename FormatContext> typename FormatContext::iterator
    format(const Kelvane::Core::Version& version, FormatContext& context) const {
        char text[Kelvane::Core::Util::MaxVersionTextLength(0, 1)];
        const Kelvane::Core::Util::VersionToCharsResult written =
            Kelvane::Core::Util::VersionToChars(text, text + sizeof text, version, 0, ".", 1);
        return std::formatter<std::string_view>::format(
            std::string_view(text, static_cast<std::size_t>(written.ptr - text)), context);
    }
};

#endif

#endif // KELVANE_CORE_VERSION_IO_H
