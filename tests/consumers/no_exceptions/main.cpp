// SPDX-License-Identifier: MIT
// A host built with -fno-exceptions, where anything thrown would end it: it reads hostile
// texts and writes versions into buffers of every size through the functions that report
// instead of throwing, checks their answers and exits normally.
#include <kelvane/core/util/version_chars.h>
#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__cpp_exceptions) || defined(__EXCEPTIONS)
#error "this consumer must be built without exceptions"
#endif

namespace {

using Kelvane::Core::Version;
namespace Util = Kelvane::Core::Util;

// Raised by Check and read once by main, which turns it into the exit status.
int failures = 0;

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "no-exceptions consumer check failed: %s\n", what);
        ++failures;
    }
}

// The byte at index i has the value i, which the callers rely on when they cut sets out of the
// front. The counter is an int because an 8-bit one could not reach 256 and the loop would not
// end.
std::string EveryByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// The hostile texts and sets both readings get, made once: 64 MiB of nines, 64 MiB of zeros
// before "1.2", a 300-byte set holding every byte, and a 300-byte set of 'x' and '.'.
struct HostileInputs {
    std::string digits = std::string(std::size_t{64} << 20U, '9');
    std::string zeros = std::string(std::size_t{64} << 20U, '0') + "1.2";
    // 256 bytes and the first 44 again make 300, so the set is longer than the number of different
    // bytes.
    std::string every_byte_300 = EveryByte() + EveryByte().substr(0, 44);
    std::string letters_300 = std::string(299, 'x') + ".";
};

// The static is built at the first call and lives until the program ends, so both readings share
// the large texts and pointers into them stay valid.
const HostileInputs& Hostile() {
    static const HostileInputs inputs;
    return inputs;
}

// Passes lengths along with the pointers, so that null bytes inside a text or set count as bytes.
// The result's ptr points into text: when text is a temporary, only the other members may be used
// afterwards.
Util::VersionFromCharsResult Prefix(const std::string& text, const std::string& separators) {
    return Util::VersionFromChars(text.data(), text.data() + text.size(), separators.data(),
                                  separators.size());
}

// The end itself is allowed, since a reading that consumes the whole text stops there.
bool InRange(const Util::VersionFromCharsResult& result, const std::string& text) {
    return result.ptr >= text.data() && result.ptr <= text.data() + text.size();
}

void ReadPrefixes() {
    const Util::VersionFromCharsResult over = Prefix("2147483648", ".");
    Check(over.ec == std::errc::result_out_of_range && over.component == 0 &&
              over.version == Version(),
          "2147483648 is out of range");
    Check(Prefix("1.2.3-beta", ".").version == Version(1, 2, 3), "1.2.3-beta");

    const HostileInputs& hostile = Hostile();
    const std::string& digits = hostile.digits;
    const Util::VersionFromCharsResult huge = Prefix(digits, ".");
    // The value overflows after ten digits, yet ptr must be past the last nine: the rest of the
    // number is consumed too.
    Check(huge.ec == std::errc::result_out_of_range && huge.ptr == digits.data() + digits.size(),
          "64 MiB of digits are out of range, read to the end");
    Check(Prefix(hostile.zeros, ".").version == Version(1, 2), "64 MiB of leading zeros");

    // This set holds the digits as well, so no byte of the text could be told apart as number or
    // separator.
    Check(Prefix("1.2", hostile.every_byte_300).ec == std::errc::invalid_argument,
          "a set of 300 bytes holding every byte");
    const Util::VersionFromCharsResult lettered = Prefix("1.2x3", hostile.letters_300);
    Check(lettered.version == Version(1, 2, 3) && lettered, "a set of 300 bytes");

    const std::string bytes = EveryByte();
    // The text has eight bytes, so places 0 to 7 cover its digits and both separators.
    for (std::size_t place = 0; place < 8; ++place) {
        for (const char byte : bytes) {
            std::string text = "12.34.56";
            text[place] = byte;
            // The second set is the bytes 0 to 46, which ends with '.' and stops short of the
            // digits, the first of which is 48.
            for (const std::string& separators : {std::string("."), bytes.substr(0, 47)}) {
                const Util::VersionFromCharsResult result = Prefix(text, separators);
                Check(InRange(result, text), "every byte at every place: inside the text");
                // A failed reading must not hand out the components it had read before it failed.
                Check(static_cast<bool>(result) || result.version == Version(),
                      "every byte at every place: all-absent unless a version");
            }
        }
    }
}

