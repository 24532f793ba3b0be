// SPDX-License-Identifier: MIT
// Version requirements against node-semver 7, the grammar's origin. Texts generated over the
// whole grammar (a fixed seed), their mutations and node's known refusals are read by both;
// node answers through answer.js under Node.js, which this program runs once. Where both
// read a text, every generated three-component version must satisfy it alike, and
// MaxSatisfying, MinSatisfying and Intersects must answer as node does. Where the answers
// differ by a rule of version_requirement.h, the difference falls in one of the named
// classes below, which are counted and printed; any other difference fails with the text,
// the version and both answers.
//
// The program reads its surroundings from the environment (tests/semver/CMakeLists.txt sets
// it): KELVANE_SEMVER_NODE (empty when Node.js was not found), KELVANE_SEMVER_PACKAGE (the
// folder semver@7 was installed into), KELVANE_SEMVER_SCRIPT (answer.js) and
// KELVANE_SEMVER_WORK (where the questions and answers are written); KELVANE_SEMVER_SEED, when
// set, draws other texts than the fixed seed does.
#include <kelvane/core/version.h>
#include <kelvane/core/version_io.h>
#include <kelvane/core/version_requirement.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kelvane::Core::Version;
using Kelvane::Core::VersionRequirement;
namespace Util = Kelvane::Core::Util;

constexpr std::int32_t kMaxNumber = 2147483647;

// The numbers the texts are made of: near 0 and 1, small, and at the top, where Next() drops
// a last 2147483647. The versions take each of them and its neighbours (below).
constexpr std::int32_t kNumbers[] = {0, 1, 2, 3, 9, 2147483646, 2147483647};

// How many failures each test prints before it only counts them.
constexpr int kPrintedFailures = 20;

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte == '\t') {
            escaped += "\\t";
        } else if (byte == '\n') {
            escaped += "\\n";
        } else if (byte == '\r') {
            escaped += "\\r";
        } else if (code < 0x20 || code > 0x7e) {
            const char digits[] = "0123456789abcdef";
            escaped += "\\x";
            escaped += digits[code >> 4];
            escaped += digits[code & 0xf];
        } else {
            escaped += byte;
        }
    }
    return escaped;
}

std::string Quoted(const std::string& text) { return '"' + Escaped(text) + '"'; }

// Texts of the range grammar, drawn from a seeded std::mt19937, whose sequence the standard
// fixes; only the engine's raw output is used, so every platform draws the same texts.
class TextGenerator {
public:
    explicit TextGenerator(std::uint32_t seed) : random_(seed) {}

    // A text of the grammar: one to four alternatives (now and then up to seven, more
    // intervals than a requirement holds inline), each empty, a hyphen range or one to three
    // comparators, with blanks between and around.
    std::string Requirement() {
        const std::size_t alternatives = OneIn(10) ? 5 + Below(3) : 1 + Below(4);
        std::string text = Blanks();
        for (std::size_t i = 0; i < alternatives; ++i) {
            if (i > 0) {
                text += Blanks() + "||" + Blanks();
            }
            text += Alternative();
        }
        return text + Blanks();
    }

    // @p text with one byte dropped, doubled or replaced, or a blank inserted.
    std::string Mutation(std::string text) {
        static const char kReplacements[] = ".-|xv=<>~^*09a";
        const std::size_t kind = text.empty() ? 3 : Below(4);
        const std::size_t at = Below(text.size() + (kind == 3 ? 1 : 0));
        switch (kind) {
        case 0:
            text.erase(at, 1);
            break;
        case 1:
            text.insert(at, 1, text[at]);
            break;
        case 2:
            text[at] = kReplacements[Below(sizeof kReplacements - 1)];
            break;
        default:
            text.insert(at, 1, OneIn(2) ? ' ' : '\t');
            break;
        }
        return text;
    }

