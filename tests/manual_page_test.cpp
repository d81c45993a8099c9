// The manual page of sudoku-tool against the program: the page names exactly the
// subcommands and options that the program's --help lists, and every command
// shown in the page uses only options that its subcommand accepts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "process_runner.h"
#include "test_support.h"

namespace {

using test_support::Lines;

using Options = std::set<std::string>;

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The standard output of sudoku-tool run with arguments (words without quotes).
std::string ToolOutput(const std::string& arguments)
{
    const std::string command = std::string("'") + SUDOKU_TOOL_PROGRAM + "' " + arguments;
    const test_process::Finished finished =
        test_process::Run(SUDOKU_TOOL_PROGRAM, Words(arguments), "/dev/null", test_process::Output::Collected);
    const int status = finished.status;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << " ended with " << status;
    return finished.out;
}

// The option names in an entry's first column, e.g. "-j,--jobs N=2" or "-h, --help".
void AddOptionNames(const std::string& firstColumn, Options& options)
{
    std::string separated = firstColumn;
    for (char& c : separated) {
        if (c == ',') {
            c = ' ';
        }
    }
    for (const std::string& word : Words(separated)) {
        if (word.size() > 1 && word[0] == '-') {
            options.insert(word);
        }
    }
}

// The first column of each entry of a help block ("Options:", "Subcommands:"):
// the lines after the heading up to an empty line that start with two spaces and
// a name, up to the two spaces before the description.
std::vector<std::string> HelpBlock(const std::string& help, const std::string& heading)
{
    std::vector<std::string> firstColumns;
    bool inBlock = false;
    for (const std::string& line : Lines(help)) {
        if (line == heading) {
            inBlock = true;
        } else if (line.empty()) {
            inBlock = false;
        } else if (inBlock && line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ') {
            firstColumns.push_back(line.substr(2, line.find("  ", 2) - 2));
        }
    }
    return firstColumns;
}

Options HelpOptions(const std::string& help)
{
    Options options;
    for (const std::string& firstColumn : HelpBlock(help, "Options:")) {
        AddOptionNames(firstColumn, options);
    }
    return options;
}

// The manual page's source as text: font changes and the escapes that the page
// uses for literal characters undone.
std::vector<std::string> PageLines()
{
    std::ifstream in(SUDOKU_TOOL_MANUAL_PAGE);
    EXPECT_TRUE(in.is_open()) << "cannot read " << SUDOKU_TOOL_MANUAL_PAGE;
    const std::map<std::string, std::string> escapes = {{"\\fB", ""},   {"\\fI", ""},   {"\\fR", ""},   {"\\fP", ""},
                                                        {"\\&", ""},    {"\\-", "-"},   {"\\(aq", "'"}, {"\\(ga", "`"},
                                                        {"\\(ha", "^"}, {"\\(ti", "~"}, {"\\e", "\\"}};
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::string text;
        for (size_t i = 0; i < line.size();) {
            bool replaced = false;
            for (const auto& [escape, replacement] : escapes) {
                if (line.compare(i, escape.size(), escape) == 0) {
                    text += replacement;
                    i += escape.size();
                    replaced = true;
                    break;
                }
            }
            if (!replaced) {
                text += line[i++];
            }
        }
        lines.push_back(text);
    }
    return lines;
}

// The page cut into parts: "" for what precedes the first section heading,
// "SH NAME" for a section's text before its first subsection, "SS solve" for a
// subsection.
std::map<std::string, std::vector<std::string>> PageParts(const std::vector<std::string>& lines)
{
    std::map<std::string, std::vector<std::string>> parts;
    std::string part;
    for (const std::string& line : lines) {
        if (line.compare(0, 4, ".SH ") == 0 || line.compare(0, 4, ".SS ") == 0) {
            part = line.substr(1);
        } else {
            parts[part].push_back(line);
        }
    }
    return parts;
}

// The options in the tags of a part's tagged paragraphs (the line after .TP).
Options TaggedOptions(const std::vector<std::string>& part)
{
    Options options;
    for (size_t i = 0; i + 1 < part.size(); ++i) {
        if (part[i] == ".TP") {
            AddOptionNames(part[i + 1], options);
        }
    }
    return options;
}

