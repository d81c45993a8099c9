// --format json: each line parses as one object and agrees with the line form
// of the same run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "candidate_replay.h"
#include "process_runner.h"
#include "test_support.h"

namespace {

// Members in the order written, as the line form lists techniques.
using json = nlohmann::ordered_json;
using test_process::Finished;
using test_process::Output;
using test_support::Lines;

// Runs the built program as a child process, so the tests compare the output and exit status that
// a user would get.
Finished RunTool(const std::vector<std::string>& arguments)
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, "/dev/null", Output::Collected);
}

// parse throws on a line that is not exactly one JSON value, which fails the test, so reading the
// lines is a check in itself.
std::vector<json> Objects(const std::string& out)
{
    std::vector<json> objects;
    for (const std::string& line : Lines(out)) {
        objects.push_back(json::parse(line));
    }
    return objects;
}

// A unique puzzle, one with no solution (broken), one with several, and an unreadable record.
const char* const INPUT =
    ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91\n"
    "11.......1.......................................................................\n"
    "........................................................................123456789\n"
    "not a record\n";

// The directory and input file are made once for the suite and shared by its tests. A test that
// needs other input writes a file of its own beside input.txt and leaves that one alone.
class ToolJsonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-tool-json-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern holds
        // the real name only after the call.
        ASSERT_NE(nullptr, mkdtemp(&pattern[0])) << std::strerror(errno);
        directory = pattern;
        path = directory + "/input.txt";
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before any child reads it.
        std::ofstream(path) << INPUT;
    }

    static void TearDownTestSuite()
    {
        // With an error code passed, remove_all reports a failure there instead of throwing, so a
        // directory that cannot be removed fails no test.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    // Static because SetUpTestSuite runs before any object of the fixture exists.
    static std::string directory;
    static std::string path;
};

std::string ToolJsonTest::directory;
std::string ToolJsonTest::path;

// The arguments are the subcommand and its own options. The loop below adds the format and the
// file, so both runs of a case differ only in the format.
struct Case {
    std::vector<std::string> arguments;
    // Checks one object against the line form's answer to the same record.
    std::function<void(const json& object, const std::string& line)> agrees;
};