    // A partial version of one to three numbers, without wildcards or prefix.
    std::string PlainPartial() {
        std::string text = Number();
        for (std::size_t more = Below(3); more > 0; --more) {
            text += '.' + Number();
        }
        return text;
    }

    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(random_() % bound); }

private:
    bool OneIn(std::size_t chances) { return Below(chances) == 0; }

    std::string Number() {
        return std::to_string(kNumbers[Below(sizeof kNumbers / sizeof kNumbers[0])]);
    }

    // Mostly nothing; else one or more spaces and tabs.
    std::string Blanks() { return OneIn(2) ? std::string() : SomeBlanks(); }

    std::string SomeBlanks() {
        static const char* const kBlanks[] = {" ", " ", "\t", "  ", " \t ", "\t\t"};
        return kBlanks[Below(sizeof kBlanks / sizeof kBlanks[0])];
    }

    // One to three numbers, the trailing ones wildcards now and then (all of them too), after
    // a 'v' now and then. Where @p numbers_after_wildcards, a part after the first wildcard is
    // now and then a number, which node takes under '~' and '^' and in hyphen ranges.
    std::string Partial(bool numbers_after_wildcards = false) {
        static const char* const kWildcards[] = {"x", "X", "*"};
        const std::size_t count = 1 + Below(3);
        const std::size_t first_wildcard = OneIn(3) ? Below(count) : count;
        std::string text = OneIn(6) ? "v" : "";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                text += '.';
            }
            const bool number =
                i < first_wildcard || (numbers_after_wildcards && i > first_wildcard && OneIn(2));
            text += number ? Number() : kWildcards[Below(3)];
        }
        return text;
    }

    std::string Comparator() {
        static const char* const kOperators[] = {"", "", "=", ">", ">=", "<", "<=", "~", "~>", "^"};
        const std::string op = kOperators[Below(sizeof kOperators / sizeof kOperators[0])];
        const std::string blank = !op.empty() && OneIn(5) ? SomeBlanks() : "";
        return op + blank + Partial(op[0] == '~' || op[0] == '^');
    }

    std::string Alternative() {
        if (OneIn(12)) {
            return "";
        }
        if (OneIn(6)) {
            return Partial(true) + SomeBlanks() + "-" + SomeBlanks() + Partial(true);
        }
        std::string text = Comparator();
        for (std::size_t more = OneIn(2) ? 0 : 1 + Below(2); more > 0; --more) {
            text += SomeBlanks() + Comparator();
        }
        return text;
    }

    std::mt19937 random_;
};

// Texts that node-semver refuses, many of them one step outside the grammar.
const char* const kRefusals[] = {"1.x.3",
                                 "x.1",
                                 "x.1.2",
                                 "*.0",
                                 "1.*.2",
                                 "01.2",
                                 "1.02",
                                 "1.2.03",
                                 "00",
                                 ">=01",
                                 "~01.1",
                                 "1.2.3.4",
                                 ">=1.2.3.4",
                                 "1.2.3.4 - 2",
                                 "x.x.x.x",
                                 "1.2.3.x",
                                 "1.2.3.4.5",
                                 "v 1.2",
                                 "v",
                                 "=",
                                 ">",
                                 "<=",
                                 "~",
                                 "^",
                                 "~>",
                                 "1|2",
                                 "1 | 2",
                                 "1|||2",
                                 "1 ||| 2",
                                 "|",
                                 "|||",
                                 "1 - 2 - 3",
                                 "- 1",
                                 "1 -",
                                 "1 - ",
                                 "1 -2",
                                 "1- 2",
                                 ">1 - 2",
                                 "1 - <2",
                                 "1.",
                                 ".1",
                                 "1..2",
                                 "1.2.",
                                 ">>1",
                                 "<>1",
                                 "=<1",
                                 "=>1",
                                 "~~1",
                                 "^^1",
                                 "^~1",
                                 "~^1",
                                 "<~1",
                                 ">^1",
                                 "= = 1",
                                 "= =1",
                                 "1.2.3-beta",
                                 "1.2.3+build",
                                 "1.2-3",
                                 "a",
                                 "1a",
                                 "1.2a",
                                 "x1",
                                 "1x",
                                 "v1v",
                                 "1 2 a",
                                 "2147483648",
                                 "1.2147483648",
                                 "1.2.99999999999999999999",
                                 "-1",
                                 "1.-1",
                                 ">=-1",
                                 "1,2",
                                 "1;2",
                                 "(1)",
                                 "1.2\n",
                                 "\n",
                                 "\x7f",
                                 "1\x80",
                                 "1 \xff"};

