// The players' scale against the reference levels, scores and paths of the
// calibration list, and every applied step against the puzzle's solution.
// On a difference the test names the first step where the path departs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generator.h"
#include "players/ladder.h"
#include "solver.h"
#include "test_boards.h"

namespace {

struct Reference {
    std::string puzzle;
    std::string level;  // lower case
    int score = 0;
    std::vector<std::string> path;  // short codes, one a step
};

// "fh*3 n1" becomes fh, fh, fh, n1. A run without a star counts once, and substr with npos as its
// length then keeps the whole code.
std::vector<std::string> ExpandPath(const std::string& text)
{
    std::vector<std::string> path;
    std::istringstream in(text);
    std::string run;
    while (in >> run) {
        const std::size_t star = run.find('*');
        const int times = star == std::string::npos ? 1 : std::stoi(run.substr(star + 1));
        for (int i = 0; i < times; ++i) {
            path.push_back(run.substr(0, star));
        }
    }
    return path;
}

// The steps are read first and keyed by puzzle, so each rating line can pick up its path while the
// list keeps the order of the ratings file. A file that cannot be opened yields no lines, so
// missing ratings show as an empty list.
std::vector<Reference> Calibration()
{
    std::map<std::string, std::vector<std::string>> paths;
    std::ifstream steps(SUDOKU_TEST_DATA_DIR "/players/hodoku_calibration_steps.txt");
    std::string line;
    while (std::getline(steps, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The first 81 characters are the puzzle, and the text after the last tab is the path.
        paths[line.substr(0, 81)] = ExpandPath(line.substr(line.rfind('\t') + 1));
    }
    std::vector<Reference> list;
    std::ifstream ratings(SUDOKU_TEST_DATA_DIR "/players/hodoku_calibration.txt");
    while (std::getline(ratings, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Reference reference;
        std::istringstream fields(line);
        fields >> reference.puzzle >> reference.level >> reference.score;
        for (char& c : reference.level) {
            // tolower is undefined for most negative values, which a plain char can have, hence
            // the cast through unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // A puzzle absent from the steps gets an empty path here, which Departure reports as "the
        // end".
        reference.path = paths[reference.puzzle];
        list.push_back(reference);
    }
    return list;
}

struct Rated {
    players::Rating rating;
    std::vector<std::string> path;
    bool sound = true;
};

Rated RateAndCheck(const Sudoku::Board& board, const Sudoku::Board& solution)
{
    // The solution's rows and columns count from 1, those of rating from 0.
    const auto solved = [&solution](rating::Cell c) { return solution[rating::RowOf(c) + 1][rating::ColumnOf(c) + 1]; };
    Rated rated;
    players::Board start(board);
    rated.rating = players::Solve(
        start, solution,
        [&](const players::Board&, players::Step& step, int) {
            rated.path.push_back(players::NamesOf(step.kind).code);
            for (const players::Candidate& e : step.eliminations) {
                // An elimination is wrong only if it strikes the solution's digit, a placement if
                // it sets any other. The flag, once false, stays false through later steps.
                rated.sound = rated.sound && solved(e.cell) != e.digit;
            }
            for (const players::Candidate& p : step.placements) {
                rated.sound = rated.sound && solved(p.cell) == p.digit;
            }
            return rated.sound;
        },
        Cancellation());
    return rated;
}

Rated RateAndCheck(const std::string& puzzle)
{
    const Sudoku::Board board = test_boards::BoardFromText(puzzle);
    Sudoku::Board solution;
    // The list holds no solutions, so the grid to check against comes from the solver.
    Solver::CountSolutions(board, 2, &solution);
    return RateAndCheck(board, solution);
}

bool IsSingle(const std::string& code)
{
    return code == "fh" || code == "n1" || code == "h1";
}

// The first step that is not a single, or "".
std::string FirstBeyondSingles(const std::vector<std::string>& path)
{
    for (const std::string& code : path) {
        if (!IsSingle(code)) {
            return code;
        }
    }
    return "";
}

// "step 12: lc1 where the reference has l2".
std::string Departure(const std::vector<std::string>& ours, const std::vector<std::string>& theirs)
{
    // Paths fh n1 and fh lc1 part at i = 1, which is reported as "step 2". When one path is the
    // start of the other, the shorter shows "the end"; both do when the paths agree and only the
    // ratings differ.
    std::size_t i = 0;
    while (i < ours.size() && i < theirs.size() && ours[i] == theirs[i]) {
        ++i;
    }
    const std::string mine = i < ours.size() ? ours[i] : "the end";
    const std::string reference = i < theirs.size() ? theirs[i] : "the end";
    return "step " + std::to_string(i + 1) + ": " + mine + " where the reference has " + reference;
}

TEST(PlayersCalibrationTest, RatesAsTheReference)
{
    const std::vector<Reference> list = Calibration();
    // Also keeps the shares below from passing on an empty list, where 0 >= 0 would hold.
    ASSERT_EQ(445U, list.size());
    int levels = 0;
    int scores = 0;
    for (const Reference& reference : list) {
        const Rated rated = RateAndCheck(reference.puzzle);
        EXPECT_TRUE(rated.sound) << reference.puzzle << " takes a step the solution refutes";
        const bool levelAgrees = reference.level == players::LevelName(rated.rating.level);
        const bool scoreAgrees = reference.score == rated.rating.score;
        levels += levelAgrees ? 1 : 0;
        scores += scoreAgrees ? 1 : 0;
        if (!levelAgrees || !scoreAgrees) {
            std::cout << reference.puzzle << " " << players::LevelName(rated.rating.level) << " " << rated.rating.score
                      << " (reference " << reference.level << " " << reference.score << "), "
                      << Departure(rated.path, reference.path) << "\n";
        }
    }
    std::cout << "level " << levels << "/" << list.size() << ", score " << scores << "/" << list.size() << "\n";
    // In whole numbers, 98 * 445 = 43610 asks for 437 agreeing levels, and 90 * 445 = 40050 for
    // 401 scores. Single differences are therefore printed above and do not fail the test.
    EXPECT_GE(levels * 100, 98 * static_cast<int>(list.size()));
    EXPECT_GE(scores * 100, 90 * static_cast<int>(list.size()));
}

// The first hint a player asks for past the singles names the technique the
// reference takes there.
TEST(PlayersCalibrationTest, TheFirstStepPastTheSinglesIsTheReferences)
{
    int compared = 0;
    for (const Reference& reference : Calibration()) {
        if (reference.level != "hard" && reference.level != "unfair") {
            continue;
        }
        ++compared;
        EXPECT_EQ(FirstBeyondSingles(reference.path), FirstBeyondSingles(RateAndCheck(reference.puzzle).path))
            << reference.puzzle;
    }
    // Without this count, a change in the level names could filter out every puzzle and the test
    // would still pass.
    EXPECT_EQ(228, compared);
}

// Every step of the paths of 5,000 generated puzzles holds in the solution.
TEST(PlayersCalibrationTest, GeneratedPathsReplaySoundly)
{
    const Generator::Options options;
    for (std::uint64_t index = 0; index < 5000; ++index) {
        const Generator::Result made = Generator::Generate(7, index, options, Generator::RunUnguarded);
        ASSERT_EQ(Generator::Failure::None, made.failure) << index;
        // The generator's own grid serves as the solution, which spares a solver run for each
        // puzzle.
        const Rated rated = RateAndCheck(made.puzzle, made.grid);
        ASSERT_TRUE(rated.sound) << "puzzle " << index << " of seed 7";
    }
}

}  // namespace
