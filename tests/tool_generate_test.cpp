// generate in-process: puzzles of a seed's sequence, their uniqueness,
// minimality, clue count, symmetry and level, and the run over indices.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "commands.h"
#include "generator.h"
#include "pipeline.h"
#include "records.h"
#include "solver.h"
#include "test_boards.h"
#include "text_forms.h"

namespace {

using sudoku_tool::Answer;
using test_boards::BoardText;

// Most cases draw from this one seed, so a failure can be had again from the seed and index alone.
const std::uint64_t SEED = 20240611;
// A puzzle as a line: 81 cells and "\n".
const std::size_t LINE_BYTES = 82;

// The clue count may be the marker Generator::MINIMAL instead of a number. No level is asked for,
// so levelRequired keeps its default.
Generator::Options Options(int clues, bool symmetric)
{
    Generator::Options options;
    options.clues = clues;
    options.symmetry = symmetric ? Generator::Symmetry::Rotate180 : Generator::Symmetry::None;
    return options;
}

// The level sought and the highest level allowed are set to the same value, which leaves one level
// to match. The clue count keeps its default, and GivingUpNamesThePuzzle overrides it afterwards.
Generator::Options Level(LogicSolver::Level level)
{
    Generator::Options options;
    options.levelRequired = true;
    options.level = level;
    options.highestLevel = level;
    return options;
}

// Boards are indexed from 1 to 9 both ways, and 0 stands for a blank cell.
int Givens(const Sudoku::Board& board)
{
    int givens = 0;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            givens += board[row][column] != 0 ? 1 : 0;
        }
    }
    return givens;
}

// True when taking any one given away (with its image under a half turn, when
// symmetric) leaves more than one solution.
bool IsMinimal(const Sudoku::Board& puzzle, bool symmetric)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            if (puzzle[row][column] == 0) {
                continue;
            }
            // A fresh copy for each given keeps removals from adding up: what is tested is the
            // puzzle less one given or one pair.
            Sudoku::Board fewer = puzzle;
            fewer[row][column] = 0;
            if (symmetric) {
                // The image of r1c3 is r9c7, as 10 - 1 = 9 and 10 - 3 = 7. The centre r5c5 is its
                // own image, so there a single given goes.
                fewer[10 - row][10 - column] = 0;
            }
            // Counting stops at 2, which is enough to show that the solution is no longer unique.
            // A count of 1 means that the given was not needed.
            if (Solver::CountSolutions(fewer, 2) != 2) {
                return false;
            }
        }
    }
    return true;
}

// True when a cell is blank exactly when its image under a half turn is.
bool IsSymmetric(const Sudoku::Board& puzzle)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            // Only blankness is compared, since the digits of a cell and its image may differ.
            // Each pair is met twice, once from either end.
            if ((puzzle[row][column] == 0) != (puzzle[10 - row][10 - column] == 0)) {
                return false;
            }
        }
    }
    return true;
}

// The name also becomes part of the test's name, so it must be unique among the cases and hold
// only characters GoogleTest accepts there.
struct GenerateCase {
    const char* name;
    Generator::Options options;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GenerateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GenerateCase& generateCase, std::ostream* out)
{
    *out << generateCase.name;
}

class GenerateAnswerTest : public ::testing::TestWithParam<GenerateCase> {};

// Every puzzle has exactly one solution and the form its options ask for.
TEST_P(GenerateAnswerTest, PuzzlesHaveOneSolutionAndTheFormAskedFor)
{
    const Generator::Options& options = GetParam().options;
    for (std::uint64_t index = 0; index < 3; ++index) {
        const Answer answer = sudoku_tool::GenerateAnswer(SEED, index, options, Cancellation());
        // An answer without a board gives a null pointer, so this must end the test before the
        // dereference below.
        ASSERT_TRUE((sudoku_tool::BoardOf(answer) != nullptr)) << answer.problem;
        EXPECT_FALSE(answer.failed);
        const Sudoku::Board& puzzle = (*sudoku_tool::BoardOf(answer));
        const std::string cells = BoardText(puzzle);
        // With the limit at 2, a result of 1 means exactly one solution, and 2 means two or more.
        EXPECT_EQ(1u, Solver::CountSolutions(puzzle, 2)) << cells;
        // MINIMAL is a marker and no count to compare with, so minimality is tested given by
        // given. Any other value must be met exactly.
        if (options.clues == Generator::MINIMAL) {
            EXPECT_TRUE(IsMinimal(puzzle, (options.symmetry != Generator::Symmetry::None))) << cells;
        } else {
            EXPECT_EQ(options.clues, Givens(puzzle)) << cells;
        }
        // An implication: with no symmetry asked for, the check passes whatever the pattern of the
        // puzzle.
        EXPECT_TRUE(!(options.symmetry != Generator::Symmetry::None) || IsSymmetric(puzzle)) << cells;
        if (options.levelRequired) {
            // The level is checked by rating the finished puzzle anew. The rating line starts with
            // the level's name, so the text before the first space is compared; with no space, the
            // whole line is.
            const std::string rating =
                sudoku_tool::AnswerLine(sudoku_tool::RateAnswer(rating::CandidateGrid(puzzle), Cancellation()));
            EXPECT_EQ(LogicSolver::LevelName(options.level), rating.substr(0, rating.find(' '))) << cells;
        }
    }
}

