// SPDX-License-Identifier: MIT
#include <kelvane/core/util/version_text.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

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
#else
#define KELVANE_CORE_COLD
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
    std::uint64_t value = 0; // saturates at kSaturated
    bool empty = true;       // no digit to convert: the conversion's invalid-argument case
};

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
                    return Version();
                }
                break;
            }
            if (!ReadComponent(components[count])) {
                return Version();
            }
            ++count;
            if (pos_ == end_) {
                break;
            }
            ++pos_; // the separator that ended the component
        }
        return Verdict(components, count);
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

    // Components are judged from the last used one down to major; the first failure wins.
    static Version Verdict(const Component* components, int count) {
        const int used = count < kFieldCount ? count : kFieldCount;
        std::int32_t fields[kFieldCount] = {-1, -1, -1, -1};
        for (int index = used - 1; index >= 0; --index) {
            const Component& component = components[index];
            if (component.empty) {
                return Version();
            }
            if (component.value > kComponentMax) {
                ThrowComponentOutOfRange();
            }
            fields[index] = static_cast<std::int32_t>(component.value);
        }
        return Version(fields[0], fields[1], fields[2], fields[3]);
    }

    const char* pos_;
    const char* const end_;
    const IsSeparator& is_separator_;
};

// is_any_of over a single byte, without the sorted copy and the binary search.
class IsSingleSeparator {
public:
    explicit IsSingleSeparator(char separator) noexcept : separator_(separator) {}
    bool operator()(char byte) const noexcept { return byte == separator_; }

private:
    char separator_;
};

template <typename IsSeparator>
Version Parse(const std::string& text, const IsSeparator& is_separator) {
    return Parser<IsSeparator>(text, is_separator).Run();
}

} // namespace

Version VersionFromString(const std::string& text, const std::string& separators) {
    if (text.empty()) {
        return Version();
    }
    if (separators.size() == 1) {
        return Parse(text, IsSingleSeparator(separators[0]));
    }
    return Parse(text, boost::algorithm::is_any_of(separators));
}

} // namespace Util
} // namespace Core
} // namespace Kelvane
