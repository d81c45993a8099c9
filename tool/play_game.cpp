/*
 * Turns player actions into recorded changes of a board. Enter, Clear and a repeated TakeHint work
 * out the new content of the cursor's cell and pass it to Apply, which records the contents before
 * and after and writes them through Replay. Undo and Redo move those records between two stacks
 * and send them through Replay too, so it is the one route by which entries and pencil marks
 * change after construction. Replay also drops what a check or hint displays, while the pending
 * hint survives and is matched against the board instead.
 */
#include "play_game.h"

#include <cassert>

#include "play_hint.h"

namespace sudoku_tool {

namespace {

// The digit as a pencil mark.
rating::Digits MarkOf(Sudoku::Digit digit)
{
    // Digit 1 is bit 0 and digit 9 is bit 8, so 4 gives 8. A digit of 0 would make the shift count
    // wrap, so callers rule out a blank first.
    return static_cast<rating::Digits>(1U << (digit - 1U));
}

// True when other is another cell of cell's row, column or box.
bool Sees(PlayGame::Cell cell, PlayGame::Cell other)
{
    // Integer division groups 1..3, 4..6 and 7..9: r4c6 and r6c4 both give band 1 and stack 1,
    // hence one box.
    const bool sameBox = (cell.row - 1) / 3 == (other.row - 1) / 3 && (cell.column - 1) / 3 == (other.column - 1) / 3;
    const bool same = cell.row == other.row && cell.column == other.column;
    // A cell does not see itself; Apply relies on this to list the cursor's cell once in a change.
    return !same && (cell.row == other.row || cell.column == other.column || sameBox);
}

}  // namespace

PlayGame::PlayGame(const Sudoku::Board& givens, const Sudoku::Board& solution)
    : _givens(givens), _solution(solution), _board(givens)
{
}

void PlayGame::Move(Direction direction)
{
    switch (direction) {
        case Direction::Up:
            _cursor.row = _cursor.row > 1 ? _cursor.row - 1 : 1;
            break;
        case Direction::Down:
            _cursor.row = _cursor.row < 9 ? _cursor.row + 1 : 9;
            break;
        case Direction::Left:
            _cursor.column = _cursor.column > 1 ? _cursor.column - 1 : 1;
            break;
        case Direction::Right:
            _cursor.column = _cursor.column < 9 ? _cursor.column + 1 : 9;
            break;
    }
}

PlayGame::Effect PlayGame::Enter(Digit digit)
{
    assert(digit >= 1 && digit <= 9);
    // Tested before reading the content, because ContentAt reports a given's entry as 0 and the
    // cell would pass for a blank.
    if (IsGiven(_cursor)) {
        return Effect::Given;
    }
    const Content before = ContentAt(_cursor);
    Content after = before;
    if (_pencilMode) {
        if (before.entry != 0) {
            return Effect::HoldsEntry;
        }
        // Exclusive or toggles the one bit: marks 1 and 3 (binary 101) with digit 3 become 001,
        // and a second press restores them.
        after.marks = static_cast<DigitSet>(before.marks ^ MarkOf(digit));
    } else {
        // Returning before Apply keeps the redo list and any check or hint display, which a
        // recorded change would discard.
        if (before.entry == digit) {
            return Effect::Unchanged;
        }
        after.entry = digit;
        after.marks = 0;
    }
    Apply(after);
    return Effect::Changed;
}

// Removes one layer a call: the entry if there is one, else all the marks at once.
PlayGame::Effect PlayGame::Clear()
{
    if (IsGiven(_cursor)) {
        return Effect::Given;
    }
    Content after = ContentAt(_cursor);
    if (after.entry != 0) {
        after.entry = 0;
    } else if (after.marks != 0) {
        after.marks = 0;
    } else {
        return Effect::Unchanged;
    }
    Apply(after);
    return Effect::Changed;
}

bool PlayGame::Undo()
{
    if (_undo.empty()) {
        return false;
    }
    // Copied before pop_back, which destroys the element a reference would point to.
    const Change change = _undo.back();
    _undo.pop_back();
    Replay(change, false);
    _redo.push_back(change);
    return true;
}

bool PlayGame::Redo()
{
    if (_redo.empty()) {
        return false;
    }
    const Change change = _redo.back();
    _redo.pop_back();
    Replay(change, true);
    _undo.push_back(change);
    return true;
}

// The first call on a board gives a hint and remembers the board with it; a call while the digits
// still match carries it out. Moving the cursor or changing pencil marks in between does not
// matter. The pending hint is kept after use, so undoing it and asking again writes it again,
// uncounted.
PlayGame::Hint PlayGame::TakeHint()
{
    Hint hint;
    if (Solved()) {
        return hint;
    }
    if (_pendingHint && _pendingHint->board == _board) {
        const PendingHint pending = *_pendingHint;
        // Apply works on the cursor's cell, so the cursor has to move first.
        _cursor = pending.cell;
        Content after = ContentAt(_cursor);
        after.entry = pending.digit;
        Apply(after);
        hint.kind = Hint::Kind::Applied;
        hint.cell = pending.cell;
        hint.digit = pending.digit;
        hint.text = CellName(pending.cell.row, pending.cell.column) +
                    (pending.digit == 0 ? " cleared" : " = " + std::to_string(pending.digit) + " written");
        return hint;
    }
    ForgetMarks();
    ++_hintsTaken;
    // The break leaves just the column loop; the test on kind ends the row loop, so the first
    // wrong entry in row-major order stands.
    for (Digit row = 1; row <= 9 && hint.kind == Hint::Kind::None; ++row) {
        for (Digit column = 1; column <= 9; ++column) {
            if (_board[row][column] != 0 && _board[row][column] != _solution[row][column]) {
                hint.kind = Hint::Kind::WrongEntry;
                hint.cell = {row, column};
                hint.text = CellName(hint.cell.row, hint.cell.column) + " is wrong";
                break;
            }
        }
    }
    if (hint.kind == Hint::Kind::None) {
        // Every entry is right, so the board has the one solution and a blank.
        const PlacementHint placement = NextPlacement(_board);
        hint.kind = Hint::Kind::Placement;
        hint.cell = {placement.row, placement.column};
        hint.digit = placement.digit;
        hint.needsGuess = placement.needsGuess;
        hint.text = placement.words;
        hint.steps = placement.steps.size();
        _hintSteps = placement.steps;
        // The placement's own step is last in the list, so the display starts there.
        _shownStep = _hintSteps.empty() ? 0 : _hintSteps.size() - 1;
    }
    _hinted[hint.cell.row][hint.cell.column] = true;
    // After a wrong entry hint.digit is still 0, which makes the follow-up call blank the cell.
    _pendingHint = PendingHint{_board, hint.cell, hint.digit};
    return hint;
}

int PlayGame::Check()
{
    ForgetMarks();
    int marked = 0;
    // The board with the cell being checked blanked, as the engine's peer test needs it.
    Sudoku::Board others = _board;
    for (Digit row = 1; row <= 9; ++row) {
        for (Digit column = 1; column <= 9; ++column) {
            const Digit digit = _board[row][column];
            if (digit == 0 || IsGiven({row, column})) {
                continue;
            }
            others[row][column] = 0;
            // A right digit can be marked too: if r1c1 correctly holds an entered 5 and the player
            // also enters 5 in r1c9, both are counted.
            const bool faulty = digit != _solution[row][column] || !Sudoku::CheckOneCell(others, row, column, digit);
            others[row][column] = digit;
            if (faulty) {
                _checked[row][column] = true;
                ++marked;
            }
        }
    }
    return marked;
}

PlayGame::Digit PlayGame::ValueAt(Cell cell) const
{
    return _board[cell.row][cell.column];
}

bool PlayGame::IsGiven(Cell cell) const
{
    return _givens[cell.row][cell.column] != 0;
}

PlayGame::DigitSet PlayGame::PencilMarksAt(Cell cell) const
{
    return _marks[cell.row][cell.column];
}

bool PlayGame::IsMarked(Cell cell) const
{
    return _checked[cell.row][cell.column];
}

bool PlayGame::IsHinted(Cell cell) const
{
    return _hinted[cell.row][cell.column];
}

bool PlayGame::Full() const
{
    for (Digit row = 1; row <= 9; ++row) {
        for (Digit column = 1; column <= 9; ++column) {
            if (_board[row][column] == 0) {
                return false;
            }
        }
    }
    return true;
}

bool PlayGame::Solved() const
{
    for (Digit row = 1; row <= 9; ++row) {
        for (Digit column = 1; column <= 9; ++column) {
            if (_board[row][column] != _solution[row][column]) {
                return false;
            }
        }
    }
    return true;
}

// Pencil marks alone count as progress; entries and marks that have all been removed again do not.
bool PlayGame::InProgress() const
{
    if (Solved()) {
        return false;
    }
    for (Digit row = 1; row <= 9; ++row) {
        for (Digit column = 1; column <= 9; ++column) {
            if (_board[row][column] != _givens[row][column] || _marks[row][column] != 0) {
                return true;
            }
        }
    }
    return false;
}

void PlayGame::SetElapsedSeconds(std::int64_t seconds)
{
    // The time kept is the last one recorded before the solving change. Undoing that change makes
    // the board unsolved, and the time can advance again.
    if (!Solved()) {
        _elapsedSeconds = seconds;
    }
}

std::string PlayGame::SolvedText() const
{
    return "Solved in " + FormatTime(_elapsedSeconds) + " with " + std::to_string(_hintsTaken) +
           (_hintsTaken == 1 ? " hint" : " hints");
}

std::string PlayGame::FormatTime(std::int64_t seconds)
{
    assert(seconds >= 0);
    const std::int64_t hours = seconds / 3600;
    // Evaluated left to right: 3725 seconds give 62 minutes, then 2, with 1 hour and 5 seconds,
    // shown as "1:02:05"; 125 gives "2:05".
    const std::int64_t minutes = seconds / 60 % 60;
    const std::int64_t rest = seconds % 60;
    const auto twoDigits = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    if (hours > 0) {
        return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
    }
    return std::to_string(minutes) + ":" + twoDigits(rest);
}

PlayGame::Content PlayGame::ContentAt(Cell cell) const
{
    Content content;
    content.entry = IsGiven(cell) ? 0 : _board[cell.row][cell.column];
    content.marks = _marks[cell.row][cell.column];
    return content;
}

// Writes the entry without looking at the givens, so a given's cell must not reach it: ContentAt's
// 0 would erase the digit. Enter and Clear refuse givens, and since Enter refuses marks there,
// Apply's search for marks passes them over.
void PlayGame::SetContent(Cell cell, const Content& content)
{
    _board[cell.row][cell.column] = content.entry;
    _marks[cell.row][cell.column] = content.marks;
}

void PlayGame::Apply(const Content& after)
{
    const Content before = ContentAt(_cursor);
    Change change;
    // The cursor's cell goes first because Replay returns the cursor to the front cell.
    change.cells.push_back({_cursor, before, after});
    // Clearing or toggling a mark leaves other cells alone. Writing 4 in r1c1 turns marks 4 and 7
    // in r1c5 into 7, and one undo restores both cells.
    if (after.entry != 0 && after.entry != before.entry) {
        const DigitSet mark = MarkOf(after.entry);
        for (Digit row = 1; row <= 9; ++row) {
            for (Digit column = 1; column <= 9; ++column) {
                const Content content = ContentAt({row, column});
                if (Sees(_cursor, {row, column}) && (content.marks & mark) != 0) {
                    const Content unmarked{content.entry, static_cast<DigitSet>(content.marks & ~mark)};
                    change.cells.push_back({{row, column}, content, unmarked});
                }
            }
        }
    }
    _undo.push_back(change);
    // Records hold whole contents, not differences, so redoing an old one after a new change could
    // overwrite newer content.
    _redo.clear();
    // Nothing is written until here, so the contents recorded above all come from the state before
    // the change.
    Replay(change, true);
}

void PlayGame::Replay(const Change& change, bool forward)
{
    for (const CellChange& cell : change.cells) {
        SetContent(cell.cell, forward ? cell.after : cell.before);
    }
    _cursor = change.cells.front().cell;
    ForgetMarks();
}

// Leaves the pending hint and the hint count alone, so a hint can still be carried out after a
// check or a pencil mark has removed its highlight.
void PlayGame::ForgetMarks()
{
    _checked = Grid<bool>();
    _hinted = Grid<bool>();
    _hintSteps.clear();
    _shownStep = 0;
}

bool PlayGame::ShowNextHintStep()
{
    if (_hintSteps.empty()) {
        return false;
    }
    // With three steps the display starts at index 2, then goes 0, 1, 2, and so on. The empty test
    // above also prevents a remainder by zero.
    _shownStep = (_shownStep + 1) % _hintSteps.size();
    return true;
}

const HintStep* PlayGame::ShownHintStep() const
{
    return _hintSteps.empty() ? nullptr : &_hintSteps[_shownStep];
}

bool PlayGame::InHintPattern(Cell cell) const
{
    const HintStep* const step = ShownHintStep();
    // Turns 1-based row and column into the solver's index 0..80: r5c3 is 4 * 9 + 2 = 38.
    return step != nullptr && step->cells.Contains(static_cast<rating::Cell>((cell.row - 1) * 9 + cell.column - 1));
}

bool PlayGame::LosesCandidates(Cell cell, DigitSet* removed) const
{
    const HintStep* const step = ShownHintStep();
    DigitSet digits = 0;
    if (step != nullptr) {
        const auto index = static_cast<rating::Cell>((cell.row - 1) * 9 + cell.column - 1);
        for (rating::Digit d = 1; d <= 9; ++d) {
            digits = static_cast<DigitSet>(digits | (step->removes.Contains(index, d) ? rating::DigitBit(d) : 0));
        }
    }
    // The mask is written even when it is 0, so the caller's variable holds no leftover value;
    // null skips it.
    if (removed != nullptr) {
        *removed = digits;
    }
    return digits != 0;
}

}  // namespace sudoku_tool
