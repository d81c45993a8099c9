// Candidate draws, board completion and board generation, with the random
// sequence scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../test_boards.h"
#include "../test_support.h"
#include "scripted_libc.h"
#include "sudoku.h"

namespace {

using test_boards::BoardFromText;
using test_boards::BoardText;
using test_boards::CoutCapture;
using test_boards::IsCompleteGrid;
using test_boards::KeepsGivens;
using test_boards::SAMPLE;
using test_boards::SAMPLE_SOLUTION;
using test_support::ConstraintMessage;
using test_support::INDEX_OUT_OF_RANGE;
using test_support::SameBoard;

// Runs the Sudoku engine on boards written as 81 characters, row by row, with '0' for a blank, and
// compares the board, the flag, the output and the number of random draws. Finish wraps one
// FinishBoard call and returns these as an Outcome. Since rand is scripted or seeded, results can
// be predicted, either from fixed grids and the puzzle file or from ModelSearch, a second search
// that reads the same sequence. The scripted state is shared between tests, so the fixture resets
// it before and after each one, and draws are counted as differences.
const std::string BLANK(81, '0');

// The grids that always taking the smallest, or the largest, candidate produces.
const std::string SMALLEST_GRID = "123456789456789123789123456214365897365897214897214365531642978642978531978531642";
// Each digit is 10 minus the one at the same place in SMALLEST_GRID: the first rows are 987654321
// and 123456789.
const std::string LARGEST_GRID = "987654321654321987321987654896745213745213896213896745579468132468132579132579468";

// '.' blanks become '0', as BoardText writes them.
std::string Cells(std::string text)
{
    std::replace(text.begin(), text.end(), '.', '0');
    return text;
}

// text with every given from cell index `from` on (row-major, 0-based) blanked.
std::string GivensBefore(const std::string& text, std::size_t from)
{
    std::string cells = Cells(text);
    std::fill(cells.begin() + static_cast<std::ptrdiff_t>(from), cells.end(), '0');
    return cells;
}

struct Puzzle {
    std::string cells;
    int completions = 0;
    std::string solution;
};

std::vector<Puzzle> LoadPuzzles()
{
    std::ifstream in(SUDOKU_TEST_DATA_DIR "/completion_puzzles.txt");
    // The failure is not fatal and the list comes back empty, so the loops over it would run zero
    // times; this is what keeps such a test from passing.
    if (!in) {
        ADD_FAILURE() << "cannot read " SUDOKU_TEST_DATA_DIR "/completion_puzzles.txt";
    }
    std::vector<Puzzle> puzzles;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A line holds the cells at 0 to 80, one separator at 81 and the count from 82, then
        // optionally a colon and the solution. Searching from 82 passes over the separator.
        const std::size_t countEnd = line.find(':', 82);
        Puzzle puzzle;
        puzzle.cells = Cells(line.substr(0, 81));
        // Without that colon countEnd is npos; the length is then huge and substr stops at the end
        // of the line. stoi throws if no number stands there.
        puzzle.completions = std::stoi(line.substr(82, countEnd - 82));
        puzzle.solution = countEnd == std::string::npos ? "" : line.substr(countEnd + 1, 81);
        puzzles.push_back(puzzle);
    }
    return puzzles;
}

// What one FinishBoard call did.
struct Outcome {
    std::string board;
    bool unableToFinish;
    std::string output;
    long draws;
};

// The callers pass the opposite of the flag they expect, so a FinishBoard that never wrote it
// would be noticed.
Outcome Finish(const std::string& cells, bool flagBefore)
{
    Sudoku::Board b = BoardFromText(cells);
    bool unableToFinish = flagBefore;
    const long drawsBefore = scripted::RandCalls();
    const CoutCapture capture;
    Sudoku::FinishBoard(b, unableToFinish);
    return {BoardText(b), unableToFinish, capture.Text(), scripted::RandCalls() - drawsBefore};
}

// A random sequence: a cycle of scripted values, or the fallback generator from a seed.
struct DrawScript {
    const char* name;
    std::vector<int> cycle;
    unsigned int seed;

    void Start() const
    {
        // The reset comes first so that a seeded row does not go on reading the cycle of the row
        // before it.
        scripted::ResetLibc();
        if (cycle.empty()) {
            std::srand(seed);
        } else {
            scripted::ScriptRandCycle(cycle);
        }
    }
};