// The longest texts and common ones into buffers of every size from none up: too small says so
// and leaves the buffer as it was, large enough holds exactly VersionToString's text.
void WriteIntoEveryBufferSize() {
    // 2147483648 does not fit an int, so the smallest value is reached by a subtraction that stays
    // in range.
    const std::int32_t min = -2147483647 - 1;
    const Version versions[] = {Version(10, 20, 300, 4000), Version(min, min, min, min),
                                Version(1, -1, 3), Version()};
    const std::string separators[] = {".", "", " :: "};
    for (const Version& version : versions) {
        for (const std::string& separator : separators) {
            const std::string text = Util::VersionToString(version, 0, separator);
            const std::size_t longest = Util::MaxVersionTextLength(0, separator.size());
            Check(text.size() <= longest, "MaxVersionTextLength bounds the text");
            // The longest case is four components of 11 characters with three separators of four:
            // 44 + 12 = 56. That leaves room for the byte after the text that is checked below.
            char buffer[64];
            for (std::size_t size = 0; size <= longest; ++size) {
                // Refilled for each size, so that text left by the previous round cannot pass for
                // this one's.
                std::memset(buffer, '#', sizeof buffer);
                const Util::VersionToCharsResult result = Util::VersionToChars(
                    buffer, buffer + size, version, 0, separator.data(), separator.size());
                if (size < text.size()) {
                    Check(result.ec == std::errc::value_too_large && result.ptr == buffer + size &&
                              buffer[0] == '#',
                          "a buffer too small says so and is left as it was");
                    continue;
                }
                // The byte after the text must still be '#', even when the buffer given is larger
                // than the text.
                Check(result && result.ptr == buffer + text.size() &&
                          std::string(buffer, text.size()) == text && buffer[text.size()] == '#',
                      "exactly the text of VersionToString");
            }
        }
    }
}

Util::VersionFromCharsResult Strict(const std::string& text, const std::string& separators) {
    return Util::TryVersionFromString(text.data(), text.size(), separators.data(),
                                      separators.size());
}

void ReadStrictly() {
    const Util::VersionFromCharsResult over = Strict("2147483648", ".");
    Check(over.ec == std::errc::result_out_of_range && over.component == 0 &&
              over.version == Version(),
          "strict: 2147483648 is out of range");
    // Components are counted from 0, so the minor is 1.
    Check(Strict("1.2147483648", ".").component == 1, "strict: 1.2147483648, the minor");
    // The first number is too large as well, but the trailing separator makes the text malformed,
    // and that is the error reported.
    Check(Strict("2147483648.1.", ".").ec == std::errc::invalid_argument,
          "strict: 2147483648.1. is not a version");
    Check(Strict("1.2.10", ".").version == Version(1, 2, 10), "strict: 1.2.10");

    const HostileInputs& hostile = Hostile();
    const Util::VersionFromCharsResult huge = Strict(hostile.digits, "._-");
    // Unlike the prefix reading, a strict one that fails leaves ptr at the start, however much it
    // has read.
    Check(huge.ec == std::errc::result_out_of_range && huge.ptr == hostile.digits.data(),
          "strict: 64 MiB of digits are out of range");
    Check(Strict(hostile.zeros, ".").version == Version(1, 2), "strict: 64 MiB of leading zeros");

    Check(Strict("1.2", hostile.every_byte_300).ec == std::errc::invalid_argument,
          "strict: a set of 300 bytes holding every byte");
    Check(Strict("1.2x3", hostile.letters_300).version == Version(1, 2, 3),
          "strict: a set of 300 bytes");

    const std::string bytes = EveryByte();
    for (std::size_t place = 0; place < 8; ++place) {
        for (const char byte : bytes) {
            std::string text = "12.34.56";
            text[place] = byte;
            for (const std::string& separators : {std::string("."), bytes.substr(0, 47)}) {
                const Util::VersionFromCharsResult result = Strict(text, separators);
                // Strict reading is all or nothing: ptr is at the end for a version and at the
                // start otherwise, with no place between.
                Check(result.ptr == (result ? text.data() + text.size() : text.data()),
                      "strict: every byte at every place: the end or the start");
                Check(static_cast<bool>(result) || result.version == Version(),
                      "strict: every byte at every place: all-absent unless a version");
            }
        }
    }
}

} // namespace

int main() {
    ReadPrefixes();
    ReadStrictly();
    WriteIntoEveryBufferSize();
    if (failures == 0) {
        std::puts("a host without exceptions read every hostile text and wrote every buffer");
    }
    return failures == 0 ? 0 : 1;
}