TEST_F(ToolJsonTest, EveryRecordSubcommandWritesObjectsThatAgreeWithTheLineForm)
{
    const std::vector<Case> cases = {
        {{"solve", "--unique"},
         [](const json& object, const std::string& line) {
             EXPECT_EQ(object["puzzle"].get<std::string>().size(), 81U);
             // A solution is 81 characters long and the status words are shorter, so the length
             // tells which answer the line holds. The object then has the member that matches.
             if (line.size() == 81) {
                 EXPECT_EQ(object["solution"], line);
                 EXPECT_FALSE(object.contains("status"));
             } else {
                 EXPECT_EQ(object["status"], line);
             }
         }},
        {{"count", "--limit", "2"},
         [](const json& object, const std::string& line) {
             // The plus sign of the line form is a member of its own in the object: a count of 2
             // with limit_reached set must read "2+", and a count of 1 without it "1".
             const bool reached = line.back() == '+';
             EXPECT_EQ(object["limit_reached"].get<bool>(), reached);
             EXPECT_EQ(std::to_string(object["count"].get<std::uint64_t>()) + (reached ? "+" : ""), line);
         }},
        {{"check"},
         [](const json& object, const std::string& line) {
             // The object splits the sentence into members. Digit 1, unit "row" and index 1 must
             // give "broken: 1 twice in row 1".
             if (object["status"] == "broken") {
                 EXPECT_EQ("broken: " + std::to_string(object["digit"].get<int>()) + " twice in " +
                               object["unit"].get<std::string>() + " " + std::to_string(object["index"].get<int>()),
                           line);
             } else {
                 EXPECT_EQ(object["status"], line);
             }
         }},
        {{"rate"},
         [](const json& object, const std::string& line) {
             // A record that gets no rating has a status in place of the level and techniques, so
             // there is nothing to put together for it.
             if (object.contains("status")) {
                 EXPECT_EQ(object["status"], line);
                 return;
             }
             // Rebuilds the line from the members: level "hard" with x-wing at 2 gives "hard
             // x-wing=2". The order of the techniques has to match too.
             std::string said = object["level"].get<std::string>();
             for (const auto& technique : object["techniques"].items()) {
                 said += " " + technique.key() + "=" + std::to_string(technique.value().get<int>());
             }
             EXPECT_EQ(said, line);
         }},
        {{"canon"}, [](const json& object, const std::string& line) { EXPECT_EQ(object["canonical"], line); }},
        {{"convert"}, [](const json& object, const std::string& line) { EXPECT_EQ(object["puzzle"], line); }},
        {{"transform", "--seed", "5"},
         [](const json& object, const std::string& line) { EXPECT_EQ(object["puzzle"], line); }},
    };
    for (const Case& named : cases) {
        std::vector<std::string> lineArguments = named.arguments;
        lineArguments.push_back(path);
        std::vector<std::string> jsonArguments = named.arguments;
        // The options go before the file name, and the subcommand stays first.
        jsonArguments.insert(jsonArguments.end(), {"--format", "json", path});
        const Finished lineRun = RunTool(lineArguments);
        const Finished jsonRun = RunTool(jsonArguments);
        // The format may change standard output only; the exit status and the diagnostics must
        // stay the same.
        EXPECT_EQ(jsonRun.status, lineRun.status) << named.arguments[0];
        EXPECT_EQ(jsonRun.err, lineRun.err) << named.arguments[0];
        const std::vector<std::string> lines = Lines(lineRun.out);
        const std::vector<json> objects = Objects(jsonRun.out);
        // Each of the four records gives one line, the unreadable one included, so position k in
        // either output means the same record. The indexing below relies on these counts.
        ASSERT_EQ(objects.size(), 4U) << named.arguments[0];
        ASSERT_EQ(lines.size(), 4U) << named.arguments[0];
        for (std::size_t k = 0; k < 3; ++k) {
            // The source counts lines from 1, so the record at k = 0 is named by the path and
            // ":1".
            EXPECT_EQ(objects[k]["source"], path + ":" + std::to_string(k + 1));
            EXPECT_FALSE(objects[k].contains("error"));
            named.agrees(objects[k], lines[k]);
        }
        // The line form keeps a place for the unreadable record, while the reason goes to the
        // diagnostics. The object carries that reason itself.
        EXPECT_EQ(lines[3], "invalid");
        // The diagnostic's message, after "FILE:LINE: ".
        const std::string prefix = path + ":4: ";
        // The prefix is checked before it is cut off; otherwise the message below could start at
        // the wrong place.
        ASSERT_EQ(lineRun.err.compare(0, prefix.size(), prefix), 0) << lineRun.err;
        const std::string message = Lines(lineRun.err)[0].substr(prefix.size());
        // Comparing the whole object also shows that it has no member besides these two.
        EXPECT_EQ(objects[3], json({{"source", path + ":4"}, {"error", message}})) << objects[3].dump();
    }
}

TEST_F(ToolJsonTest, ExplainStepsCarryTheirCellsAndTheLineText)
{
    const Finished lineRun = RunTool({"explain", path});
    const Finished jsonRun = RunTool({"explain", "--format", "json", path});
    const std::vector<json> objects = Objects(jsonRun.out);
    ASSERT_EQ(objects.size(), 4U);
    // The line form: the first record's block of steps and solution.
    std::vector<std::string> block;
    // An empty line ends the block of a record, so reading stops before the answers to the other
    // records.
    for (const std::string& line : Lines(lineRun.out)) {
        if (line.empty()) {
            break;
        }
        block.push_back(line);
    }
    const json& steps = objects[0]["steps"];
    // The block has a line for each step and one more for the solution, hence the one added. It
    // also keeps block[k] within range in the loop.
    ASSERT_EQ(steps.size() + 1, block.size());
    EXPECT_EQ(objects[0]["solution"], block.back());
    // The checks on placements and removals depend on members a step may lack. These flags make
    // sure that each kind was met at least once.
    bool placed = false;
    bool removed = false;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const json& step = steps[k];
        const std::string text = step["text"];
        EXPECT_EQ(text, block[k]);
        // The colon is part of the comparison, so a technique whose name merely starts the same
        // does not pass. For "x-wing" the first 7 characters are compared.
        EXPECT_EQ(text.compare(0, step["technique"].get<std::string>().size() + 1,
                               step["technique"].get<std::string>() + ":"),
                  0);
        // A digit member marks a step that places a value, and such a step names exactly one cell.
        if (step.contains("digit")) {
            placed = true;
            ASSERT_EQ(step["cells"].size(), 1U) << text;
            // "r3c5=7" in a single's words and at a chain's end.
            const std::string cell = step["cells"][0].get<std::string>();
            const std::string digit = std::to_string(step["digit"].get<int>());
            std::string placement = cell;
            placement += "=";
            placement += digit;
            EXPECT_NE(text.find(placement), std::string::npos) << text;
        }
        if (step.contains("removes")) {
            removed = true;
            for (const json& removal : step["removes"]) {
                const std::string name = removal;
                // A removal is written as cell, "#" and digit. Only the part before the "#" is
                // looked for, so "r3c5#7" needs "r3c5" in the text and its digit is not checked
                // here.
                EXPECT_NE(text.find(name.substr(0, name.find('#'))), std::string::npos) << text;
            }
        }
    }
    EXPECT_TRUE(placed);
    EXPECT_TRUE(removed);
    // The second record repeats a digit within a row. Here it is answered as having no solution,
    // where check calls it broken.
    EXPECT_EQ(objects[1]["status"], "no solution");
    EXPECT_EQ(objects[2]["status"], "not unique");
}

