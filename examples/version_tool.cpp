// SPDX-License-Identifier: MIT
// Reads version texts from the command line, then shows what the library does with them:
// the parsed components, the order of the texts, each written back and shrunk.
//
//   version-tool [-s SEPARATORS] [-n COUNT] TEXT...
//
// SEPARATORS is the set of separator bytes (default "."), COUNT the number of components
// to shrink to (default 2).

#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kelvane::Core::Version;
namespace Util = Kelvane::Core::Util;

struct Options {
    std::string separators = ".";
    std::int32_t count = 2;
    std::vector<std::string> texts;
};

struct Entry {
    std::string text;
    Version version;
};

[[noreturn]] void Usage(const char* program) {
    std::cerr << "usage: " << program << " [-s SEPARATORS] [-n COUNT] TEXT...\n";
    std::exit(2);
}

Options ReadOptions(int argc, char** argv) {
    Options options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if ((argument == "-s" || argument == "-n") && index + 1 < argc) {
            const std::string value = argv[++index];
            if (argument == "-s") {
                options.separators = value;
            } else {
                options.count = static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
            }
        } else if (!argument.empty() && argument[0] == '-' && argument.size() > 1) {
            Usage(argv[0]);
        } else {
            options.texts.push_back(argument);
        }
    }
    if (options.texts.empty()) {
        Usage(argv[0]);
    }
    return options;
}

std::string Components(const Version& version) {
    return "(" + std::to_string(version.GetMajor()) + ", " + std::to_string(version.GetMinor()) +
           ", " + std::to_string(version.GetPatch()) + ", " + std::to_string(version.GetBuild()) +
           ")";
}

void Show(const Entry& entry, const Options& options) {
    std::cout << "'" << entry.text << "'\n";
    if (entry.version == Version()) {
        std::cout << "  not a version with separators '" << options.separators << "'\n";
        return;
    }
    std::cout << "  components " << Components(entry.version)
              << (entry.version.IsValid() ? "" : " (not valid)") << '\n'
              << "  written    " << Util::VersionToString(entry.version, 0, ".") << '\n'
              << "  shrunk to " << options.count << ": "
              << Util::VersionToString(Util::ShrinkVersion(entry.version, options.count), 0, ".")
              << '\n';
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ReadOptions(argc, argv);
    std::vector<Entry> versions;
    for (const std::string& text : options.texts) {
        try {
            Entry entry{text, Util::VersionFromString(text, options.separators)};
            Show(entry, options);
            if (entry.version != Version()) {
                versions.push_back(entry);
            }
        } catch (const std::out_of_range& error) {
            std::cout << "'" << text << "'\n  a component is too large: " << error.what() << '\n';
        }
    }
    std::stable_sort(versions.begin(), versions.end(),
                     [](const Entry& lhs, const Entry& rhs) { return lhs.version < rhs.version; });
    std::cout << "in order:";
    for (std::size_t index = 0; index < versions.size(); ++index) {
        const bool tie = index > 0 && versions[index - 1].version == versions[index].version;
        std::cout << (index == 0 ? " " : tie ? " = " : " < ") << versions[index].text;
    }
    std::cout << '\n';
    return 0;
}