// The mixed cycle has both ends of the range and values close to 1/2 and 1/3 of it, where the
// choice between candidates tips over.
const DrawScript DRAW_SCRIPTS[] = {
    {"always 0", {0}, 0},
    {"always 2147483647", {scripted::RAND_LIMIT}, 0},
    {"mixed", {0, scripted::RAND_LIMIT, 1073741823, 715827883, 2147483646, 1}, 0},
    {"seed 1", {}, 1},
    {"seed 20240501", {}, 20240501},
};

class CompletionTest : public ::testing::Test {
protected:
    void SetUp() override { scripted::ResetLibc(); }
    void TearDown() override { scripted::ResetLibc(); }
};

// Counters for a cell whose candidates are exactly the given digits; the other
// digits get assorted non-zero counts.
Sudoku::ConflictCounts CountsWithCandidates(const std::string& candidates)
{
    Sudoku::ConflictCounts counts;
    for (int digit = 1; digit <= 9; ++digit) {
        const bool isCandidate = candidates.find(static_cast<char>('0' + digit)) != std::string::npos;
        // A count of 0 marks a candidate. The others get 1 to 3, for example 2 for digit 1 and 1
        // for digit 3, so that different non-zero counts must all rule a digit out.
        counts[digit] = static_cast<unsigned char>(isCandidate ? 0 : 1 + digit % 3);
    }
    return counts;
}

struct ElementCase {
    const char* candidates;
    int randValue;
    int expected;
};

TEST_F(CompletionTest, RandomElementPicksThePositionOfOneDraw)
{
    // The expected digits follow from r = draw / 2147483647, scaled by the number of candidates.
    // For 258, 715827882 * 3 is 2147483646, just under one whole, which gives the first; 715827883
    // * 3 is 2147483649, just over, which gives the second.
    const ElementCase CASES[] = {
        {"258", 0, 2},
        {"258", 715827882, 2},   // r just below 1/3
        {"258", 715827883, 5},   // r just above 1/3
        {"258", 1431655764, 5},  // r just below 2/3
        {"258", 1431655765, 8},  // r just above 2/3
        {"258", 2147483646, 8},
        {"258", scripted::RAND_LIMIT, 8},  // r = 1.0 takes the last candidate
        {"46", 1073741823, 4},
        {"46", 1073741824, 6},
        {"123456789", 0, 1},
        {"123456789", 238609294, 1},
        {"123456789", 238609295, 2},
        {"123456789", 1073741823, 5},
        {"123456789", scripted::RAND_LIMIT, 9},
    };
    for (const ElementCase& c : CASES) {
        SCOPED_TRACE(std::string(c.candidates) + " with rand " + std::to_string(c.randValue));
        scripted::ResetLibc();
        scripted::ScriptRand({c.randValue});
        EXPECT_EQ(c.expected, Sudoku::RandomElement(CountsWithCandidates(c.candidates)));
        EXPECT_EQ(1, scripted::RandCalls());
    }
}

TEST_F(CompletionTest, RandomElementTakesASingleCandidateWithoutADraw)
{
    for (const char* candidate : {"1", "7", "9"}) {
        SCOPED_TRACE(candidate);
        EXPECT_EQ(candidate[0] - '0', Sudoku::RandomElement(CountsWithCandidates(candidate)));
    }
    EXPECT_EQ(0, scripted::RandCalls());
}

TEST(RandomElementDeathTest, NoCandidateBreaksThePrecondition)
{
    // EXPECT_DEATH runs the call in a child process and looks for the text in its error output, so
    // the check must be compiled in.
    EXPECT_DEATH(Sudoku::RandomElement(CountsWithCandidates("")), "count > 0");
}

TEST_F(CompletionTest, CompleteBoardIsKeptWithoutADraw)
{
    const Outcome outcome = Finish(SAMPLE_SOLUTION, true);
    EXPECT_EQ(SAMPLE_SOLUTION, outcome.board);
    EXPECT_FALSE(outcome.unableToFinish);
    EXPECT_EQ("", outcome.output);
    EXPECT_EQ(0, outcome.draws);
}