TEST_F(ToolJsonTest, GenerateNamesTheSeedAndIndexOfEachPuzzle)
{
    const Finished lineRun = RunTool({"generate", "--seed", "8", "--start", "3", "--count", "2"});
    const Finished jsonRun = RunTool({"generate", "--seed", "8", "--start", "3", "--count", "2", "--format", "json"});
    const std::vector<std::string> lines = Lines(lineRun.out);
    const std::vector<json> objects = Objects(jsonRun.out);
    ASSERT_EQ(objects.size(), 2U);
    for (std::size_t k = 0; k < 2; ++k) {
        // Generated puzzles come from no file, so the source names the seed and index. Starting at
        // 3, the objects for k = 0 and 1 are indices 3 and 4.
        EXPECT_EQ(objects[k]["source"], "seed 8 index " + std::to_string(k + 3));
        EXPECT_EQ(objects[k]["index"], k + 3);
        EXPECT_EQ(objects[k]["seed"], 8);
        EXPECT_EQ(objects[k]["puzzle"], lines[k]);
        EXPECT_EQ(objects[k]["solution"].get<std::string>().size(), 81U);
        const std::string level = objects[k]["level"];
        EXPECT_TRUE(level == "easy" || level == "medium" || level == "hard" || level == "expert") << level;
    }
}

}  // namespace

