// sudoku-tool rate and explain on the community's scale (--se), and their
// time limit (--max-seconds), run as a process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "process_runner.h"
#include "scratch_directory.h"
#include "test_support.h"

namespace {

using test_process::ExitStatus;
using test_process::Finished;
using test_support::Lines;

// Every test here drives the program through this function. Standard input is /dev/null, so a
// command that names no file meets an empty input instead of waiting for someone to type. Output
// and errors come back as text in the result.
Finished RunTool(const std::vector<std::string>& arguments)
{
    return test_process::Run(SUDOKU_TOOL_PROGRAM, arguments, "/dev/null", test_process::Output::Collected);
}

// The hard example of the scale's description: a forcing chain and cell forcing chains.
const std::string HARD = "..1...3.72.3.1....7..9.5.....4..32.....2....1....674.........691..52.....57......";
// Row by row, so the digit of row r and column c stands at index (r - 1) * 9 + c - 1.
const std::string HARD_SOLUTION = "591682347283714956746935812964153278875249631312867495428371569139526784657498123";
// Among the hardest known: the reference rater did not finish it in two minutes.
const std::string HARDEST = "..8...3...7...9.4.1.......2.6...4......98.......7.6.5.2.......1.9.4...6...3...8..";

// One the reference rater could not rate in two minutes: singles and
// intersections, then chains of seconds.
const std::string SLOW_AFTER_SINGLES =
    "..1.......5...6..16.7...........1..3...4.5.8..9..2..5...5..3..7....8..4..3.5..2..";

class ToolScaleRateTest : public ScratchDirectoryTest<ToolScaleRateTest> {};

// One run rates all six puzzles and must answer in the order of the input. A second run mixes
// three unusable records with a good one.
TEST_F(ToolScaleRateTest, RateSeAnswersErEpEdAsTheReference)
{
    struct Rated {
        const char* puzzle;
        const char* rating;
    };
    // A rating reads er/ep/ed: the JSON test below takes er 8.3, ep 1.2 and ed 1.2 from the puzzle
    // whose line here says 8.3/1.2/1.2.
    const std::vector<Rated> rated = {
        {"4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", "2.6/1.2/1.2"},
        {"....3..4...3..46..4..951...6..7..48..4..6..3..52..3..9...195..6..54..3...9..8....", "4.5/1.2/1.2"},
        {"..5...987.4..5...1..7......2...48....9.1.....6..2.....3..6..2.......9.7.......5..", "6.6/2.3/2.3"},
        {".237....68...6.59.9.....7......4.97.3.7.96..2.........5..47.........2....8.......", "7.7/1.2/1.2"},
        {HARD.c_str(), "8.3/1.2/1.2"},
        {"..84...3....3.....9....157479...8........7..514.....2...9.6...2.5....4......9..56", "8.4/2.6/2.6"},
    };
    std::string input;
    std::string expected;
    for (const Rated& r : rated) {
        input += std::string(r.puzzle) + "\n";
        expected += std::string(r.rating) + "\n";
    }
    const Finished good = RunTool({"rate", "--se", FileWith("rated.txt", input)});
    EXPECT_EQ(expected, good.out);
    EXPECT_EQ("", good.err);
    EXPECT_EQ(0, ExitStatus(good));

    const std::string several(81, '.');
    // Two 1s in the first row, filled up to 81 cells so that the length is right and only the
    // digits make it unsolvable.
    const std::string broken = "11" + std::string(79, '.');
    const Finished bad =
        RunTool({"rate", "--se", FileWith("bad.txt", several + "\n" + broken + "\nxyz\n" + HARD + "\n")});
    // An unusable record gets its answer in its own place and the puzzle after it is still rated,
    // but one such record is enough to turn the exit status into 1.
    EXPECT_EQ("not unique\nno solution\ninvalid\n8.3/1.2/1.2\n", bad.out);
    EXPECT_EQ(1, ExitStatus(bad));
}

TEST_F(ToolScaleRateTest, ExplainSeWritesEachStepWithItsDifficultyThenTheSolution)
{
    const Finished finished = RunTool({"explain", "--se", FileWith("hard.txt", HARD + "\n")});
    EXPECT_EQ(0, ExitStatus(finished));
    const std::vector<std::string> lines = Lines(finished.out);
    // At least one step, the solution and the empty line that ends the explanation. This also
    // keeps the index lines.size() - 2 from wrapping below zero.
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ("", lines.back());
    EXPECT_EQ(HARD_SOLUTION, lines[lines.size() - 2]);
    // Difficulty, technique, words. "1.2 hidden single: r1c1 = 5 (box 1)" splits into "1.2",
    // "hidden single" and "r1c1 = 5 (box 1)"; the technique's character set has no colon, so the
    // first one ends it.
    const std::regex step("([0-9]+\\.[0-9]) ([a-z][a-z0-9 ()+-]*): (.+)");
    const std::regex placement("r([1-9])c([1-9]) = ([1-9])");
    double hardest = 0.0;
    bool chain = false;
    // The last two lines are the solution and the empty line, so the loop stops before them.
    for (std::size_t k = 0; k + 2 < lines.size(); ++k) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(lines[k], parts, step)) << lines[k];
        hardest = std::max(hardest, std::atof(parts[1].str().c_str()));
        chain = chain || parts[2] == "forcing chain";
        // Every single places the solution's digit.
        std::smatch cell;
        // A named copy, because cell holds iterators into this string and is read after the
        // search.
        const std::string words = parts[3].str();
        if (parts[2].str().find("single") != std::string::npos && std::regex_search(words, cell, placement)) {
            // For example r4c8 gives (4 - 1) * 9 + 8 - 1 = 34, where the solution holds 7.
            const int index = (std::stoi(cell[1]) - 1) * 9 + std::stoi(cell[2]) - 1;
            EXPECT_EQ(HARD_SOLUTION[static_cast<std::size_t>(index)], cell[3].str()[0]) << lines[k];
        }
    }
    // The hardest step sets the rating, so the maximum must equal the er that rate gives for this
    // puzzle.
    EXPECT_EQ(8.3, hardest);
    EXPECT_TRUE(chain);
    EXPECT_EQ("1.2 hidden single: r1c1 = 5 (box 1)", lines[0]);
    // The chain assumes r4c8=5 and ends at r4c8<>5, so the assumption refutes itself and the 5 is
    // removed.
    EXPECT_EQ(
        "7.3 forcing chain: r4c8=5 -> r4c8<>7 -> r4c2=7 -> r4c2<>1 -> r6c2=1 -> r6c2<>2 -> r6c3=2 -> r6c3<>5 -> "
        "r5c3=5 -> r5c5<>5 -> r4c5=5 -> r4c8<>5 => r4c8<>5",
        lines[15]);

    // With a limit of one step the solution is left out, and only the empty line follows the step.
    const Finished hint = RunTool({"explain", "--se", "--steps", "1", FileWith("hint.txt", HARD + "\n")});
    EXPECT_EQ("1.2 hidden single: r1c1 = 5 (box 1)\n\n", hint.out);
    EXPECT_EQ(0, ExitStatus(hint));
}

