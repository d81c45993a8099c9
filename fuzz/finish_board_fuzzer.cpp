// Fuzz target: completion of partly filled boards by Sudoku::FinishBoard.
//
// Input layout (missing bytes read as 0):
//   bytes 0..3    seed of the complete grid that the board is cut from (InitBoard)
//   bytes 4..7    seed of the completion
//   bytes 8..18   81 bits, one per cell in row-major order: 1 blanks the cell;
//                 only the first MAX_BLANKS set bits count
//   then up to MAX_CHANGES pairs (cell % 81, value) that overwrite a cell with
//   any byte value, so that boards with repeated, refused or uncompletable
//   givens, and with values above 9, occur too.
// Boards cut from a complete grid with at most MAX_BLANKS blanks keep every
// search short. The search has no effort limit: with 50 blanks some boards
// take it a tenth of a second (seconds under the sanitizers), and boards with
// far fewer givens can take it minutes.
//
// Checked on every input: FinishBoard raises "index out of range" exactly when
// a value above 9 is present, and then leaves the board and the flag as given,
// writes nothing and draws nothing. Otherwise, on success the board is
// complete, satisfies CheckBoard and keeps every given; on failure it holds
// exactly the givens, or, after "Initial Board no good!", the givens before the
// refused one; and the unchecked yardstick, which has no range test, must reach
// the same board, flag, message and number of random draws.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "../bench/unchecked_sudoku.h"
#include "bounded-array"
#include "fuzz_input.h"
#include "sudoku.h"

namespace {

const int MAX_BLANKS = 36;
const int MAX_CHANGES = 3;
const char* const REFUSED_MESSAGE = "Initial Board no good!\n";
using fuzz_input::INDEX_OUT_OF_RANGE;

using fuzz_input::BlankCells;
using fuzz_input::Cells;
using fuzz_input::InputReader;
using fuzz_input::Text;

[[noreturn]] void Fail(const char* what, const Cells givens, const Cells result)
{
    std::fprintf(stderr, "finish_board_fuzzer: %s\n  givens %s\n  result %s\n", what, Text(givens).c_str(),
                 Text(result).c_str());
    std::abort();
}

// Runs f with std::cout captured; returns what it wrote.
template <typename Function>
std::string Captured(Function f)
{
    std::ostringstream sink;
    std::streambuf* const saved = std::cout.rdbuf(sink.rdbuf());
    f();
    std::cout.rdbuf(saved);
    return sink.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader input(data, size);
    const std::uint32_t gridSeed = input.Word();
    const std::uint32_t searchSeed = input.Word();

    Sudoku::Board grid;
    std::srand(gridSeed);
    const std::string gridOutput = Captured([&] { Sudoku::InitBoard(grid); });
    Cells givens;
    for (int k = 0; k < 81; ++k) {
        givens[k] = grid[k / 9 + 1][k % 9 + 1];
    }
    if (!gridOutput.empty() || !Sudoku::CheckBoard(grid) || Text(givens).find('0') != std::string::npos) {
        Fail("InitBoard gave no complete board", givens, givens);
    }

    BlankCells(input, givens, MAX_BLANKS);
    for (int change = 0; change < MAX_CHANGES && !input.AtEnd(); ++change) {
        const int k = input.Byte() % 81;
        givens[k] = input.Byte();
    }
    bool valueAboveNine = false;
    for (int k = 0; k < 81; ++k) {
        valueAboveNine = valueAboveNine || givens[k] > 9;
    }

    Sudoku::Board b;
    for (int k = 0; k < 81; ++k) {
        b[k / 9 + 1][k % 9 + 1] = givens[k];
    }
    bool unableToFinish = false;
    std::string raised;
    std::srand(searchSeed);
    const std::string output = Captured([&] {
        try {
            Sudoku::FinishBoard(b, unableToFinish);
        } catch (const nurvo::array_constraint_exception& e) {
            raised = e.what();
        }
    });
    const int nextDraw = std::rand();
    Cells result;
    for (int k = 0; k < 81; ++k) {
        result[k] = b[k / 9 + 1][k % 9 + 1];
    }

    if (valueAboveNine != !raised.empty()) {
        Fail(valueAboveNine ? "a value above 9 raised nothing" : "a board without a value above 9 raised", givens,
             result);
    }
    if (valueAboveNine) {
        std::srand(searchSeed);
        if (raised != INDEX_OUT_OF_RANGE) {
            Fail("a value above 9 raised another exception text", givens, result);
        }
        if (Text(result) != Text(givens) || unableToFinish || !output.empty() || nextDraw != std::rand()) {
            Fail("raising changed the board or the flag, wrote or drew", givens, result);
        }
        return 0;
    }

    if (!unableToFinish) {
        if (!output.empty()) {
            Fail("a completion wrote a message", givens, result);
        }
        for (int k = 0; k < 81; ++k) {
            if (result[k] < 1 || result[k] > 9) {
                Fail("a completed board has a blank or a value out of range", givens, result);
            }
            if (givens[k] != 0 && result[k] != givens[k]) {
                Fail("a completed board lost a given", givens, result);
            }
        }
        if (!Sudoku::CheckBoard(b)) {
            Fail("a completed board breaks the rules", givens, result);
        }
    } else if (output == REFUSED_MESSAGE) {
        int refused = 0;
        while (refused < 81 && result[refused] == givens[refused]) {
            ++refused;
        }
        if (refused == 81 || givens[refused] == 0) {
            Fail("after a refused replay the board is not the givens before a refused one", givens, result);
        }
        for (int k = refused; k < 81; ++k) {
            if (result[k] != 0) {
                Fail("after a refused replay a cell from the refused one on is not blank", givens, result);
            }
        }
    } else if (output.empty()) {
        for (int k = 0; k < 81; ++k) {
            if (result[k] != givens[k]) {
                Fail("after an exhausted search the board is not the givens", givens, result);
            }
        }
    } else {
        Fail("unexpected output", givens, result);
    }

    unchecked_sudoku::Board yardstick;
    for (int k = 0; k < 81; ++k) {
        yardstick[k / 9][k % 9] = givens[k];
    }
    bool yardstickUnable = false;
    std::srand(searchSeed);
    const std::string yardstickOutput = Captured([&] { unchecked_sudoku::FinishBoard(yardstick, yardstickUnable); });
    const int yardstickNextDraw = std::rand();
    Cells yardstickResult;
    for (int k = 0; k < 81; ++k) {
        yardstickResult[k] = yardstick[k / 9][k % 9];
    }
    if (yardstickUnable != unableToFinish || yardstickOutput != output || yardstickNextDraw != nextDraw ||
        Text(yardstickResult) != Text(result)) {
        Fail("the unchecked yardstick differs from the engine", givens, yardstickResult);
    }
    return 0;
}