// Texts where the two differ by a rule of this library, one or more of each class below.
const char* const kClassExamples[] = {
    "1.2.3-0", "1.2.3+4",    "1.2.x-4",    "1.2.3--",    "2147483648", "9007199254740991",
    "1.2\n",   "\r1",        "< =1",       "> =1.2",     "~ >1",       "~> >1",
    ">==1",    "<==1.2",     "==1.2",      "~=1.2",      "~>=1",       "^=1",
    "~x.2.1",  "^1.*.3",     "1.x.0 - 2",  "1 - 2.x.3",  ">1*0.2",     "1.2= *",
    "<*v2",    "vv1",        "v=1",        "v 1 - 2",    "1.2.3.4",    "x.x.x.x",
    "1.2.3.x", "=1.2.3 - 2", "1 - =2.0.3", "= 1.2.3 - 2"};

// Versions a.b.c whose numbers are each of kNumbers, its neighbours, 0 and 2147483647: every
// bound of every generated text has its neighbours among them, on each side.
std::vector<Version> GridVersions() {
    std::vector<std::int32_t> values;
    for (const std::int32_t number : kNumbers) {
        for (const std::int64_t near :
             {std::int64_t{number} - 1, std::int64_t{number}, std::int64_t{number} + 1}) {
            if (near >= 0 && near <= kMaxNumber) {
                values.push_back(static_cast<std::int32_t>(near));
            }
        }
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    std::vector<Version> versions;
    for (const std::int32_t major : values) {
        for (const std::int32_t minor : values) {
            for (const std::int32_t patch : values) {
                versions.emplace_back(major, minor, patch);
            }
        }
    }
    return versions;
}

std::string Text(const Version& version) {
    return std::to_string(version.GetMajor()) + '.' + std::to_string(version.GetMinor()) + '.' +
           std::to_string(version.GetPatch());
}

struct NodeAnswer {
    bool accepts = false;
    std::string satisfies; // one '0' or '1' for each grid version
    int max = -1;
    int min = -1;
};

struct PairAnswer {
    std::size_t first;
    std::size_t second;
    char intersects; // '0', '1', or '-' when node refuses either text
};

// What this library reads of a text.
struct Reading {
    std::errc ec;
    std::size_t stop; // where it stopped, from the text's start
    VersionRequirement requirement;
};

Reading Read(const std::string& text) {
    Util::RequirementFromCharsResult result = Util::RequirementFromChars(text.data(), text.size());
    return Reading{result.ec, static_cast<std::size_t>(result.ptr - text.data()),
                   std::move(result.requirement)};
}

const char* Name(std::errc ec) {
    if (ec == std::errc()) {
        return "read";
    }
    if (ec == std::errc::invalid_argument) {
        return "invalid_argument";
    }
    if (ec == std::errc::result_out_of_range) {
        return "result_out_of_range";
    }
    return ec == std::errc::not_enough_memory ? "not_enough_memory" : "another error";
}

std::vector<std::string> Alternatives(const std::string& canonical) {
    std::vector<std::string> alternatives;
    std::size_t start = 0;
    for (std::size_t end; (end = canonical.find(" || ", start)) != std::string::npos;
         start = end + 4) {
        alternatives.push_back(canonical.substr(start, end - start));
    }
    alternatives.push_back(canonical.substr(start));
    return alternatives;
}

// The versions that satisfy both, read from their canonical texts: every pair of their
// alternatives, joined.
VersionRequirement Intersection(const VersionRequirement& a, const VersionRequirement& b) {
    std::string text;
    for (const std::string& first : Alternatives(Util::RequirementToString(a))) {
        for (const std::string& second : Alternatives(Util::RequirementToString(b))) {
            text += (text.empty() ? "" : " || ") + first + ' ' + second;
        }
    }
    Reading reading = Read(text);
    EXPECT_EQ(reading.ec, std::errc()) << Quoted(text);
    return std::move(reading.requirement);
}

// Whether node has this version: three numbers, none absent or negative.
bool IsThreeNumbers(const Version& version) {
    return version.GetMajor() >= 0 && version.GetMinor() >= 0 && version.GetPatch() >= 0 &&
           version.GetBuild() < 0;
}

// A class of texts where the answers differ by a rule of this library, and why.
struct TextClass {
    const char* name;
    const char* why;
    std::regex pattern;
};

std::regex Pattern(const char* pattern) { return std::regex(pattern, std::regex::ECMAScript); }

// Texts that node reads and this library refuses, outside the grammar it documents.
const std::vector<TextClass>& NodeOnlyClasses() {
    static const std::vector<TextClass> classes = {
        {"tags", "pre-release and build tags are not read here",
         Pattern(R"([0-9xX*]\.[0-9xX*]+\.[0-9xX*]+[-+][0-9A-Za-z-])")},
        {"too large", "numbers are read up to 2147483647 here, node's up to 2^53-1",
         Pattern("[0-9]{10}")},
        {"other white space", "node takes any white space as a blank, this library spaces and tabs",
         Pattern("[\n\r\v\f]")},
        {"operator split by blanks",
         "node joins '<' or '>' and a '=' after blanks into one operator ('< =1' is '<=1'), and "
         "'~' or '~>' and a '>' ('~ >1' and '~> >1' are '~>1'); here an operator has no blanks "
         "inside",
         Pattern(R"([<>][ \t]+=|~>?[ \t]+>)")},
        {"'=' after an operator",
         "node passes over a '=' after an operator ('>==1' is '>=1', '~=1' is '~1'); here '=' "
         "is an operator of its own",
         Pattern(R"(=[ \t]*=|~>?[ \t]*=|\^[ \t]*=)")},
        {"'*' inside a comparator",
         "node drops a '*' with the operator before it wherever it stands ('>1*0.2' is "
         "'>10.2', '<*v2' is 'v2', '1.2= *' is '1.2')",
         Pattern(R"([0-9]([<>=]+[ \t]*)?\*|\*[^. \t|])")},
        {"'v' before 'v', '=' or blanks",
         "node passes over any run of 'v' and '=' before a version ('vv1', 'v=1'), and in "
         "hyphen ranges blanks too ('v 1 - 2'); here one 'v', right before the version",
         Pattern(R"(v[ \t]*[v=]|v[ \t]+[0-9xX*])")},
    };
    return classes;
}

// Texts that this library reads and node refuses: the extensions of the grammar.
const std::vector<TextClass>& ExtensionClasses() {
    static const std::vector<TextClass> classes = {
        {"four numbers", "a version of four numbers (with wildcards too) is read here",
         Pattern(R"((^|[^0-9.])[0-9xX*]+\.[0-9xX*]+\.[0-9xX*]+\.[0-9xX*]+([^0-9.]|$))")},
        {"'=' before three numbers in a hyphen range",
         "node turns '=1.2.3 - 2' into '>==1.2.3' and refuses it (it reads '=1.2 - 2'); here "
         "either end may start with '=', as the grammar says",
         Pattern(R"(=[ \t]*v?[0-9]+\.[0-9]+\.[0-9]+[ \t]+-[ \t]|)"
                 R"(-[ \t]+=[ \t]*v?[0-9]+\.[0-9]+\.[0-9]+)")},
    };
    return classes;
}

const TextClass* ClassOf(const std::string& text, const std::vector<TextClass>& classes) {
    for (const TextClass& text_class : classes) {
        if (std::regex_search(text, text_class.pattern)) {
            return &text_class;
        }
    }
    return nullptr;
}

class SemverDifferentialTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        skip_reason_ = AskNode();
        if (skip_reason_.empty()) {
            for (const std::string& text : texts_) {
                readings_.push_back(Read(text));
            }
        }
    }

    void SetUp() override {
        if (!skip_reason_.empty()) {
            GTEST_SKIP() << skip_reason_;
        }
    }

    // Whether both read the i-th text.
    static bool BothRead(std::size_t i) {
        return answers_[i].accepts && readings_[i].ec == std::errc();
    }

    static std::string Environment(const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::string() : std::string(value);
    }

    static void MakeQuestions() {
        // KELVANE_SEMVER_SEED draws other texts, to look further than the fixed seed does.
        const std::string seed = Environment("KELVANE_SEMVER_SEED");
        TextGenerator generator(seed.empty() ? 20270104U
                                             : static_cast<std::uint32_t>(std::stoul(seed)));
        std::vector<std::size_t>& valid = valid_;
        for (int i = 0; i < 2500; ++i) {
            valid.push_back(texts_.size());
            texts_.push_back(generator.Requirement());
        }
        for (const char* text : {"", " ", "\t", "*", "x", "X", "||", " || ", "1.2 ||", "|| 1",
                                 "1 || || 2", "<*", ">*", ">=*", "<=*", "=*", "~*", "^*"}) {
            valid.push_back(texts_.size());
            texts_.push_back(text);
        }
        // Pairs that touch or overlap at a bound of a plain version.
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        static const char* const kTouching[][2] = {
            {"<", ">="}, {"<=", ">"}, {"<", ""}, {"<=", ""}, {">", ""},   {"~", "^"},
            {"^", ">="}, {"~", ">"},  {"", "="}, {"<", ">"}, {"<=", ">="}};
        for (int i = 0; i < 200; ++i) {
            const std::string partial = generator.PlainPartial();
            const auto& ops = kTouching[generator.Below(sizeof kTouching / sizeof kTouching[0])];
            pairs.emplace_back(texts_.size(), texts_.size() + 1);
            for (const char* op : ops) {
                valid.push_back(texts_.size());
                texts_.push_back(op + partial);
            }
        }
        for (int i = 0; i < 4000; ++i) {
            pairs.emplace_back(valid[generator.Below(valid.size())],
                               valid[generator.Below(valid.size())]);
        }
        for (int i = 0; i < 2500; ++i) {
            texts_.push_back(generator.Mutation(texts_[valid[generator.Below(valid.size())]]));
        }
        for (const char* text : kRefusals) {
            texts_.push_back(text);
        }
        for (const char* text : kClassExamples) {
            texts_.push_back(text);
        }
        // Pairs that meet only in versions one of the two does not have (IntersectsAsNodeSays).
        static const char* const kMeetingOutside[][2] = {
            {">1.2.3", "<1.2.4"}, {">2.2.2147483647", "<2.3"},
            {">2147483647", "*"}, {"<0", ">=0"},
            {">*", "*"},          {">=1.2", "<1.2.0"},
            {"<0", "<0.1"},       {"<0.0.0", "<0.0.0"}};
        for (const auto& texts : kMeetingOutside) {
            pairs.emplace_back(texts_.size(), texts_.size() + 1);
            for (const char* text : texts) {
                valid.push_back(texts_.size());
                texts_.push_back(text);
            }
        }
        versions_ = GridVersions();

        std::ofstream questions(questions_path_, std::ios::binary);
        for (const Version& version : versions_) {
            questions << "V " << Text(version) << '\n';
        }
        for (const std::string& text : texts_) {
            questions << "R " << Escaped(text) << '\n';
        }
        for (const auto& pair : pairs) {
            questions << "P " << pair.first << ' ' << pair.second << '\n';
        }
    }

    // Writes the questions, runs node over them and reads its answers; gives why the tests
    // cannot run, or nothing.
    static std::string AskNode() {
        const std::string node = Environment("KELVANE_SEMVER_NODE");
        const std::string package = Environment("KELVANE_SEMVER_PACKAGE");
        const std::string work = Environment("KELVANE_SEMVER_WORK");
        if (node.empty()) {
            return "Node.js was not found when configuring (KELVANE_CORE_NODE)";
        }
        if (!std::ifstream(package + "/node_modules/semver/package.json")) {
            return "node-semver 7 is not installed in " + package +
                   " (the test semver_install says why)";
        }
        questions_path_ = work + "/semver-questions.txt";
        const std::string answers_path = work + "/semver-answers.txt";
        MakeQuestions();
        const std::string command = '"' + node + "\" \"" + Environment("KELVANE_SEMVER_SCRIPT") +
                                    "\" \"" + package + "\" \"" + questions_path_ + "\" \"" +
                                    answers_path + '"';
        std::remove(answers_path.c_str());
        if (std::system(command.c_str()) != 0) {
            node_failure_ = "node failed: " + command;
            return "";
        }
        ReadAnswers(answers_path);
        return "";
    }

    static void ReadAnswers(const std::string& path) {
        std::ifstream answers(path, std::ios::binary);
        std::string line;
        std::getline(answers, line);
        semver_version_ = line;
        std::size_t text_index = 0;
        while (std::getline(answers, line)) {
            std::istringstream fields(line);
            std::string kind;
            fields >> kind;
            if (kind == "P") {
                PairAnswer pair{};
                fields >> pair.first >> pair.second >> pair.intersects;
                pairs_.push_back(pair);
                continue;
            }
            // "R E <text>" or "R A <bits> <max> <min> <text>", the text escaped.
            NodeAnswer answer;
            std::string verdict;
            fields >> verdict;
            if (verdict == "A") {
                answer.accepts = true;
                fields >> answer.satisfies >> answer.max >> answer.min;
            }
            std::string echo;
            fields.get();
            std::getline(fields, echo);
            if (text_index >= texts_.size() || echo != Escaped(texts_[text_index])) {
                node_failure_ = "the answers do not follow the questions at " + line;
                return;
            }
            answers_.push_back(answer);
            ++text_index;
        }
        if (answers_.size() != texts_.size()) {
            node_failure_ = "node answered " + std::to_string(answers_.size()) + " of " +
                            std::to_string(texts_.size()) + " texts";
        }
    }

    static testing::AssertionResult NodeAnswered() {
        if (!node_failure_.empty()) {
            return testing::AssertionFailure() << node_failure_;
        }
        if (semver_version_.rfind("semver 7.", 0) != 0) {
            return testing::AssertionFailure() << "not node-semver 7: " << semver_version_;
        }
        return testing::AssertionSuccess();
    }

    static std::string questions_path_;
    static std::string skip_reason_;
    static std::string node_failure_;
    static std::string semver_version_;
    static std::vector<std::string> texts_;
    // The texts made by the grammar's rules, which both must read.
    static std::vector<std::size_t> valid_;
    static std::vector<Version> versions_;
    static std::vector<NodeAnswer> answers_;
    static std::vector<PairAnswer> pairs_;
    static std::vector<Reading> readings_;
};