TEST_F(CompletionTest, SingleBlankCellGetsItsOnlyCandidateWithoutADraw)
{
    // The four corners and the centre; the eight other digits of the row leave just one for the
    // cell.
    for (const std::size_t blankCell : {0, 8, 40, 72, 80}) {
        SCOPED_TRACE(blankCell);
        std::string cells = SAMPLE_SOLUTION;
        cells[blankCell] = '0';
        const Outcome outcome = Finish(cells, true);
        EXPECT_EQ(SAMPLE_SOLUTION, outcome.board);
        EXPECT_FALSE(outcome.unableToFinish);
        EXPECT_EQ("", outcome.output);
        EXPECT_EQ(0, outcome.draws);
    }
}

TEST_F(CompletionTest, SampleBoardGetsItsOneCompletionWhateverTheDraws)
{
    for (const DrawScript& script : DRAW_SCRIPTS) {
        SCOPED_TRACE(script.name);
        script.Start();
        const Outcome outcome = Finish(SAMPLE, true);
        EXPECT_EQ(SAMPLE_SOLUTION, outcome.board);
        EXPECT_FALSE(outcome.unableToFinish);
        EXPECT_EQ("", outcome.output);
        // One completion does not mean one candidate per cell: the search still draws where two or
        // more look possible, and may have to undo a pick.
        EXPECT_GT(outcome.draws, 0);
    }
}

TEST_F(CompletionTest, PuzzlesWithOneCompletionGetIt)
{
    for (const Puzzle& puzzle : LoadPuzzles()) {
        if (puzzle.completions != 1) {
            continue;
        }
        for (const DrawScript& script : DRAW_SCRIPTS) {
            SCOPED_TRACE(puzzle.cells + " / " + script.name);
            script.Start();
            const Outcome outcome = Finish(puzzle.cells, true);
            EXPECT_EQ(puzzle.solution, outcome.board);
            EXPECT_FALSE(outcome.unableToFinish);
            EXPECT_EQ("", outcome.output);
        }
    }
}

TEST_F(CompletionTest, PuzzlesWithSeveralCompletionsGetAValidOneKeepingTheGivens)
{
    for (const Puzzle& puzzle : LoadPuzzles()) {
        if (puzzle.completions < 2) {
            continue;
        }
        for (const DrawScript& script : DRAW_SCRIPTS) {
            SCOPED_TRACE(puzzle.cells + " / " + script.name);
            script.Start();
            const Outcome outcome = Finish(puzzle.cells, true);
            EXPECT_TRUE(IsCompleteGrid(outcome.board)) << outcome.board;
            EXPECT_TRUE(KeepsGivens(puzzle.cells, outcome.board)) << outcome.board;
            EXPECT_FALSE(outcome.unableToFinish);
            EXPECT_EQ("", outcome.output);
        }
    }
}

TEST_F(CompletionTest, ExhaustedSearchLeavesExactlyTheGivensAndWritesNothing)
{
    // The sample board has 5 at (1,2) in its one completion; 2 is a candidate there.
    std::string sampleWithWrongGiven = SAMPLE;
    sampleWithWrongGiven[1] = '2';
    std::vector<std::string> boards = {sampleWithWrongGiven};
    for (const Puzzle& puzzle : LoadPuzzles()) {
        if (puzzle.completions == 0) {
            boards.push_back(puzzle.cells);
        }
    }
    // The altered sample plus at least two puzzles: a file without unsolvable boards cannot shrink
    // this test unnoticed.
    ASSERT_GE(boards.size(), 3u);
    for (const std::string& cells : boards) {
        SCOPED_TRACE(cells);
        // Only a board that CheckBoard accepts is a fair case here: the search itself has to find
        // out that no completion exists.
        ASSERT_TRUE(Sudoku::CheckBoard(BoardFromText(cells)));
        const Outcome outcome = Finish(cells, false);
        EXPECT_EQ(cells, outcome.board);
        EXPECT_TRUE(outcome.unableToFinish);
        EXPECT_EQ("", outcome.output);
        EXPECT_GT(outcome.draws, 0);
    }
}

TEST_F(CompletionTest, SearchFailsAtOnceWhenTwoCellsShareTheirOnlyCandidate)
{
    // Row 1 leaves 7 to (1,1) and (1,2) alone: placing it in one strands the other.
    const std::string cells =
        "001234568"
        "000000000"
        "000000000"
        "900000000"
        "000000000"
        "000000000"
        "090000000"
        "000000000"
        "000000000";
    const Outcome outcome = Finish(cells, false);
    EXPECT_EQ(cells, outcome.board);
    EXPECT_TRUE(outcome.unableToFinish);
    EXPECT_EQ("", outcome.output);
    // Cell (1,1) has one candidate, taken without a draw, and it already fails.
    EXPECT_EQ(0, outcome.draws);
}