// The subsection names in the page's order within "SH SUBCOMMANDS".
std::vector<std::string> PageSubcommands(const std::vector<std::string>& lines)
{
    std::vector<std::string> subcommands;
    bool inSubcommands = false;
    for (const std::string& line : lines) {
        if (line.compare(0, 4, ".SH ") == 0) {
            inSubcommands = line == ".SH SUBCOMMANDS";
        } else if (inSubcommands && line.compare(0, 4, ".SS ") == 0) {
            subcommands.push_back(line.substr(4));
        }
    }
    return subcommands;
}

class ManualPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string help = ToolOutput("--help");
        topOptions = HelpOptions(help);
        subcommands = HelpBlock(help, "Subcommands:");
        for (const std::string& subcommand : subcommands) {
            options[subcommand] = HelpOptions(ToolOutput(subcommand + " --help"));
        }
        page = PageLines();
        ASSERT_TRUE(topOptions.count("--version") == 1) << "the top level's --help lists no --version";
        ASSERT_FALSE(subcommands.empty()) << "the top level's --help lists no subcommands";
        for (const std::string& subcommand : subcommands) {
            // Every subcommand has --help: a part without it was not read.
            ASSERT_TRUE(options[subcommand].count("--help") == 1) << subcommand << " --help lists no --help";
        }
    }

    Options topOptions;
    std::vector<std::string> subcommands;
    std::map<std::string, Options> options;
    std::vector<std::string> page;
};

TEST_F(ManualPageTest, DescribesEverySubcommandInTheProgramsOrder)
{
    EXPECT_EQ(subcommands, PageSubcommands(page));
}

TEST_F(ManualPageTest, ListsExactlyTheOptionsOfTheTopLevelAndOfEachSubcommand)
{
    const auto parts = PageParts(page);
    EXPECT_EQ(topOptions, TaggedOptions(parts.at("SH OPTIONS")));
    for (const std::string& subcommand : subcommands) {
        SCOPED_TRACE(subcommand);
        ASSERT_EQ(parts.count("SS " + subcommand), 1U);
        EXPECT_EQ(options.at(subcommand), TaggedOptions(parts.at("SS " + subcommand)));
    }
}

// A command "sudoku-tool SUBCOMMAND ..." anywhere in the page, up to a pipe,
// redirection or comment, names only options of SUBCOMMAND; "sudoku-tool -..."
// only options of the top level.
TEST_F(ManualPageTest, CommandsShownUseOnlyOptionsTheirSubcommandAccepts)
{
    const std::string program = "sudoku-tool ";
    size_t commandsSeen = 0;
    for (const std::string& line : page) {
        for (size_t at = line.find(program); at != std::string::npos; at = line.find(program, at + 1)) {
            const std::string rest = line.substr(at + program.size());
            const std::vector<std::string> words = Words(rest.substr(0, rest.find_first_of("|<>#\"")));
            if (words.empty()) {
                continue;
            }
            const Options* accepted = nullptr;
            if (options.count(words[0]) == 1) {
                accepted = &options.at(words[0]);
            } else if (words[0].size() > 1 && words[0][0] == '-') {
                accepted = &topOptions;
            } else {
                continue;
            }
            ++commandsSeen;
            for (const std::string& word : words) {
                const std::string name = word.substr(0, word.find('='));
                if (name.size() > 1 && name[0] == '-') {
                    EXPECT_EQ(accepted->count(name), 1U) << "the page shows \"" << line << "\" with " << name;
                }
            }
        }
    }
    EXPECT_GE(commandsSeen, subcommands.size()) << "the page shows fewer commands than there are subcommands";
}

// The prose names options too (e.g. "with --unique"): each long option anywhere in
// the page is accepted somewhere in the program.
TEST_F(ManualPageTest, EveryLongOptionNamedIsAccepted)
{
    Options accepted = topOptions;
    for (const auto& subcommandOptions : options) {
        accepted.insert(subcommandOptions.second.begin(), subcommandOptions.second.end());
    }
    for (const std::string& line : page) {
        for (size_t at = line.find("--"); at != std::string::npos; at = line.find("--", at + 2)) {
            const size_t end = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
            const std::string name = line.substr(at, end - at);
            if (name.size() > 2 && name[2] != '-') {
                EXPECT_EQ(accepted.count(name), 1U) << "the page names " << name << " in \"" << line << "\"";
            }
        }
    }
}

}  // namespace