TEST_F(ToolScaleRateTest, JsonGivesErEpEdAndEachStepAsNumbersAndWords)
{
    const std::string several(81, '.');
    // One JSON object per line and per puzzle, with no empty line at the end as the text form of
    // explain has.
    const Finished rated =
        RunTool({"rate", "--se", "--format", "json", FileWith("json.txt", HARD + "\n" + several + "\n")});
    const std::vector<std::string> lines = Lines(rated.out);
    ASSERT_EQ(2U, lines.size());
    const nlohmann::json first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(8.3, first.at("er").get<double>());
    EXPECT_EQ(1.2, first.at("ep").get<double>());
    EXPECT_EQ(1.2, first.at("ed").get<double>());
    EXPECT_EQ("not unique", nlohmann::json::parse(lines[1]).at("status"));

    const Finished explained =
        RunTool({"explain", "--se", "--format", "json", FileWith("json-explain.txt", HARD + "\n")});
    const nlohmann::json explanation = nlohmann::json::parse(Lines(explained.out).at(0));
    EXPECT_EQ(HARD_SOLUTION, explanation.at("solution"));
    const nlohmann::json& steps = explanation.at("steps");
    // Makes sure that steps[16], read below, exists.
    ASSERT_GT(steps.size(), 16U);
    EXPECT_EQ(1.2, steps[0].at("difficulty").get<double>());
    // JSON joins the words of a technique with hyphens, while "text" keeps the line that the text
    // form prints.
    EXPECT_EQ("hidden-single", steps[0].at("technique"));
    EXPECT_EQ("1.2 hidden single: r1c1 = 5 (box 1)", steps[0].at("text"));
    EXPECT_EQ("r1c1", steps[0].at("cell"));
    EXPECT_EQ(5, steps[0].at("digit"));
    EXPECT_EQ("box 1", steps[0].at("house"));
    EXPECT_EQ(8.3, steps[16].at("difficulty").get<double>());
    EXPECT_EQ("multiple-forcing-chains", steps[16].at("technique"));
}

