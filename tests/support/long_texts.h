// SPDX-License-Identifier: MIT
// Long texts that the tests of the block scans share.
#ifndef KELVANE_CORE_TESTS_SUPPORT_LONG_TEXTS_H
#define KELVANE_CORE_TESTS_SUPPORT_LONG_TEXTS_H

#include <cstddef>
#include <string>

namespace kelvane_test {

// "1.2.3.4." and then "12.3." over and over, cut at size: a version whose separators go on
// past the fourth, so that every block holds digits and separators.
inline std::string SeparatedText(std::size_t size) {
    std::string text = "1.2.3.4.";
    while (text.size() < size) {
        text += "12.3.";
    }
    text.resize(size);
    return text;
}

} // namespace kelvane_test

#endif