// Under a half turn the cells form 40 pairs and the centre. 40 clues can be 20 whole pairs, while
// 41 needs the centre as well, so the odd and even cases differ. 81 leaves no cell blank.
INSTANTIATE_TEST_SUITE_P(Options, GenerateAnswerTest,
                         ::testing::Values(GenerateCase{"Minimal", Options(Generator::MINIMAL, false)},
                                           GenerateCase{"MinimalSymmetric", Options(Generator::MINIMAL, true)},
                                           GenerateCase{"FewestClues", Options(Generator::MIN_CLUES, false)},
                                           GenerateCase{"EvenCluesSymmetric", Options(40, true)},
                                           GenerateCase{"OddCluesSymmetric", Options(41, true)},
                                           GenerateCase{"CompleteGrid", Options(81, false)},
                                           GenerateCase{"Easy", Level(LogicSolver::Level::Easy)},
                                           GenerateCase{"Medium", Level(LogicSolver::Level::Medium)},
                                           GenerateCase{"Hard", Level(LogicSolver::Level::Hard)},
                                           GenerateCase{"Unfair", Level(LogicSolver::Level::Unfair)},
                                           GenerateCase{"Extreme", Level(LogicSolver::Level::Extreme)}),
                         [](const ::testing::TestParamInfo<GenerateCase>& info) {
                             return std::string(info.param.name);
                         });

// This shares the name of the parameterized fixture without clashing, because the instantiated
// suite is registered as Options/GenerateAnswerTest.
TEST(GenerateAnswerTest, PuzzleDependsOnSeedAndIndexOnly)
{
    const Generator::Options options;
    // The temporary answer lives until the end of the full expression, so the board is still there
    // while BoardText copies it into a string.
    const std::string first =
        BoardText((*sudoku_tool::BoardOf(sudoku_tool::GenerateAnswer(SEED, 0, options, Cancellation()))));
    EXPECT_EQ(first, BoardText((*sudoku_tool::BoardOf(sudoku_tool::GenerateAnswer(SEED, 0, options, Cancellation())))));
    EXPECT_NE(first, BoardText((*sudoku_tool::BoardOf(sudoku_tool::GenerateAnswer(SEED, 1, options, Cancellation())))));
    EXPECT_NE(first,
              BoardText((*sudoku_tool::BoardOf(sudoku_tool::GenerateAnswer(SEED + 1, 0, options, Cancellation())))));
}

// A level that cannot be had with so many clues: each index given up on is named.
TEST(GenerateAnswerTest, GivingUpNamesThePuzzle)
{
    Generator::Options options = Level(LogicSolver::Level::Medium);
    options.clues = 77;
    const Answer answer = sudoku_tool::GenerateAnswer(SEED, 12, options, Cancellation());
    EXPECT_TRUE(answer.failed);
    EXPECT_FALSE((sudoku_tool::BoardOf(answer) != nullptr));
    // The text is compared whole: it carries the index asked for, 12, and the level's name in
    // lower case.
    EXPECT_EQ("puzzle 12: no puzzle in 1000 attempts was rated medium", answer.problem);
}