std::string SemverDifferentialTest::questions_path_;
std::string SemverDifferentialTest::skip_reason_;
std::string SemverDifferentialTest::node_failure_;
std::string SemverDifferentialTest::semver_version_;
std::vector<std::string> SemverDifferentialTest::texts_;
std::vector<std::size_t> SemverDifferentialTest::valid_;
std::vector<Version> SemverDifferentialTest::versions_;
std::vector<NodeAnswer> SemverDifferentialTest::answers_;
std::vector<PairAnswer> SemverDifferentialTest::pairs_;
std::vector<Reading> SemverDifferentialTest::readings_;

// Counts the cases of each class where the answers differ by a rule of this library, and
// prints each count with the class's reason and its first case.
class ClassCounts {
public:
    explicit ClassCounts(const char* title) : title_(title) {}
    ClassCounts(const ClassCounts&) = delete;
    ClassCounts& operator=(const ClassCounts&) = delete;
    ~ClassCounts() {
        for (const auto& entry : counts_) {
            std::cout << title_ << ", " << entry.first << ": " << entry.second.count << " ("
                      << entry.second.why << "), such as " << entry.second.example << '\n';
        }
    }
    void Add(const std::string& name, const std::string& why, const std::string& example) {
        Count& count = counts_[name];
        if (count.count++ == 0) {
            count.why = why;
            count.example = example;
        }
    }

private:
    struct Count {
        int count = 0;
        std::string why;
        std::string example;
    };
    const char* title_;
    std::map<std::string, Count> counts_;
};

