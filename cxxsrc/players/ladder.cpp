/*
 * Solves a sudoku the way a person would and rates its difficulty from the techniques used. Solve
 * scans the table returned by Ladder from the top, takes the first rung that yields a Step, adds
 * that rung's score, shows the step to the visitor, applies it to the board and starts again from
 * the top. When no technique succeeds, a digit is copied from the known solution instead. One Step
 * object is reused for the whole run, so code that fills it in here resets it first.
 */
#include "players/ladder.h"

#include "players/als.h"
#include "players/chains.h"
#include "players/colouring.h"
#include "players/fish.h"
#include "players/single_digit.h"
#include "players/subsets.h"
#include "players/sue_de_coq.h"
#include "players/tabling.h"
#include "players/uniqueness.h"
#include "players/wings.h"

namespace players {

namespace {

// Resets the step before filling it, because the caller passes the same object on each round and
// Apply would otherwise replay old eliminations or placements.
void FillSingle(Kind kind, const Candidate& single, Unit unit, Step& step)
{
    step = Step();
    step.kind = kind;
    step.placements.push_back(single);
    step.text = rating::CellName(single.cell) + "=" + std::to_string(single.digit);
    step.pattern.Add(single.cell, single.digit);
    step.house = UnitHouse(unit);
}

bool TakeFullHouse(Board& board, Step& step)
{
    Candidate single;
    Unit unit = 0;
    if (!board.FindFullHouse(single, unit)) {
        return false;
    }
    FillSingle(Kind::FullHouse, single, unit, step);
    return true;
}

// A naked single follows from the cell alone, so no house belongs to it. RowUnit only satisfies
// FillSingle's parameter, and the resulting house is overwritten with NO_HOUSE afterwards. On
// failure the step is left untouched.
bool TakeNakedSingle(Board& board, Step& step)
{
    Candidate single;
    if (!board.TakeNakedSingle(single)) {
        return false;
    }
    FillSingle(Kind::NakedSingle, single, RowUnit(single.cell), step);
    step.house = rating::NO_HOUSE;
    return true;
}

bool TakeHiddenSingle(Board& board, Step& step)
{
    Candidate single;
    Unit unit = 0;
    if (!board.TakeHiddenSingle(single, unit)) {
        return false;
    }
    FillSingle(Kind::HiddenSingle, single, unit, step);
    return true;
}

// Highest total score each level may hold, indexed by the level's integer value. The last level,
// Extreme, has no entry, so it must never be used as an index here.
constexpr int LEVEL_CAPS[LEVEL_COUNT - 1] = {800, 1000, 1600, 1800};

}  // namespace

// The names must stay in the order of the Level enumerators, since the value is used directly as
// the index. The returned pointer refers to a string literal and stays valid.
const char* LevelName(Level level)
{
    static const char* const names[LEVEL_COUNT] = {"easy", "medium", "hard", "unfair", "extreme"};
    return names[static_cast<int>(level)];
}

// Row order is the search priority: neither scores nor levels are sorted, so moving a row changes
// which step is found and therefore the rating. Each row sets either the find or the take
// function, except brute-force, which sets neither and must stay last because Solve treats the
// final index as the fallback. The table is built once, on the first call, and the returned
// reference stays valid.
const std::vector<Rung>& Ladder()
{
    static const std::vector<Rung> ladder = {
        {"full-house", Level::Easy, 4, nullptr, TakeFullHouse},
        {"naked-single", Level::Easy, 4, nullptr, TakeNakedSingle},
        {"hidden-single", Level::Easy, 14, nullptr, TakeHiddenSingle},
        {"locked-pair", Level::Medium, 40, FindLockedPair, nullptr},
        {"locked-triple", Level::Medium, 60, FindLockedTriple, nullptr},
        {"pointing", Level::Medium, 50, FindPointing, nullptr},
        {"claiming", Level::Medium, 50, FindClaiming, nullptr},
        {"naked-pair", Level::Medium, 60, FindNakedPair, nullptr},
        {"naked-triple", Level::Medium, 80, FindNakedTriple, nullptr},
        {"hidden-pair", Level::Medium, 70, FindHiddenPair, nullptr},
        {"hidden-triple", Level::Medium, 100, FindHiddenTriple, nullptr},
        {"naked-quad", Level::Hard, 120, FindNakedQuadruple, nullptr},
        {"hidden-quad", Level::Hard, 150, FindHiddenQuadruple, nullptr},
        {"x-wing", Level::Hard, 140, FindXWing, nullptr},
        {"swordfish", Level::Hard, 150, FindSwordfish, nullptr},
        {"jellyfish", Level::Hard, 160, FindJellyfish, nullptr},
        {"remote-pair", Level::Hard, 110, FindRemotePair, nullptr},
        {"bug", Level::Hard, 100, FindBugPlusOne, nullptr},
        {"skyscraper", Level::Hard, 130, FindSkyscraper, nullptr},
        {"two-string-kite", Level::Hard, 150, FindTwoStringKite, nullptr},
        {"turbot-fish", Level::Hard, 120, FindTurbotFish, nullptr},
        {"empty-rectangle", Level::Hard, 120, FindEmptyRectangle, nullptr},
        {"w-wing", Level::Hard, 150, FindWWing, nullptr},
        {"xy-wing", Level::Hard, 160, FindXYWing, nullptr},
        {"xyz-wing", Level::Hard, 180, FindXYZWing, nullptr},
        {"uniqueness-test-1", Level::Hard, 100, FindUniquenessTest1, nullptr},
        {"uniqueness-test-2", Level::Hard, 100, FindUniquenessTest2, nullptr},
        {"uniqueness-test-3", Level::Hard, 100, FindUniquenessTest3, nullptr},
        {"uniqueness-test-4", Level::Hard, 100, FindUniquenessTest4, nullptr},
        {"uniqueness-test-5", Level::Hard, 100, FindUniquenessTest5, nullptr},
        {"uniqueness-test-6", Level::Hard, 100, FindUniquenessTest6, nullptr},
        {"hidden-rectangle", Level::Hard, 100, FindHiddenRectangle, nullptr},
        {"avoidable-rectangle-1", Level::Hard, 100, FindAvoidableRectangle1, nullptr},
        {"avoidable-rectangle-2", Level::Hard, 100, FindAvoidableRectangle2, nullptr},
        {"finned-x-wing", Level::Hard, 130, FindFinnedXWing, nullptr},
        {"sashimi-x-wing", Level::Hard, 150, FindSashimiXWing, nullptr},
        {"finned-swordfish", Level::Unfair, 200, FindFinnedSwordfish, nullptr},
        {"sashimi-swordfish", Level::Unfair, 240, FindSashimiSwordfish, nullptr},
        {"finned-jellyfish", Level::Unfair, 250, FindFinnedJellyfish, nullptr},
        {"sashimi-jellyfish", Level::Unfair, 260, FindSashimiJellyfish, nullptr},
        {"sue-de-coq", Level::Unfair, 250, FindSueDeCoq, nullptr},
        {"simple-colors", Level::Hard, 150, FindSimpleColors, nullptr},
        {"multi-colors", Level::Hard, 200, FindMultiColors, nullptr},
        {"x-chain", Level::Unfair, 260, FindXChain, nullptr},
        {"xy-chain", Level::Unfair, 260, FindXYChain, nullptr},
        {"nice-loop", Level::Unfair, 280, FindNiceLoop, nullptr},
        {"grouped-nice-loop", Level::Unfair, 300, FindGroupedNiceLoop, nullptr},
        {"als-xz", Level::Unfair, 300, FindAlsXZ, nullptr},
        {"als-xy-wing", Level::Unfair, 320, FindAlsXYWing, nullptr},
        {"als-chain", Level::Unfair, 340, FindAlsChain, nullptr},
        {"franken-x-wing", Level::Unfair, 300, FindFrankenXWing, nullptr},
        {"franken-swordfish", Level::Unfair, 350, FindFrankenSwordfish, nullptr},
        {"finned-franken-x-wing", Level::Unfair, 390, FindFinnedFrankenXWing, nullptr},
        {"finned-franken-swordfish", Level::Unfair, 410, FindFinnedFrankenSwordfish, nullptr},
        {"forcing-chain", Level::Extreme, 500, FindForcingChain, nullptr},
        {"forcing-net", Level::Extreme, 700, FindForcingNet, nullptr},
        {"brute-force", Level::Extreme, 10000, nullptr, nullptr},
    };
    return ladder;
}

// Picks the middle blank in cell order, so five blanks give index 2 and four also give index 2.
// Returns false only when the board has no blanks.
bool FindBruteForce(const Board& board, const Sudoku::Board& solution, Step& step)
{
    std::vector<Cell> blanks;
    for (int c = 0; c < rating::CELL_COUNT; ++c) {
        if (board.Value(static_cast<Cell>(c)) == 0) {
            blanks.push_back(static_cast<Cell>(c));
        }
    }
    if (blanks.empty()) {
        return false;
    }
    const Cell cell = blanks[blanks.size() / 2];
    // The solution array is addressed one higher than RowOf and ColumnOf in both dimensions.
    const Digit digit = static_cast<Digit>(solution[rating::RowOf(cell) + 1][rating::ColumnOf(cell) + 1]);
    step = Step();
    step.kind = Kind::BruteForce;
    step.placements.push_back({cell, digit});
    step.text = rating::CellName(cell) + "=" + std::to_string(digit);
    step.pattern.Add(cell, digit);
    return true;
}

// Eliminations go first, then placements. A placement whose cell already holds a value is skipped,
// so Place is only called on blank cells.
void Apply(Board& board, const Step& step)
{
    for (const Candidate& elimination : step.eliminations) {
        board.Remove(elimination.cell, elimination.digit);
    }
    for (const Candidate& placement : step.placements) {
        if (board.Value(placement.cell) == 0) {
            board.Place(placement.cell, placement.digit);
        }
    }
}

// Runs until the grid is full, the visitor returns false, or the fallback finds no blank. The
// board is modified in place, and stopping early still returns a rating for the steps taken so
// far.
Rating Solve(Board& board, const Sudoku::Board& solution, const StepVisitor& visit, const Cancellation& cancel)
{
    const std::vector<Rung>& ladder = Ladder();
    const int bruteForce = static_cast<int>(ladder.size()) - 1;
    Rating rating;
    Level hardest = Level::Easy;
    Step step;
    while (!board.Grid().Full()) {
        cancel.Check();
        int found = -1;
        // Stops short of the last row, whose function pointers are both null and would crash if
        // called.
        for (int rung = 0; rung < bruteForce && found < 0; ++rung) {
            const Rung& row = ladder[rung];
            if (row.take != nullptr ? row.take(board, step) : row.find(board, step, cancel)) {
                found = rung;
            }
        }
        if (found < 0) {
            if (!FindBruteForce(board, solution, step)) {
                break;
            }
            found = bruteForce;
            rating.bruteForce = true;
        }
        rating.score += ladder[found].score;
        if (ladder[found].level > hardest) {
            hardest = ladder[found].level;
        }
        ++rating.steps;
        // The visitor runs before Apply, so it receives the step while its changes are still
        // pending, along with the rung's index into Ladder(). Returning false ends the loop only
        // after this step has been applied; an empty visitor means continue.
        const bool more = visit ? visit(board, step, found) : true;
        Apply(board, step);
        if (!more) {
            break;
        }
    }
    rating.level = hardest;
    // Many cheap steps can lift the level above that of the hardest technique. With hardest Medium
    // and a score of 1700, the score exceeds 1000 and then 1600 but not 1800, so the result is
    // Unfair. Testing for Extreme first keeps the index inside LEVEL_CAPS.
    while (rating.level != Level::Extreme && rating.score > LEVEL_CAPS[static_cast<int>(rating.level)]) {
        rating.level = static_cast<Level>(static_cast<int>(rating.level) + 1);
    }
    return rating;
}

}  // namespace players
