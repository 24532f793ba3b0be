// SPDX-License-Identifier: MIT
// The C runtime's digit test as the library meets it, and a loop over the locales that the
// tests try: each one that can be set, the caller's locale restored afterwards.
#ifndef KELVANE_CORE_TESTS_LOCALES_H
#define KELVANE_CORE_TESTS_LOCALES_H

#include <cctype>
#include <clocale>
#include <string>

namespace kelvane_test {

// isdigit in the current locale, asked through a pointer the compiler cannot see through: GCC
// (also at -O0) and Clang turn a direct call into a test for '0' to '9', whatever the locale.
inline bool RuntimeIsDigit(char byte) {
    int (*const volatile runtime_isdigit)(int) = &std::isdigit;
    return runtime_isdigit(static_cast<unsigned char>(byte)) != 0;
}

// glibc's names, and Windows' own, whose code pages 1252 and 850 call 0xB2, 0xB3 and 0xB9
// digits.
constexpr const char* kLocales[] = {"C.UTF-8",
                                    "en_US.UTF-8",
                                    "en_US.ISO-8859-1",
                                    "de_DE.ISO-8859-1",
                                    "English_United States.1252",
                                    "German_Germany.1252",
                                    "English_United States.850"};

// Calls body(name) in each of kLocales that can be set, then restores the locale; returns how
// many could be set.
template <typename Body> int ForEachLocale(Body body) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    int tried = 0;
    for (const char* name : kLocales) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;
        }
        ++tried;
        body(name);
    }
    std::setlocale(LC_ALL, saved.c_str());
    return tried;
}

} // namespace kelvane_test

#endif