TEST_F(SemverDifferentialTest, ReadsWhatNodeReadsAndRefusesWhatNodeRefuses) {
    ASSERT_TRUE(NodeAnswered());
    ClassCounts counts("read differently");
    int failures = 0;
    int both_read = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const std::string& text = texts_[i];
        const Reading& reading = readings_[i];
        const bool reads = reading.ec == std::errc();
        EXPECT_LE(reading.stop, text.size()) << Quoted(text);
        if (!reads) {
            EXPECT_TRUE(reading.ec == std::errc::invalid_argument ||
                        reading.ec == std::errc::result_out_of_range)
                << Quoted(text) << ": " << Name(reading.ec);
        }
        both_read += reads && answers_[i].accepts;
        if (reads == answers_[i].accepts) {
            continue;
        }
        const TextClass* text_class =
            reads ? ClassOf(text, ExtensionClasses()) : ClassOf(text, NodeOnlyClasses());
        if (text_class != nullptr) {
            counts.Add(text_class->name, text_class->why, Quoted(text));
            continue;
        }
        ++failures;
        if (failures <= kPrintedFailures) {
            ADD_FAILURE() << Quoted(text) << ": node "
                          << (answers_[i].accepts ? "reads" : "refuses") << " it; here "
                          << Name(reading.ec) << " at byte " << reading.stop;
        }
    }
    EXPECT_EQ(failures, 0) << "texts read differently";
    for (const std::size_t i : valid_) {
        EXPECT_TRUE(BothRead(i)) << "a text of the grammar: " << Quoted(texts_[i]);
    }
    std::cout << texts_.size() << " texts, " << both_read << " read by both\n";
}

