// The Sudoku engine: board model and display, rule checks, conflict
// bookkeeping with forward-checked placement, and the randomised backtracking
// that completes and generates boards. A unit of static members only; never
// instantiated. Every index is 1-based and range-tested by the runtime arrays.
#ifndef SUDOKU_H
#define SUDOKU_H

#include <cstdint>

#include "RandomNumbers.h"
#include "bounded-array"

class Sudoku {
public:
    // 0 = blank, 1..9 = a digit.
    typedef uint8_t DigitWithBlank;
    // By convention 1..9: a digit, row, column, square or position in a square.
    typedef DigitWithBlank Digit;
    // Nine rows of nine cells, b[row][column]; a plain 81-byte value.
    typedef nurvo::fixed_size_array<9, nurvo::fixed_size_array<9, unsigned char, 1>, 1> Board;
    // A view of a board's rows: does not own, writes through to the board, must
    // not outlive it. Made implicitly from a Board; cheap, passed by value.
    // A view made from a const Board still writes through to it: the engine's
    // operations fill the caller's board through a view, and the array
    // interface makes a modifiable view from a const fixed array.
    typedef nurvo::array_reference<nurvo::fixed_size_array<9, unsigned char, 1>> BoardRef;
    // The nine per-digit counters of one cell, indexed by digit.
    typedef nurvo::fixed_size_array<9, unsigned char, 1> ConflictCounts;
    // conflicts[row][column][digit]: how many placed digits rule digit out at
    // the cell (each peer holding it counts 1, the cell itself holding it 2).
    typedef nurvo::fixed_size_array<9, nurvo::fixed_size_array<9, nurvo::fixed_size_array<9, unsigned char, 1>, 1>, 1>
        ConflictMatrix;

    // One completion search. Lives in the frame of one FinishBoard call; holds
    // a view of the caller's board and a reference to the caller's flag, so it
    // must not outlive either. Owns its 729 counters.
    class FinishBoardClass {
    public:
        // All counters 0; row and column 0 until the search starts.
        FinishBoardClass(BoardRef _b, bool& _unableToFinish);

        // Replays the givens and runs the search; writes unableToFinish unless
        // it raises. Raises "index out of range", before the board or the flag
        // changes, when a cell holds a value above 9.
        void Execute();

        // Completes the cells from (_row, _column) onward in row-major order.
        // Guarantees: true with those cells filled, or false with them as on entry.
        bool TryNext(Digit _row, Digit _column);

        // The cell after (row, column) in row-major order; not called at (9, 9).
        Digit NextRow();
        Digit NextColumn();

        BoardRef b;
        bool& unableToFinish;
        ConflictMatrix conflicts;
        Digit row;
        Digit column;
    };

    // Writes the nine values as "%d " each, then a newline, through printf.
    static void PrintBoard(nurvo::fixed_size_array<9, unsigned char, 1> b);

    // The cell at position 1..9 (row-major) of square 1..9 (row-major).
    // Raises "index out of range" when the arguments lead outside the board.
    static DigitWithBlank DigitInSquare(const Board& b, Digit square, Digit position);
    static void SetDigitInSquare(Board& b, Digit square, Digit position, DigitWithBlank newDigit);

    // The square that holds (row, column). Validates nothing.
    static Digit SquareSurroundingLocation(Digit row, Digit column);

    // Writes the board as a framed 13-line grid and an empty line to std::cout.
    static void DisplayBoard(BoardRef b);

    // True when no row, column or square holds a digit twice; blanks ignored.
    static bool CheckBoard(const Board& b);

    // True when newDigit occurs nowhere in the cell's row, column and square.
    // Requires: b[row][column] is blank (asserted).
    static bool CheckOneCell(const Board& b, Digit row, Digit column, Digit newDigit);

    // True when no candidate is left: all nine counters non-zero.
    static bool IsFullyConflicted(ConflictCounts counts);

    // One candidate of counts, drawn at random (one draw when there are two or
    // more candidates, none for a single one). Requires: a candidate (asserted).
    static Digit RandomElement(ConflictCounts counts);

    // Places newDigit at the blank cell unless that would take the last
    // candidate from a blank peer. Requires: the cell is blank and newDigit is
    // its candidate (asserted). Guarantees: on refusal (updateFailed true)
    // neither board nor matrix changes. Allocates nothing. Raises "index out
    // of range", changing nothing, for a row, column or digit outside 1..9.
    static void TryToUpdateBoard(BoardRef b, ConflictMatrix& conflicts, Digit row, Digit column, Digit newDigit,
                                 bool& updateFailed);

    // Withdraws the digit that TryToUpdateBoard placed at the cell, reversing
    // its counter changes. Requires: the cell is not blank (asserted). Raises
    // "index out of range", changing nothing, for a row or column outside 1..9.
    static void UndoUpdate(BoardRef b, ConflictMatrix& conflicts, Digit row, Digit column);

    // Fills the board with a random complete grid; writes
    // "Unable to Create a board!" if that fails.
    static void InitBoard(BoardRef b);

    // Completes the board in place. unableToFinish is false on success (all
    // cells filled, givens kept) and true on failure: with the givens only
    // when the search is exhausted, or, when the givens break the rules, with
    // the givens before the refused one after writing "Initial Board no good!".
    // Raises "index out of range" when a cell holds a value above 9; the board
    // and the flag are then exactly as given, nothing is written or drawn.
    static void FinishBoard(BoardRef b, bool& unableToFinish);

    // True when value is the one and only candidate of counts.
    static bool IsOnlyPossibleDigit(ConflictCounts counts, Digit value);

    // Seeds ran from the current time.
    static void INIT();

    // The engine's random generator; lives from start-up to exit.
    static RandomNumbers ran;
};

static_assert(sizeof(Sudoku::Board) == 81, "a board is 81 one-byte cells");
static_assert(sizeof(Sudoku::ConflictCounts) == 9, "a cell's counters are nine bytes");
static_assert(sizeof(Sudoku::ConflictMatrix) == 729, "the matrix is 729 one-byte counters");

#endif