struct RefusedReplayCase {
    const char* name;
    std::string cells;
    std::size_t refusedCell;  // row-major, 0-based
};

// A given that would strand a blank cell, or that repeats an earlier given in
// its row, column or square, is refused: the givens before it stay, the rest is blank.
TEST_F(CompletionTest, RefusedReplayWritesNoGoodAndKeepsTheGivensBeforeTheRefusedOne)
{
    std::string sampleRowRepeat = SAMPLE;
    sampleRowRepeat[80] = '7';  // 7 already at (9,2)
    std::string sampleColumnRepeat = SAMPLE;
    sampleColumnRepeat[34] = '9';  // (4,8); 9 already at (1,8)
    // In the first case (1,9) can take 9 only; the 9 at index 17, which is (2,9), would take it
    // away. Index 24 is (3,7), 70 is (8,8) and 50 is (6,6), each holding the later of two equal
    // givens. Givens after the refused one are blanked as well.
    const RefusedReplayCase CASES[] = {
        {"would strand (1,9)",
         "123456780"
         "000000009"
         "000000000"
         "000000000"
         "000000000"
         "000000000"
         "000000000"
         "000000000"
         "000000000",
         17},
        {"repeat in a row",
         "000000000"
         "040000000"
         "050000500"
         "000000030"
         "000000000"
         "100000000"
         "000000000"
         "000000000"
         "000000002",
         24},
        {"repeat in a column",
         "000000080"
         "000000090"
         "000000000"
         "000000000"
         "000001000"
         "000000000"
         "000000000"
         "000000090"
         "300000000",
         70},
        {"repeat in a square",
         "000000000"
         "000000000"
         "000000000"
         "000400000"
         "000000000"
         "002004000"
         "000000000"
         "000000000"
         "000000000",
         50},
        {"second cell", "550000000" + std::string(72, '0'), 1},
        {"last cell", std::string(72, '0') + "600000006", 80},
        {"sample board with a repeat in its last row", sampleRowRepeat, 80},
        {"sample board with a repeat in a column", sampleColumnRepeat, 34},
    };
    for (const RefusedReplayCase& c : CASES) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Finish(c.cells, false);
        EXPECT_EQ("Initial Board no good!\n", outcome.output);
        EXPECT_TRUE(outcome.unableToFinish);
        EXPECT_EQ(GivensBefore(c.cells, c.refusedCell), outcome.board);
        // Givens are replayed before the search starts, so a refused one costs no draw.
        EXPECT_EQ(0, outcome.draws);
    }
}

struct ValueAboveNineCase {
    const char* name;
    std::string cells;
    std::size_t cell;  // row-major, 0-based
    int value;
};

// The range test of a value above 9 comes before anything changes: the board
// is exactly as given, also when an earlier given would be refused.
TEST_F(CompletionTest, ValueAboveNineRaisesAndLeavesTheBoardAsGiven)
{
    const ValueAboveNineCase CASES[] = {
        {"first cell of the sample board", SAMPLE, 0, 255},
        {"last cell of the sample board", SAMPLE, 80, 10},
        {"blank board", BLANK, 40, 10},
        {"complete grid", SAMPLE_SOLUTION, 44, 200},
        {"after a repeated given", "550000000" + std::string(72, '0'), 80, 12},
        {"after a given that strands a cell", "123456780000000009" + std::string(63, '0'), 60, 10},
    };
    for (const ValueAboveNineCase& c : CASES) {
        SCOPED_TRACE(c.name);
        Sudoku::Board b = BoardFromText(c.cells);
        // Board text has one character per cell, so a value such as 255 is stored afterwards. Rows
        // and columns count from 1: index 44 becomes (5,9).
        b[static_cast<int>(c.cell / 9) + 1][static_cast<int>(c.cell % 9) + 1] = static_cast<unsigned char>(c.value);
        const Sudoku::Board given = b;
        bool unableToFinish = false;
        const long drawsBefore = scripted::RandCalls();
        const CoutCapture capture;
        EXPECT_EQ(INDEX_OUT_OF_RANGE, ConstraintMessage([&] { Sudoku::FinishBoard(b, unableToFinish); }));
        EXPECT_TRUE(SameBoard(given, b));
        EXPECT_FALSE(unableToFinish);
        EXPECT_EQ("", capture.Text());
        EXPECT_EQ(0, scripted::RandCalls() - drawsBefore);
    }
}

