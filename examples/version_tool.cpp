// SPDX-License-Identifier: MIT
// Reads version texts from the command line, then shows what the library does with them:
// the parsed components, the order of the texts, each written back and shrunk.
//
//   version-tool [-s SEPARATORS] [-n COUNT] [--] TEXT...
//
// SEPARATORS is the set of separator bytes (default "."), COUNT the number of components
// to shrink to (default 2). It exits with 1 when a TEXT is not a version or has a component
// out of range, and refuses bad usage with a message and exit status 2, as the library
// refuses bad text rather than guess.

#include <kelvane/core/util/version_text.h>
#include <kelvane/core/version.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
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
    bool help = false;
};

struct Entry {
    std::string text;
    Version version;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Synopsis(const std::string& program) {
    return "usage: " + program + " [-s SEPARATORS] [-n COUNT] [--] TEXT...\n";
}

std::string Help(const std::string& program) {
    return Synopsis(program) +
           "Parses each TEXT, then shows the versions in order, written back and shrunk.\n"
           "  -s SEPARATORS  the bytes that separate components (default \".\")\n"
           "  -n COUNT       components to shrink to, a decimal integer from -2147483648 to\n"
           "                 2147483647 (default 2; 1 to 3 keep that many, others keep 4)\n"
           "  --             ends the options, so that a TEXT may begin with '-'\n"
           "  -h, --help     prints this and exits\n"
           "Exit status: 0 when every TEXT is a version, 1 when one is not or has a\n"
           "component out of range, 2 on a usage error.\n";
}

// Decimal digits with an optional sign, and nothing else: no blanks, no trailing bytes, no
// wrapping or clamping of values outside std::int32_t.
bool ReadCount(const std::string& text, std::int32_t& count) {
    const bool signed_text = !text.empty() && (text[0] == '-' || text[0] == '+');
    const std::size_t first_digit = signed_text ? 1 : 0;
    if (text.size() == first_digit) {
        return false;
    }
    // One past the largest magnitude, -2147483648's, so the sum cannot overflow.
    const std::int64_t beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t magnitude = 0;
    for (std::size_t index = first_digit; index < text.size(); ++index) {
        const char byte = text[index];
        if (byte < '0' || byte > '9') {
            return false;
        }
        magnitude = std::min(magnitude * 10 + (byte - '0'), beyond);
    }
    const std::int64_t value = text[0] == '-' ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    count = static_cast<std::int32_t>(value);
    return true;
}

void SetOption(const std::string& option, const std::string& value, Options& options) {
    if (option == "-s") {
        options.separators = value;
    } else if (!ReadCount(value, options.count)) {
        throw UsageError("COUNT must be a decimal integer from -2147483648 to 2147483647, not '" +
                         value + "'");
    }
}

// Options may come anywhere among the texts until "--"; a lone "-" is a text.
Options ReadOptions(int argc, char** argv) {
    Options options;
    bool options_ended = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (options_ended || argument.size() < 2 || argument[0] != '-') {
            options.texts.push_back(argument);
        } else if (argument == "--") {
            options_ended = true;
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
            return options;
        } else if (argument != "-s" && argument != "-n") {
            throw UsageError("unknown option '" + argument + "'");
        } else if (index + 1 == argc) {
            throw UsageError("option " + argument + " needs a value");
        } else {
            SetOption(argument, argv[++index], options);
        }
    }
    if (options.texts.empty()) {
        throw UsageError("no TEXT given");
    }
    return options;
}

std::string Components(const Version& version) {
    return "(" + std::to_string(version.GetMajor()) + ", " + std::to_string(version.GetMinor()) +
           ", " + std::to_string(version.GetPatch()) + ", " + std::to_string(version.GetBuild()) +
           ")";
}

// ShrinkVersion keeps 1, 2 or 3 components; any other count keeps all four, and the line says
// so rather than let "shrunk to 0" read as nothing kept.
std::string ShrinkLabel(std::int32_t count) {
    const std::string label = "shrunk to " + std::to_string(count);
    return count >= 1 && count <= 3 ? label : label + " (keeps all four components)";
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
              << "  " << ShrinkLabel(options.count) << ": "
              << Util::VersionToString(Util::ShrinkVersion(entry.version, options.count), 0, ".")
              << '\n';
}

void ShowInOrder(std::vector<Entry> versions) {
    std::stable_sort(versions.begin(), versions.end(),
                     [](const Entry& lhs, const Entry& rhs) { return lhs.version < rhs.version; });
    std::cout << "in order:";
    for (std::size_t index = 0; index < versions.size(); ++index) {
        const bool tie = index > 0 && versions[index - 1].version == versions[index].version;
        std::cout << (index == 0 ? " " : tie ? " = " : " < ") << versions[index].text;
    }
    std::cout << '\n';
}

// Shows every text; true when each one was a version.
bool Run(const Options& options) {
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
    if (!versions.empty()) {
        ShowInOrder(versions);
    }
    return versions.size() == options.texts.size();
}

// The name the program was started by, without its directory: what the user typed, whether
// through a script or a build directory.
std::string ProgramName(int argc, char** argv) {
    if (argc < 1 || argv[0] == nullptr || argv[0][0] == '\0') {
        return "version-tool";
    }
    const std::string path = argv[0];
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = ProgramName(argc, argv);
    Options options;
    try {
        options = ReadOptions(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << program << ": " << error.what() << '\n' << Synopsis(program);
        return 2;
    }
    if (options.help) {
        std::cout << Help(program);
        return 0;
    }
    return Run(options) ? 0 : 1;
}
