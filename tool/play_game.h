// The state of one game of play, without the terminal: the givens and the
// solution, the player's entries and pencil marks, the cursor, the undo and
// redo history, hints, the cells marked by a check, and the time played.
#ifndef SUDOKU_TOOL_PLAY_GAME_H
#define SUDOKU_TOOL_PLAY_GAME_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bounded-array"
#include "logic_solver.h"
#include "play_hint.h"
#include "sudoku.h"

namespace sudoku_tool {

// One game. Owns all its state, a plain value that lives as long as the game.
// Rows and columns are 1..9; the cursor starts at r1c1 and stops at the edges.
class PlayGame {
public:
    typedef Sudoku::Digit Digit;
    typedef rating::Digits DigitSet;

    enum class Direction : std::uint8_t { Up, Down, Left, Right };

    // What a key that changes a cell did.
    enum class Effect : std::uint8_t {
        // The cell changed; the change can be undone.
        Changed,
        // Nothing to do: the cell already was as asked.
        Unchanged,
        // The cell is a given: refused.
        Given,
        // A pencil mark asked for in a cell that holds an entry: refused.
        HoldsEntry
    };

    // A cell, row and column 1..9.
    struct Cell {
        Digit row = 1;
        Digit column = 1;
    };

    // What a hint did.
    struct Hint {
        enum class Kind : std::uint8_t {
            // The board is solved: no hint, none counted.
            None,
            // Names the first wrong entry, row-major, in cell ("r3c5 is wrong").
            WrongEntry,
            // Names the next placement: digit at cell, in words.
            Placement,
            // Carried out the previous hint, given on the same board: wrote
            // its placement, or cleared its wrong entry (digit 0).
            Applied
        };
        Kind kind = Kind::None;
        Cell cell;
        Digit digit = 0;
        // For a placement: no known technique reaches it, the digit is the
        // solution's.
        bool needsGuess = false;
        std::string text;
        // For a placement: the steps it shows on the board (ShownHintStep),
        // its eliminations and then itself; none for a guess.
        std::size_t steps = 0;
    };

    // A game of the puzzle givens whose one solution is solution.
    // Requires: solution completes givens (not checked).
    PlayGame(const Sudoku::Board& givens, const Sudoku::Board& solution);

    // Moves the cursor one cell; at an edge it stays.
    void Move(Direction direction);
    Cell Cursor() const { return _cursor; }

    // Digits write entries (false) or toggle pencil marks (true).
    void TogglePencilMode() { _pencilMode = !_pencilMode; }
    bool PencilMode() const { return _pencilMode; }

    // In digit mode writes digit (1..9) at the cursor, taking away the cell's
    // pencil marks and the mark digit from the cells of its row, column and
    // box (one change, undone in one step); in pencil mode toggles the pencil
    // mark digit of the cursor's cell. Requires: digit 1..9 (asserted).
    Effect Enter(Digit digit);

    // Takes the entry away from the cursor's cell, or its pencil marks when
    // it holds no entry.
    Effect Clear();

    // Undoes the latest change not undone and puts the cursor on its cell;
    // false when there is none.
    bool Undo();
    // Redoes the latest undone change and puts the cursor on its cell; false
    // when there is none. A new change empties the list of changes to redo.
    bool Redo();

    // The next help for the player. On a board of givens and entries (pencil
    // marks not used) other than the one of the previous hint: the first wrong
    // entry in row-major order, or else the next placement (NextPlacement),
    // its cell highlighted until the next change; counted as a hint. On the
    // board the previous hint was given on: carries that hint out as a change
    // of its cell, which gets the cursor; not counted again. Returns
    // Kind::None, not counted, when the board is solved.
    Hint TakeHint();