TEST_F(SemverDifferentialTest, SatisfiedByTheVersionsNodeSays) {
    ASSERT_TRUE(NodeAnswered());
    int failures = 0;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (!BothRead(i)) {
            continue;
        }
        const std::string& node = answers_[i].satisfies;
        ASSERT_EQ(node.size(), versions_.size()) << Quoted(texts_[i]);
        for (std::size_t v = 0; v < versions_.size(); ++v) {
            const bool here = Util::Satisfies(versions_[v], readings_[i].requirement);
            if (here == (node[v] == '1')) {
                continue;
            }
            ++failures;
            if (failures <= kPrintedFailures) {
                ADD_FAILURE() << Quoted(texts_[i]) << " with " << Text(versions_[v]) << ": node "
                              << node[v] << ", here " << here << " (read as "
                              << Util::RequirementToString(readings_[i].requirement) << ")";
            }
        }
    }
    EXPECT_EQ(failures, 0) << "versions satisfying differently";
}

TEST_F(SemverDifferentialTest, MaxAndMinSatisfyingAsNodeSays) {
    ASSERT_TRUE(NodeAnswered());
    const Version* first = versions_.data();
    const Version* last = first + versions_.size();
    int failures = 0;
    const auto expect_index = [&](const std::string& text, const char* function,
                                  const Version* found, int node) {
        const int here = found == last ? -1 : static_cast<int>(found - first);
        if (here == node) {
            return;
        }
        ++failures;
        if (failures <= kPrintedFailures) {
            ADD_FAILURE() << Quoted(text) << ": " << function << " node "
                          << (node < 0 ? "none" : Text(versions_[static_cast<std::size_t>(node)]))
                          << ", here " << (here < 0 ? "none" : Text(*found));
        }
    };
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (!BothRead(i)) {
            continue;
        }
        const VersionRequirement& requirement = readings_[i].requirement;
        expect_index(texts_[i], "max", Util::MaxSatisfying(first, last, requirement),
                     answers_[i].max);
        expect_index(texts_[i], "min", Util::MinSatisfying(first, last, requirement),
                     answers_[i].min);
    }
    EXPECT_EQ(failures, 0) << "best matches found differently";
}

