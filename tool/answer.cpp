/*
 * Turns an answer, a variant holding one of several result types, into the text and boards that
 * can be shown for it. AnswerLine visits the variant with LineOf, whose overloads each build the
 * line for one type, partly through VerdictText and UnitName. BoardOf and SolutionOf instead hand
 * out pointers to boards inside the answer, so those pointers last only as long as the answer
 * keeps that value.
 */
#include "answer.h"

#include "rating/hint.h"
#include "rating/rater.h"
#include "text_forms.h"

namespace sudoku_tool {

namespace {

// Each value's line, by its type.
struct LineOf {
    std::string operator()(Verdict verdict) const { return VerdictText(verdict); }
    std::string operator()(const Solved& solved) const { return Cells(solved.solution); }
    // A plus sign marks a count that stopped at its limit: a count of 2 with the limit reached
    // reads "2+", meaning there may be more.
    std::string operator()(const Counted& counted) const
    {
        return std::to_string(counted.count) + (counted.limitReached ? "+" : "");
    }
    std::string operator()(const Checked& checked) const
    {
        switch (checked.status) {
            case Checked::Status::Complete:
                return "complete";
            case Checked::Status::Incomplete:
                return "incomplete";
            case Checked::Status::Broken:
                break;
        }
        // Only the broken status gets here, and only then is the fault read. Digit 5 repeated in
        // the third row gives "broken: 5 twice in row 3".
        return "broken: " + std::to_string(checked.fault.digit) + " twice in " + UnitName(checked.fault.unit) + " " +
               std::to_string(checked.fault.index);
    }
    std::string operator()(const Rated& rated) const { return LogicSolver::FormatRating(rated.rating); }
    std::string operator()(const ScaleRated& scale) const
    {
        return rating::FormatDifficulty(scale.er) + "/" + rating::FormatDifficulty(scale.ep) + "/" +
               rating::FormatDifficulty(scale.ed);
    }
    std::string operator()(const PlayersRated& rated) const
    {
        return std::string(players::LevelName(rated.rating.level)) + " " + std::to_string(rated.rating.score) +
               (rated.rating.bruteForce ? " brute-force" : "");
    }
    // The reason for stopping takes precedence over the board. Without one, the line is the
    // solution if the explanation is whole and empty otherwise.
    std::string operator()(const Explained& explained) const
    {
        switch (explained.stop) {
            case Explained::Stop::Timeout:
                return "timeout";
            case Explained::Stop::Stuck:
                return "stuck";
            case Explained::Stop::None:
                break;
        }
        return explained.whole ? Cells(explained.solution) : "";
    }
    std::string operator()(const Generated& generated) const { return Cells(generated.puzzle); }
    std::string operator()(const Converted& converted) const { return Cells(converted.board); }
    std::string operator()(const Minimized& minimized) const { return Cells(minimized.puzzle); }
    std::string operator()(const MinimalChecked& checked) const
    {
        if (checked.redundant.empty()) {
            return "minimal";
        }
        std::string line = "not minimal:";
        // Each name brings its own leading space, so the cells follow the colon in the order of
        // the redundant list.
        for (const Minimal::Cell cell : checked.redundant) {
            line += " " + rating::CellName(cell);
        }
        return line;
    }

    static std::string Cells(const Sudoku::Board& board)
    {
        std::string line = BoardLine(board);
        // Drops the last character of the board's text so that the line can be used without its
        // ending. pop_back needs a non-empty string, so BoardLine must always return at least one
        // character.
        line.pop_back();
        return line;
    }
};

}  // namespace

// Stops at the first non-zero cell, so only a wholly blank board is scanned to the end.
bool HasDigit(const Sudoku::Board& board)
{
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            if (board[row][column] != 0) {
                return true;
            }
        }
    }
    return false;
}

const char* UnitName(RuleFault::Unit unit)
{
    switch (unit) {
        case RuleFault::ROW:
            return "row";
        case RuleFault::COLUMN:
            return "column";
        case RuleFault::SQUARE:
            break;
    }
    // The square case leaves the switch and ends here, so a function result exists on every path.
    // The returned text is a literal and needs no freeing.
    return "box";
}

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
        case Verdict::NoSolution:
            return "no solution";
        case Verdict::SeveralSolutions:
            return "several solutions";
        case Verdict::NotUnique:
            return "not unique";
        case Verdict::Invalid:
            return "invalid";
        case Verdict::Timeout:
            return "timeout";
        case Verdict::Complete:
            break;
    }
    return "complete";
}

// Gives the board that is the answer's main result: for a generated answer the puzzle, not its
// solution. All other types yield null, even an explained answer, which has a solution of its own,
// so callers must check.
const Sudoku::Board* BoardOf(const Answer& answer)
{
    if (const auto* solved = std::get_if<Solved>(&answer.value)) {
        return &solved->solution;
    }
    if (const auto* generated = std::get_if<Generated>(&answer.value)) {
        return &generated->puzzle;
    }
    if (const auto* converted = std::get_if<Converted>(&answer.value)) {
        return &converted->board;
    }
    if (const auto* minimized = std::get_if<Minimized>(&answer.value)) {
        return &minimized->puzzle;
    }
    return nullptr;
}

// Gives the solution that accompanies the board from BoardOf. A solved answer yields null here
// because its solution is already that board. The verdict is written only for a converted board
// without a solution, where the pointer must be valid; in every other case it keeps the caller's
// value.
const Sudoku::Board* SolutionOf(const Answer& answer, Verdict* verdict)
{
    if (const auto* generated = std::get_if<Generated>(&answer.value)) {
        return &generated->solution;
    }
    if (const auto* converted = std::get_if<Converted>(&answer.value)) {
        if (converted->hasSolution) {
            return &converted->solution;
        }
        *verdict = converted->withoutSolution;
    }
    return nullptr;
}

std::string AnswerLine(const Answer& answer)
{
    // The overload is chosen at compile time for each alternative, so a new answer type that
    // LineOf cannot accept stops the build.
    return std::visit(LineOf(), answer.value);
}

// Only generated answers have details, the seed first and then the level name, as in "seed 42, "
// followed by the level. Other answers give an empty string.
std::string Details(const Answer& answer)
{
    if (const auto* generated = std::get_if<Generated>(&answer.value)) {
        return "seed " + std::to_string(generated->seed) + ", " + LogicSolver::LevelName(generated->level);
    }
    return "";
}

}  // namespace sudoku_tool