namespace {

using candidate_replay::CellOf;
using candidate_replay::DigitOf;
using candidate_replay::Replay;

// Replays the steps of an explain object from record's candidates: each
// placement puts the solution's digit where it is still a candidate, each
// removal takes a candidate still there that is not the solution's, every
// chain node is a candidate of the grid before its step, and the last step
// leaves the solution.
testing::AssertionResult ReplaysToTheSolution(const std::string& record, const json& explanation)
{
    // An object that holds a status has no solution to replay towards, so it fails here with its
    // full text.
    if (!explanation.contains("solution")) {
        return testing::AssertionFailure() << "no solution: " << explanation.dump();
    }
    const std::string solution = explanation["solution"];
    // The replay starts from the record itself, which may be a puzzle or a line of marks, and is
    // changed step by step below.
    Replay replay = Replay::Of(record);
    for (const json& step : explanation["steps"]) {
        const std::string text = step["text"];
        // The two paths rate their steps under different members, so either one will do; the
        // pattern and the cells are needed on both.
        if (!(step.contains("difficulty") || step.contains("score")) || !step.contains("pattern") ||
            !step.contains("cells")) {
            return testing::AssertionFailure() << "fields missing: " << step.dump();
        }
        // A step without a chain yields an empty array, and the loop does nothing.
        for (const json& branch : step.value("chain", json::array())) {
            // Links lie between neighbouring nodes, so a branch of 4 nodes must have 3 links.
            if (branch["links"].size() + 1 != branch["nodes"].size()) {
                return testing::AssertionFailure() << "links do not join the nodes: " << text;
            }
            for (const json& node : branch["nodes"]) {
                const std::string name = node;
                const int cell = CellOf(name);
                // A node may also name a digit already placed in its cell. This runs before the
                // step's own removals and placement, so the nodes are judged on the grid the step
                // started from.
                if (!replay.Has(cell, DigitOf(name)) && replay.values[cell] != DigitOf(name)) {
                    return testing::AssertionFailure() << name << " is no candidate: " << text;
                }
            }
        }
        for (const json& removal : step.value("removes", json::array())) {
            const std::string name = removal;
            const int cell = CellOf(name);
            // Two rules in one: the candidate must still be there, so nothing is removed twice,
            // and it must not be the digit of the solution.
            if (!replay.Has(cell, DigitOf(name)) || solution[cell] - '0' == DigitOf(name)) {
                return testing::AssertionFailure() << "removes " << name << ": " << text;
            }
            // Bit d - 1 stands for digit d, so removing a 7 clears bit 6, the value 64.
            replay.candidates[cell] &= ~(1U << (DigitOf(name) - 1));
        }
        if (step.contains("digit")) {
            const int cell = CellOf(step["cell"]);
            const int digit = step["digit"];
            // Removals of the same step have been applied by now, so the digit must have survived
            // them as well as agree with the solution.
            if (!replay.Has(cell, digit) || solution[cell] - '0' != digit) {
                return testing::AssertionFailure() << "places " << digit << ": " << text;
            }
            replay.Place(cell, digit);
        } else if (step["technique"] == "guess") {
            // A guess carries no digit of its own, so its cells are filled from the solution. The
            // steps after it are then checked against the grid this leaves.
            for (const json& cell : step["cells"]) {
                replay.Place(CellOf(cell), solution[CellOf(cell)] - '0');
            }
        } else if (step["removes"].empty()) {
            return testing::AssertionFailure() << "neither places nor removes: " << text;
        }
    }
    for (int cell = 0; cell < 81; ++cell) {
        // A cell counts as solved when its value is placed, or when it is blank with the
        // solution's digit as its one candidate. For the digit 7 that mask is 1 << 6.
        const bool solved = replay.values[cell] == solution[cell] - '0' ||
                            (replay.values[cell] == 0 && replay.candidates[cell] == 1U << (solution[cell] - '1'));
        if (!solved) {
            // Cells are numbered from 0 along the rows, so cell 13 is named r2c5: 13 / 9 + 1 = 2
            // and 13 % 9 + 1 = 5.
            return testing::AssertionFailure() << "r" << cell / 9 + 1 << "c" << cell % 9 + 1 << " is not solved";
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

// Puzzles whose paths take cycles, a turbot fish, aligned triplets, nested
// chains; both paths, and the candidates explain --steps N leaves explained again.
TEST_F(ToolJsonTest, ExplainStepsReplayFromTheStartingCandidatesToTheSolution)
{
    const std::vector<std::string> puzzles = {
        ".......4...2..4..1.7..5..9...3..7....4..6....6..1..8...2....1..85.9...6.....8...3",
        "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5.....",
        "38.6.......9.......2..3.51......5....3..1..6....4......17.5..8.......9.......7.32",
        "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3",
        ".237....68...6.59.9.....7......4.97.3.7.96..2.........5..47.........2....8.......",
        "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...",
    };
    std::string lines;
    for (const std::string& puzzle : puzzles) {
        lines += puzzle + "\n";
    }
    const std::string file = directory + "/replay.txt";
    std::ofstream(file) << lines;
    // The inner path is a list of extra options, empty for the default path, and hides the
    // fixture's file path within the loop.
    for (const std::vector<std::string>& path : {std::vector<std::string>{}, std::vector<std::string>{"--se"}}) {
        std::vector<std::string> arguments = {"explain", "--format", "json", file};
        // Inserted at position 1, the option lands right after the subcommand.
        arguments.insert(arguments.begin() + 1, path.begin(), path.end());
        const std::vector<json> objects = Objects(RunTool(arguments).out);
        ASSERT_EQ(objects.size(), puzzles.size());
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            // The size in the message tells the two paths apart: 0 for the default and 1 for the
            // other.
            EXPECT_TRUE(ReplaysToTheSolution(puzzles[k], objects[k])) << puzzles[k] << " " << path.size();
        }
    }
    // The candidates left after this many steps are written as marks and read back as records, so
    // that a path can be taken up midway.
    for (const char* steps : {"3", "30"}) {
        const std::vector<std::string> marks =
            Lines(RunTool({"explain", "--steps", steps, "--format", "marks", file}).out);
        ASSERT_EQ(marks.size(), puzzles.size());
        const std::string marksFile = directory + "/marks.txt";
        std::ofstream out(marksFile);
        for (const std::string& line : marks) {
            out << line << "\n";
        }
        // The stream must be closed before the child starts; otherwise part of the text could
        // still be in its buffer.
        out.close();
        const std::vector<json> objects = Objects(RunTool({"explain", "--format", "json", marksFile}).out);
        ASSERT_EQ(objects.size(), puzzles.size());
        for (std::size_t k = 0; k < puzzles.size(); ++k) {
            // The object repeats the marks it was given, which shows that the candidates were read
            // back unchanged.
            EXPECT_EQ(objects[k]["marks"], marks[k]);
            // The replay starts from the marks and not from the puzzle, so a step that removes a
            // candidate already gone is caught.
            EXPECT_TRUE(ReplaysToTheSolution(marks[k], objects[k])) << puzzles[k] << " after " << steps;
        }
    }
}