// node's intersects also counts versions this library does not have (pre-releases, numbers
// above 2147483647) and lets its empty range "<0.0.0-0" meet "*"; this library's counts
// versions node does not have (four numbers, absent or negative ones: "<0.0.0" holds 0 and
// -1.5 here). The answers may differ only where
// no grid version satisfies both, and the grid holds every bound of both texts and its
// neighbours: so where one exists, both must say they intersect, and where none does, this
// library must agree with node unless it can name a version in common from outside the grid.
TEST_F(SemverDifferentialTest, IntersectsAsNodeSays) {
    ASSERT_TRUE(NodeAnswered());
    int failures = 0;
    int compared = 0;
    ClassCounts left_out("left out of intersects");
    for (const PairAnswer& pair : pairs_) {
        if (pair.intersects == '-' || !BothRead(pair.first) || !BothRead(pair.second)) {
            continue;
        }
        ++compared;
        const VersionRequirement& a = readings_[pair.first].requirement;
        const VersionRequirement& b = readings_[pair.second].requirement;
        const bool node = pair.intersects == '1';
        const bool here = Util::Intersects(a, b);
        EXPECT_EQ(here, Util::Intersects(b, a))
            << Quoted(texts_[pair.first]) << ' ' << Quoted(texts_[pair.second]);
        if (here == node) {
            continue;
        }
        const std::string& sat_a = answers_[pair.first].satisfies;
        const std::string& sat_b = answers_[pair.second].satisfies;
        bool on_grid = false;
        for (std::size_t v = 0; v < sat_a.size() && !on_grid; ++v) {
            on_grid = sat_a[v] == '1' && sat_b[v] == '1';
        }
        if (!on_grid && node) {
            left_out.Add("only node's versions in common",
                         "above 2147483647 ('>2.2.2147483647' and '<2.3'), pre-releases ('>1.2.3' "
                         "and '<1.2.4'), or node's empty range '<0.0.0-0' ('<0', '>*') and '*', "
                         "which node lets meet anything",
                         Quoted(texts_[pair.first]) + " and " + Quoted(texts_[pair.second]));
            continue;
        }
        if (!on_grid && here) {
            const Version common = Util::MinVersion(Intersection(a, b));
            if (Util::Satisfies(common, a) && Util::Satisfies(common, b) &&
                !IsThreeNumbers(common)) {
                left_out.Add("only this library's versions in common",
                             "four numbers, or absent or negative ones, which node does not have",
                             Quoted(texts_[pair.first]) + " and " + Quoted(texts_[pair.second]) +
                                 ", both " + testing::PrintToString(common));
                continue;
            }
        }
        ++failures;
        if (failures <= kPrintedFailures) {
            ADD_FAILURE() << Quoted(texts_[pair.first]) << " and " << Quoted(texts_[pair.second])
                          << ": intersects node " << node << ", here " << here << " (read as "
                          << Util::RequirementToString(a) << " and " << Util::RequirementToString(b)
                          << ")";
        }
    }
    EXPECT_EQ(failures, 0) << "pairs intersecting differently";
    std::cout << compared << " pairs compared\n";
}

} // namespace