TEST_F(CompletionTest, InitBoardFillsAnyBoardWithACompleteGrid)
{
    // The board of 81 fives repeats a digit in every row, which shows that InitBoard does not
    // build on the old contents.
    const std::string startingBoards[] = {BLANK, SAMPLE, SAMPLE_SOLUTION, std::string(81, '5')};
    for (const std::string& start : startingBoards) {
        for (unsigned int seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(start + " / seed " + std::to_string(seed));
            std::srand(seed);
            Sudoku::Board b = BoardFromText(start);
            const CoutCapture capture;
            Sudoku::InitBoard(b);
            EXPECT_TRUE(IsCompleteGrid(BoardText(b))) << BoardText(b);
            EXPECT_TRUE(Sudoku::CheckBoard(b));
            EXPECT_EQ("", capture.Text());
        }
    }
}

std::string GenerateBoard()
{
    Sudoku::Board b;
    Sudoku::InitBoard(b);
    return BoardText(b);
}

TEST_F(CompletionTest, InitBoardDependsOnlyOnTheSeed)
{
    std::srand(99);
    const std::string first = GenerateBoard();
    // This extra board moves the sequence on, so the equality below depends on the new srand(99)
    // alone.
    GenerateBoard();
    std::srand(99);
    EXPECT_EQ(first, GenerateBoard());
    std::srand(100);
    EXPECT_NE(first, GenerateBoard());
}

TEST_F(CompletionTest, ExtremeDrawsGenerateTheSmallestAndTheLargestGrid)
{
    scripted::ScriptRandCycle({0});
    EXPECT_EQ(SMALLEST_GRID, GenerateBoard());
    scripted::ScriptRandCycle({scripted::RAND_LIMIT});
    EXPECT_EQ(LARGEST_GRID, GenerateBoard());
}

// The search restated on the board alone, without counters: cells in row-major
// order, the candidates of a cell fixed on arrival, a draw whenever two or more
// remain untried, and the forward check that no blank peer is left without a candidate.
class ModelSearch {
public:
    explicit ModelSearch(const std::string& cells) : _cells(cells) {}

    // Replays the givens one by one on a blank board, then searches. Returns false when a given is
    // refused, with the givens before it on the board, or when the search runs out, with all
    // givens there and the other cells blank.
    bool Run()
    {
        const std::string givens = _cells;
        _cells = BLANK;
        for (std::size_t cell = 0; cell < 81; ++cell) {
            if (givens[cell] == '0') {
                continue;
            }
            // The test comes before the placement, so Candidates and StrandsAPeer both look at the
            // board without this given.
            if (Candidates(cell).find(givens[cell]) == std::string::npos || StrandsAPeer(cell, givens[cell])) {
                return false;
            }
            _cells[cell] = givens[cell];
        }
        return Fill(0);
    }

    const std::string& Board() const { return _cells; }

private:
    // The 20 peers of every cell.
    static const std::vector<std::vector<std::size_t>>& Peers()
    {
        static const std::vector<std::vector<std::size_t>> PEERS = [] {
            std::vector<std::vector<std::size_t>> peers(81);
            for (std::size_t a = 0; a < 81; ++a) {
                for (std::size_t b = 0; b < 81; ++b) {
                    // a / 27 is the band of three rows and a % 9 / 3 the band of three columns:
                    // index 40 gives 1 and 1, the middle square. The peers are 8 in the row, 8 in
                    // the column and 4 more in the square.
                    const bool sameSquare = a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3;
                    if (a != b && (a / 9 == b / 9 || a % 9 == b % 9 || sameSquare)) {
                        peers[a].push_back(b);
                    }
                }
            }
            return peers;
        }();
        return PEERS;
    }

    // The digits come out in ascending order, which matters because Draw picks by position. The
    // cell's own content is not looked at, since a cell is not its own peer.
    std::string Candidates(std::size_t cell) const
    {
        std::string candidates;
        for (char digit = '1'; digit <= '9'; ++digit) {
            const std::vector<std::size_t>& peers = Peers()[cell];
            if (std::none_of(peers.begin(), peers.end(), [&](std::size_t peer) { return _cells[peer] == digit; })) {
                candidates += digit;
            }
        }
        return candidates;
    }