TEST_F(ToolScaleRateTest, MaxSecondsAnswersTimeoutAndGoesOn)
{
    // The limit must stop the first puzzle without using up the time of the second, which still
    // gets its full rating.
    const Finished finished =
        RunTool({"rate", "--se", "--max-seconds", "1", "-j", "1", FileWith("slow.txt", HARDEST + "\n" + HARD + "\n")});
    EXPECT_EQ("timeout\n8.3/1.2/1.2\n", finished.out);
    EXPECT_EQ(1, ExitStatus(finished));

    const Finished explained =
        RunTool({"explain", "--se", "--max-seconds", "1", FileWith("slow-explain.txt", SLOW_AFTER_SINGLES + "\n")});
    // The steps found stand before the timeout.
    const std::vector<std::string> lines = Lines(explained.out);
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ("timeout", lines[lines.size() - 2]);
    EXPECT_EQ("", lines.back());
    EXPECT_EQ(1, ExitStatus(explained));
    const Finished json = RunTool({"explain", "--se", "--format", "json", "--max-seconds", "1",
                                   FileWith("slow-json.txt", SLOW_AFTER_SINGLES + "\n")});
    const nlohmann::json partial = nlohmann::json::parse(Lines(json.out).at(0));
    EXPECT_EQ("timeout", partial.at("status"));
    // A timed-out explanation keeps the steps found so far but has no "solution" key, so a
    // consumer has to look at "status" first.
    EXPECT_FALSE(partial.at("steps").empty());
    EXPECT_FALSE(partial.contains("solution"));
}

TEST_F(ToolScaleRateTest, GenerateErKeepsPuzzlesInTheBand)
{
    const Finished generated = RunTool({"generate", "--seed", "5", "--count", "4", "--er", "7-8"});
    EXPECT_EQ(0, ExitStatus(generated));
    // The band is checked by rating the generated puzzles in a separate run, not by anything
    // generate says about them.
    const Finished rated = RunTool({"rate", "--se", FileWith("generated.txt", generated.out)});
    const std::vector<std::string> ratings = Lines(rated.out);
    ASSERT_EQ(4U, ratings.size());
    for (const std::string& rating : ratings) {
        // atof stops at the first slash, so "7.2/1.2/1.2" gives 7.2, the er. Both ends of the band
        // count as inside.
        const double er = std::atof(rating.c_str());
        EXPECT_TRUE(er >= 7.0 && er <= 8.0) << rating;
    }
    const Finished same =
        RunTool({"generate", "--seed", "5", "--count", "3", "--start", "1", "--er", "7-8", "-j", "1"});
    // A puzzle line is 81 cells and a newline, 82 bytes, so this drops puzzle 0 and leaves puzzles
    // 1 to 3, the ones that --start 1 --count 3 asks for.
    EXPECT_EQ(generated.out.substr(82), same.out) << "puzzle i depends on the seed and i only";

    // With all 81 cells given nothing is left to solve, so the search has to give up with an
    // error. A single number after --er is a lower bound, as the message's "5.0 or more" shows.
    const Finished unreachable = RunTool({"generate", "--seed", "5", "--clues", "81", "--er", "5"});
    EXPECT_EQ("", unreachable.out);
    EXPECT_EQ("sudoku-tool: puzzle 0: no puzzle in 1000 attempts had an ER of 5.0 or more\n", unreachable.err);
    EXPECT_EQ(1, ExitStatus(unreachable));
}

TEST_F(ToolScaleRateTest, GenerateErTakesOneBand)
{
    // The first element spells out its type because the type of the whole list is deduced from it;
    // bare inner braces have none. The cases are a word, a band upside down, two decimals, a
    // negative number, and --er together with --difficulty.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--er", "x"},
                                                      {"--er", "8-7"},
                                                      {"--er", "7.55"},
                                                      {"--er", "-7"},
                                                      {"--er", "7", "--difficulty", "hard"}}) {
        std::vector<std::string> command = {"generate"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const Finished finished = RunTool(command);
        // A wrong command line exits with 2, apart from the 1 that a failed puzzle gives.
        EXPECT_EQ(2, ExitStatus(finished)) << arguments[1];
        EXPECT_NE(std::string::npos, finished.err.find("--er")) << finished.err;
    }
}

TEST_F(ToolScaleRateTest, MaxSecondsIsAWholeNumberOfSeconds)
{
    // Zero, a negative number, a fraction and a word are all refused. No file is named, as the
    // arguments alone must decide.
    for (const char* seconds : {"0", "-1", "1.5", "x"}) {
        const Finished finished = RunTool({"rate", "--se", "--max-seconds", seconds});
        EXPECT_EQ(2, ExitStatus(finished)) << seconds;
        EXPECT_NE(std::string::npos, finished.err.find("--max-seconds")) << finished.err;
    }
}

}  // namespace