    // The step of the latest placement hint the board shows: first the
    // placement's own, then, a call each, the eliminations it rests on in
    // order, then the placement's again. False, nothing changed, when no
    // hint's steps are shown.
    bool ShowNextHintStep();
    // The step shown, or null: none after any change, nor for a guess or a
    // wrong entry. Valid until the next call of a non-const member.
    const HintStep* ShownHintStep() const;
    // The shown step's number, 1 for the first elimination, and the steps' count.
    std::size_t ShownHintStepNumber() const { return _shownStep + 1; }
    std::size_t HintStepCount() const { return _hintSteps.size(); }
    // True for a cell of the shown step's pattern, and for a cell it removes
    // candidates from (*removed: those candidates).
    bool InHintPattern(Cell cell) const;
    bool LosesCandidates(Cell cell, DigitSet* removed) const;

    // Marks every entry that is wrong or holds a digit its row, column or box
    // holds elsewhere, until the next change. Returns the number marked.
    int Check();

    // The digit at the cell: given or entered; 0 for a blank.
    Digit ValueAt(Cell cell) const;
    bool IsGiven(Cell cell) const;
    DigitSet PencilMarksAt(Cell cell) const;
    // True for a cell the latest check marked; false after any change.
    bool IsMarked(Cell cell) const;
    // True for a cell of the latest hint; false after any change.
    bool IsHinted(Cell cell) const;

    // The givens and entries as one board.
    const Sudoku::Board& Board() const { return _board; }

    // Every cell holds a digit.
    bool Full() const;
    // The board equals the solution.
    bool Solved() const;
    // Entries were made and the board is not solved: quitting loses something.
    bool InProgress() const;
    int HintsTaken() const { return _hintsTaken; }

    // Records the time played so far; once the game is solved the time it
    // took is kept and later calls change nothing.
    void SetElapsedSeconds(std::int64_t seconds);
    std::int64_t ElapsedSeconds() const { return _elapsedSeconds; }

    // "Solved in M:SS with N hints" (1 hint: "with 1 hint").
    std::string SolvedText() const;

    // seconds as M:SS, or H:MM:SS from an hour on. Requires: seconds >= 0.
    static std::string FormatTime(std::int64_t seconds);

private:
    // A cell's changeable content.
    struct Content {
        Digit entry = 0;
        DigitSet marks = 0;
    };

    // A cell's content before and after a change.
    struct CellChange {
        Cell cell;
        Content before;
        Content after;
    };

    // One change, undone and redone as a whole: the cell written or cleared
    // first, then any cells whose pencil marks it took away.
    struct Change {
        std::vector<CellChange> cells;
    };

    // A hint given and not yet carried out, and the board it was given on.
    struct PendingHint {
        Sudoku::Board board;
        Cell cell;
        // The placement's digit; 0 to clear a wrong entry.
        Digit digit = 0;
    };

    Content ContentAt(Cell cell) const;
    void SetContent(Cell cell, const Content& content);
    // Applies a new change of the cursor's cell: records it, empties the
    // redo list. Writing an entry also takes its digit from the pencil marks
    // of the cell's row, column and box.
    void Apply(const Content& after);
    // Sets the cells' contents before (undo) or after (redo) the change and
    // puts the cursor on its first cell.
    void Replay(const Change& change, bool forward);
    // Clears what a check or hint shows; called on every change.
    void ForgetMarks();

    // A value per cell, [row][column], 1-based like a board.
    template <typename T>
    using Grid = nurvo::fixed_size_array<9, nurvo::fixed_size_array<9, T, 1>, 1>;

    Sudoku::Board _givens;
    Sudoku::Board _solution;
    // Givens and entries.
    Sudoku::Board _board;
    Grid<DigitSet> _marks;
    // Cells marked by the latest check and highlighted by the latest hint.
    Grid<bool> _checked;
    Grid<bool> _hinted;
    Cell _cursor{1, 1};
    bool _pencilMode = false;
    std::vector<Change> _undo;
    std::vector<Change> _redo;
    int _hintsTaken = 0;
    std::optional<PendingHint> _pendingHint;
    // The steps of the latest placement hint, and the one shown.
    std::vector<HintStep> _hintSteps;
    std::size_t _shownStep = 0;
    std::int64_t _elapsedSeconds = 0;
};

}  // namespace sudoku_tool

#endif