    // Called while the cell is still without the digit. A blank peer whose one candidate is that
    // digit would have none left after the placement.
    bool StrandsAPeer(std::size_t cell, char digit) const
    {
        for (const std::size_t peer : Peers()[cell]) {
            if (_cells[peer] == '0' && Candidates(peer) == std::string(1, digit)) {
                return true;
            }
        }
        return false;
    }

    static char Draw(const std::string& untried)
    {
        const double r = std::rand() / 2147483647.0;
        // The + 1 makes the position count from 1. With three untried and r = 1.0 the sum is 4,
        // and min brings it back to 3, the last one.
        const std::size_t position =
            std::min(untried.size(), static_cast<std::size_t>(r * static_cast<double>(untried.size())) + 1);
        return untried[position - 1];
    }

    // Fills the blanks from cell on and returns whether that worked. On false each cell it filled
    // is '0' again, so the caller can go on with its next digit as if nothing had been tried.
    bool Fill(std::size_t cell)
    {
        if (cell == 81) {
            return true;
        }
        if (_cells[cell] != '0') {
            return Fill(cell + 1);
        }
        // Never empty here: the blank board gives each cell nine candidates, and StrandsAPeer
        // rejects a placement that would take a peer's last one. The list is fixed before anything
        // is placed, and tried digits are erased from it.
        std::string untried = Candidates(cell);
        for (;;) {
            // A single remaining digit is taken without calling rand; a draw here would shift the
            // sequence for all later cells.
            const char digit = untried.size() == 1 ? untried[0] : Draw(untried);
            if (!StrandsAPeer(cell, digit)) {
                _cells[cell] = digit;
                if (Fill(cell + 1)) {
                    return true;
                }
                // The cell must be blank before the next digit is checked, because its peers'
                // candidates would otherwise still lack the old one.
                _cells[cell] = '0';
            }
            untried.erase(untried.find(digit), 1);
            if (untried.empty()) {
                return false;
            }
        }
    }

    std::string _cells;
};

// Same sequence, same draws, same board: another cell order, candidate order,
// forward check or draw rule would change the board or the number of draws.
TEST_F(CompletionTest, SearchDrawsAndPlacesInTheDefinedOrder)
{
    // BLANK appears four times because each entry gets its own seed, 1 to 4, and so its own
    // sequence.
    std::vector<std::string> boards = {BLANK, BLANK, BLANK, BLANK, SAMPLE};
    for (const Puzzle& puzzle : LoadPuzzles()) {
        if (puzzle.completions > 1) {
            boards.push_back(puzzle.cells);
        }
    }
    unsigned int seed = 0;
    for (const std::string& cells : boards) {
        ++seed;
        SCOPED_TRACE(cells + " / seed " + std::to_string(seed));
        std::srand(seed);
        const Outcome outcome = Finish(cells, true);

        // The same seed starts the same sequence again, so the model meets the draws that
        // FinishBoard met.
        std::srand(seed);
        const long drawsBefore = scripted::RandCalls();
        ModelSearch model(cells);
        const bool modelCompleted = model.Run();
        const long modelDraws = scripted::RandCalls() - drawsBefore;

        EXPECT_EQ(model.Board(), outcome.board);
        EXPECT_EQ(!modelCompleted, outcome.unableToFinish);
        EXPECT_EQ(modelDraws, outcome.draws);
    }
}

struct NextCellCase {
    int row;
    int column;
    int nextRow;
    int nextColumn;
};

TEST_F(CompletionTest, NextCellFollowsRowMajorOrder)
{
    // Column 9 wraps to column 1 of the next row. (9,9) is not listed, as no cell follows it.
    const NextCellCase CASES[] = {{1, 1, 1, 2}, {1, 8, 1, 9}, {1, 9, 2, 1}, {5, 9, 6, 1}, {8, 9, 9, 1}, {9, 8, 9, 9}};
    Sudoku::Board b;
    bool unableToFinish = false;
    Sudoku::FinishBoardClass search(b, unableToFinish);
    EXPECT_EQ(0, search.row);
    EXPECT_EQ(0, search.column);
    for (const NextCellCase& c : CASES) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        search.row = static_cast<Sudoku::Digit>(c.row);
        search.column = static_cast<Sudoku::Digit>(c.column);
        EXPECT_EQ(c.nextRow, search.NextRow());
        EXPECT_EQ(c.nextColumn, search.NextColumn());
    }
}

}  // namespace