// --technique keeps puzzles whose players' path uses every technique named;
// a name rate does not write is refused.
TEST(GenerateAnswerTest, TechniquesAskedAreOnThePath)
{
    for (const std::string names : {"skyscraper", "x-wing,w-wing", "xy-chain"}) {
        Generator::Options options;
        // An empty result means that the names were accepted and the options now hold them.
        ASSERT_EQ("", sudoku_tool::SettleTechniqueNames(names, options)) << names;
        for (std::uint64_t index = 0; index < 3; ++index) {
            const Answer answer = sudoku_tool::GenerateAnswer(SEED, index, options, Cancellation());
            ASSERT_FALSE(answer.failed) << names << " " << answer.problem;
            // The path is worked out again from the puzzle alone, so the check does not rest on
            // what the generator found.
            const Answer explained = sudoku_tool::ExplainAnswer(rating::CandidateGrid(*sudoku_tool::BoardOf(answer)),
                                                                sudoku_tool::ALL_STEPS, false, Cancellation());
            std::string used;
            for (const LogicSolver::Step& step : std::get<sudoku_tool::Explained>(explained.value).steps) {
                // Commas on both sides make the search below match whole names only, not a part of
                // a longer one.
                used += std::string(",") + LogicSolver::TechniqueName(step.technique) + ",";
            }
            std::size_t start = 0;
            while (start <= names.size()) {
                // After the last comma find returns npos, which min turns into the length. For
                // "x-wing,w-wing" the ends are 6 and 13, and the start then becomes 14, past the
                // length of 13, which ends the loop.
                const std::size_t end = std::min(names.find(',', start), names.size());
                EXPECT_NE(std::string::npos, used.find("," + names.substr(start, end - start) + ","))
                    << names << " " << index;
                start = end + 1;
            }
        }
    }
    Generator::Options options;
    EXPECT_EQ("swordfishes", sudoku_tool::SettleTechniqueNames("x-wing,swordfishes", options));
    // The trailing comma leaves an empty name. It comes back as a pair of quotes, which keeps it
    // apart from the empty string that means success.
    EXPECT_EQ("\"\"", sudoku_tool::SettleTechniqueNames("x-wing,", options));
}

// The text of a run of generate over the indices first .. first + count - 1.
std::string Generated(std::uint64_t first, std::uint64_t count, unsigned jobs, const char* format = "line")
{
    // The work builds its options anew on each call and captures nothing, so calls on several
    // threads share no state through it.
    const sudoku_tool::IndexWork work = [](std::uint64_t index, const Cancellation&) {
        return sudoku_tool::GenerateAnswer(SEED, index, Generator::Options(), Cancellation());
    };
    sudoku_tool::RunSettings settings;
    settings.jobs = jobs;
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    // EXPECT is used because ASSERT returns without a value, which a function returning a string
    // does not allow.
    EXPECT_EQ(sudoku_tool::ExitStatus::Success,
              sudoku_tool::RunIndices(first, count, work, sudoku_tool::OutputSettings{format},
                                      sudoku_tool::Streams{in, out, err}, settings));
    EXPECT_EQ("", err.str());
    return out.str();
}

// The same puzzles, line for line, on any number of threads, for any split of
// the indices; the grid form reads back as the same puzzles.
TEST(GenerateRunTest, SequenceIsTheSameForAnyThreadsAndSplit)
{
    const std::string whole = Generated(0, 24, 1);
    // The comparisons below cut at fixed offsets, so the size must be right first: 24 lines of 82
    // bytes are 1968.
    ASSERT_EQ(24 * LINE_BYTES, whole.size());
    EXPECT_EQ(whole, Generated(0, 24, 2));
    EXPECT_EQ(whole, Generated(0, 24, 4));
    // The three runs cover indices 0 to 9, 10 to 14 and 15 to 23, each with its own number of
    // threads.
    EXPECT_EQ(whole, Generated(0, 10, 2) + Generated(10, 5, 1) + Generated(15, 9, 4));
    EXPECT_EQ(whole.substr(0, 5 * LINE_BYTES), Generated(0, 5, 2));

    std::istringstream grids(Generated(3, 2, 2, "grid"));
    sudoku_tool::RecordReader reader(grids);
    sudoku_tool::Record record;
    // k is the index in the whole sequence, so the line for index 3 starts at byte 3 * 82 = 246.
    for (std::size_t k = 3; k < 5; ++k) {
        ASSERT_TRUE(reader.Next(record));
        EXPECT_EQ(whole.substr(k * LINE_BYTES, LINE_BYTES), sudoku_tool::BoardLine(record.board));
    }
    EXPECT_FALSE(reader.Next(record));
}

}  // namespace
