// The rating tests' cases: puzzles whose rated path needs each technique, and
// grids at the step where each kind of chain is the next hint, with the
// helpers that read them. Constant tables and functions of their arguments.
#ifndef RATING_CASES_H
#define RATING_CASES_H

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "cancellation.h"
#include "rating/chains.h"
#include "solver.h"

namespace rating_cases {

using rating::CandidateGrid;
using rating::Cell;
using rating::Digit;
using rating::Hint;

// Names the chain search a case runs, so that the case tables hold plain values and Find alone
// knows the functions. A new value needs its own case in Find; without one the call drops to the
// final return and looks like a search that found nothing.
enum class Producer { Static, Nishio, Multiple, Dynamic, DynamicPlus, Nested };

// Runs the one search that producer names and passes its result back unchanged, with hint as the
// place for what it finds. Find tries no other search first, so the grid must already stand at the
// step where this kind of chain is wanted. The grid is const: a caller that wants to see the
// effect of the hint applies it to a copy, and can search the same grid again.
inline bool Find(Producer producer, const CandidateGrid& grid, Hint& hint, const Cancellation& cancel = Cancellation())
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // value added to Producer but not handled here.
    switch (producer) {
        case Producer::Static:
            return rating::FindStaticChains(grid, hint, cancel);
        case Producer::Nishio:
            return rating::FindNishioChains(grid, hint, cancel);
        case Producer::Multiple:
            return rating::FindMultipleChains(grid, hint, cancel);
        case Producer::Dynamic:
            return rating::FindDynamicChains(grid, hint, cancel);
        case Producer::DynamicPlus:
            return rating::FindDynamicPlusChains(grid, hint, cancel);
        case Producer::Nested:
            return rating::FindNestedChains(grid, hint, cancel);
    }
    // Reached only when producer holds none of the listed values, for instance after a cast from
    // an integer. The hint is then left as the caller passed it.
    return false;
}

// A grid from 81 tokens: one digit for a filled cell, the candidates (two or more) of a blank one.
inline CandidateGrid GridOf(const std::string& tokens)
{
    // Extraction splits at whitespace, so the space that ends each broken literal in CHAIN_CASES
    // matters. In the first grid "4 " is followed by "1578"; without that space the two would join
    // into one token, "41578", and every later cell would move up by one.
    std::istringstream in(tokens);
    // The tokens are kept because they are read twice: first for the filled cells, then for the
    // candidates. When the text holds fewer than 81, the remaining strings stay empty; such a cell
    // is blank on the board and has no candidates removed. Tokens after the 81st are not read.
    std::string cells[81];
    Sudoku::Board board;
    // The whole board must be set before the grid is built from it, so the candidates wait for a
    // second loop.
    for (int c = 0; c < 81; ++c) {
        in >> cells[c];
        // Cells run row by row from 0, while the board counts from 1: c = 57 gives 57 / 9 + 1 = 7
        // and 57 % 9 + 1 = 4, so r7c4. A token of one character is a filled cell, '7' - '0' = 7; a
        // longer one such as "467" gives 0, a blank. A blank cell with a single candidate
        // therefore can't be written in this form.
        board[c / 9 + 1][c % 9 + 1] = static_cast<unsigned char>(cells[c].size() == 1 ? cells[c][0] - '0' : 0);
    }
    // Built from the filled cells alone, the grid knows nothing yet of the candidates that earlier
    // steps of the path removed. The loop below takes those out.
    CandidateGrid grid(board);
    for (int c = 0; c < 81; ++c) {
        // The size test belongs to the loop condition, so a filled cell leaves the loop before its
        // first digit. Without it, the token "7" would have the other eight digits removed from a
        // cell that is already filled.
        for (Digit d = 1; d <= 9 && cells[c].size() > 1; ++d) {
            // Each digit the token lacks is removed: "467" takes out 1, 2, 3, 5, 8 and 9. Digits
            // are only ever removed, so one that is listed in the token but absent from the new
            // grid is not put back.
            if (cells[c].find(static_cast<char>('0' + d)) == std::string::npos) {
                grid.Remove(static_cast<Cell>(c), d);
            }
        }
    }
    return grid;
}

// Solves the filled cells of the grid. The solver gets a plain board, which has no room for
// candidates, so a wrong elimination in the grid does not change the answer. That makes the result
// a fair measure for a hint: a removal is right when the solution has another digit in that cell.
inline Sudoku::Board SolutionOf(const CandidateGrid& grid)
{
    Sudoku::Board solution;
    // EXPECT_TRUE is used because a fatal ASSERT_TRUE returns without a value, which does not
    // compile in a function that returns a board. After a failure the test therefore goes on with
    // whatever solution holds, and later mismatches may stem from this one.
    EXPECT_TRUE(Solver::Solve(grid.ToBoard(), solution));
    return solution;
}

// One grid and the hint expected on it. The table fills the fields by position, so their order
// must match the rows. The pointers refer to string literals, which live as long as the program,
// and nothing has to be freed.
struct ChainCase {
    // The search to run through Find. It does not settle the technique: the Static rows alone
    // cover cycles, a Turbot Fish and forcing chains.
    Producer producer;
    // The full name, suffix included. The suffix tells apart rows that otherwise share a name:
    // "Dynamic Contradiction Forcing Chains" is a Dynamic row, the same name with "(+)" a
    // DynamicPlus row, and with "(+ Multiple Forcing Chains)" a Nested one.
    const char* technique;
    // Written to one decimal. A difficulty added up from parts, such as 6.6 + 0.1, may differ from
    // the literal 6.7 in its last bits, so compare it as FormatDifficulty prints it or with a
    // tolerance.
    double difficulty;
    // The candidates the hint removes, rows and columns counted from 1, with a space between
    // entries. In the first row "r7c4<>7" takes 7 from the 58th token, "467", and leaves 4 and 6.
    const char* conclusion;
    // Text for GridOf, with the eliminations of earlier steps already made, which a string of 81
    // givens could not show. One step can be all that separates two rows: the "Region Forcing
    // Chains" grid is the "Forcing X-Chain" grid after its r3c3<>7, with "134789" turned into
    // "13489".
    const char* grid;
};

// Grids from rating calibration puzzles at the step where each kind of chain is the next hint.
inline const ChainCase CHAIN_CASES[] = {
    {Producer::Static, "Bidirectional X-Cycle", 6.5, "r7c4<>7",
     "15 3 1568 267 12 9 267 4 68 9 68 2 68 37 4 5 37 1 14 7 48 236 5 168 23 9 268 12 18 3 458 9 7 46 125 456 1257 4 "
     "1578 35 6 58 239 12 579 6 9 57 1 234 23 8 37 457 3 2 69 467 47 56 1 8 579 8 5 147 9 123 13 47 6 24 47 16 679 "
     "2567 8 126 49 25 3"},
    {Producer::Static, "Bidirectional Y-Cycle", 6.8, "r5c6<>3 r6c2<>9 r7c4<>1 r8c3<>7",
     "3 5 6 18 7 18 2 9 4 29 7 29 36 4 36 8 5 1 8 4 1 9 5 2 7 3 6 26 1 23 4 36 5 9 8 7 7 39 4 38 1 389 6 2 5 569 89 58 "
     "2 69 7 4 1 3 19 2 3789 167 39 169 5 4 89 1459 69 579 17 8 149 3 67 2 49 368 789 5 2 349 1 67 89"},
    {Producer::Static, "Bidirectional Cycle", 7.1, "r4c3<>4 r4c4<>7",
     "3 8 5 6 27 1 247 2479 479 1 67 9 5 278 4 368 27 368 47 2 46 789 3 89 5 1 68 4678 679 12468 237 6789 5 23478 2479 "
     "134789 59 3 248 278 1 28 2478 6 59 678 5679 1268 4 6789 2368 2378 2579 135789 29 1 7 239 5 239 46 8 46 28 4 3 1 "
     "68 268 9 57 57 5689 59 68 89 4 7 1 3 2"},
    {Producer::Static, "Turbot Fish", 6.6, "r6c1<>4",
     "59 6 2 3 1 4 8 59 7 14589 3 4589 58 6789 5679 2 16 59 1589 7 589 2 689 569 4 16 3 4578 2458 4578 9 24678 12567 "
     "57 3 16 6 589 1 58 378 357 579 4 2 34579 2459 34579 14 2467 12567 579 8 16 2 58 578 6 39 39 1 57 4 347 49 3479 "
     "14 5 12 6 279 8 459 1 6 7 24 8 3 259 59"},
    {Producer::Static, "Forcing X-Chain", 6.7, "r3c3<>7",
     "6 4789 2 14789 5 479 1389 179 39 1789 5789 15789 1789 169 3 1689 4 2 13789 4789 134789 14789 1469 2 1689 15679 "
     "569 4 3 5679 1579 2 8 169 1569 569 789 1 56789 34579 349 45679 2 3569 48 289 25689 5689 13459 1349 4569 7 13569 "
     "48 5 4689 134689 2 7 149 3469 69 369 279 24679 4679 3459 349 459 4569 8 1 139 49 1349 6 8 1459 3459 2 7"},
    {Producer::Static, "Forcing Chain", 7.1, "r5c2<>4",
     "4 8 7 3 12 12 56 9 56 59 59 3 6 48 48 2 7 1 1 2 6 57 9 57 3 8 4 7 34 5 89 348 489 1 6 2 69 13469 49 2 1346 57 8 "
     "34 57 28 1346 28 57 1346 14 57 34 9 58 45 1 48 7 6 9 2 3 3 67 89 1 28 289 4 5 67 26 4679 249 49 5 3 67 1 8"},
    {Producer::Nishio, "Nishio Forcing Chains", 7.6, "r5c5<>1",
     "6 179 14789 3 1789 2 5 479 89 489 5 34789 4789 6789 46789 3489 1 2 1489 2 134789 5 1789 1489 3489 34679 3689 7 4 "
     "2 6 1389 5 1389 39 389 189 169 1689 279 12379 1379 1369 5 4 3 169 5 489 189 1489 1689 2 7 2 8 4679 1 5 3679 349 "
     "3469 369 59 13679 1679 789 4 36789 2 3689 15 459 1369 1469 289 23689 3689 7 34689 15"},
    {Producer::Multiple, "Cell Forcing Chains", 8.3, "r8c5<>3",
     "25 1267 8 4 257 2569 1269 3 19 245 1267 147 3 257 2569 12689 1689 189 9 236 23 268 28 1 5 7 4 7 9 256 1256 1245 "
     "8 136 146 13 238 238 236 126 1234 7 169 1469 5 1 4 356 9 35 356 78 2 78 348 1378 9 1578 6 345 1378 18 2 6 5 17 "
     "1278 1238 23 4 189 13789 2348 12378 147 178 9 34 1378 5 6"},
    {Producer::Multiple, "Region Forcing Chains", 8.5, "r6c2<>6",
     "6 4789 2 14789 5 479 1389 179 39 1789 5789 15789 1789 169 3 1689 4 2 13789 4789 13489 14789 1469 2 1689 15679 "
     "569 4 3 5679 1579 2 8 169 1569 569 789 1 56789 34579 349 45679 2 3569 48 289 25689 5689 13459 1349 4569 7 13569 "
     "48 5 4689 134689 2 7 149 3469 69 369 279 24679 4679 3459 349 459 4569 8 1 139 49 1349 6 8 1459 3459 2 7"},
    {Producer::Dynamic, "Dynamic Contradiction Forcing Chains", 8.9, "r8c3<>3",
     "3478 6 3478 5 28 1 478 9 24 1 2 78 46 9 46 78 5 3 9 5 48 23 238 7 1468 12468 1246 2356 4 2359 8 136 239 16 7 126 "
     "367 39 2379 12349 1346 2349 5 1246 8 26 8 1 7 246 5 469 3 2469 348 139 3489 13469 5 3469 2 1468 7 23458 139 "
     "23589 123469 7 23469 134689 1468 14569 2345 7 6 12349 1234 8 1349 14 1459"},
    {Producer::Dynamic, "Dynamic Double Forcing Chains", 8.9, "r5c7<>8",
     "57 24 8 3 9 24 1 67 567 139 6 179 5 1478 148 4789 2 38 139 1249 2579 248 1278 6 45789 349 358 689 3 269 1 2468 7 "
     "468 5 268 1568 128 57 2468 3 2458 4678 146 9 1567 128 4 2689 2568 589 3 167 1268 4689 5 1369 4689 1468 1489 2 "
     "13679 1367 1469 7 169 2469 12456 3 569 8 156 2 189 1369 7 1568 1589 56 1369 4"},
    {Producer::Dynamic, "Dynamic Cell Forcing Chains", 9.0, "r8c2<>4",
     "6 4789 2 14789 5 479 1389 179 39 1789 5789 15789 1789 169 3 1689 4 2 13789 4789 13489 14789 1469 2 1689 1567 569 "
     "4 3 5679 1579 2 8 169 1569 569 789 1 56789 34579 349 45679 2 3569 48 289 2589 5689 13459 1349 4569 7 13569 48 5 "
     "4689 13489 2 7 149 3469 69 369 279 24679 479 3459 349 459 4569 8 1 139 49 1349 6 8 1459 3459 2 7"},
    {Producer::Dynamic, "Dynamic Region Forcing Chains", 9.0, "r1c6<>9",
     "6 4789 2 14789 5 479 1389 179 39 1789 5789 15789 1789 169 3 1689 4 2 13789 4789 13489 14789 1469 2 1689 1567 569 "
     "4 3 5679 1579 2 8 169 1569 569 789 1 56789 34579 349 45679 2 3569 48 289 2589 5689 13459 1349 4569 7 13569 48 5 "
     "4689 13489 2 7 149 3469 69 369 279 267 479 3459 349 459 4569 8 1 139 49 1349 6 8 1459 3459 2 7"},
    {Producer::DynamicPlus, "Dynamic Contradiction Forcing Chains (+)", 9.7, "r6c1<>3",
     "12567 2457 12467 13679 13459 34567 1379 1359 8 15678 578 3 1679 159 5678 4 159 2 1578 9 147 1378 2 34578 137 6 "
     "157 12358 23458 124 348 7 9 136 13458 1456 35789 34578 479 348 6 1 2 34589 459 1389 6 149 5 38 2 1389 7 149 "
     "23679 237 8 123679 1349 367 5 149 14679 3679 1 679 3679 3458 3457 68 2 4679 4 27 5 126789 189 678 1679 189 3"},
    {Producer::DynamicPlus, "Dynamic Double Forcing Chains (+)", 9.4, "r5c1<>7",
     "23457 235 6 3489 2489 239 23479 349 1 234 8 124 13469 1249 7 2349 5 246 9 123 1247 1346 5 1236 8 346 2467 235678 "
     "123569 125789 1579 169 4 13579 1369 5678 678 4 15789 157 3 159 579 2 5678 3567 13569 1579 2 169 8 134579 13469 "
     "4567 2458 26 3 1458 7 1256 1245 14 9 2456 7 459 369 1249 369 1245 8 245 1 259 24589 4589 2489 259 6 7 3"},
    // The hardest step of a puzzle the reference rates 10.3.
    {Producer::Nested, "Dynamic Region Forcing Chains (+ Forcing Chains)", 10.3, "r6c5<>4",
     "12567 2457 12467 134679 13459 34567 1379 1359 8 15678 578 3 16789 1589 5678 4 159 2 1578 9 147 13478 2 34578 137 "
     "6 157 12358 23458 124 348 7 9 1368 13458 1456 35789 34578 479 348 6 1 2 34589 459 1389 6 149 5 348 2 1389 7 149 "
     "23679 237 8 1234679 1349 3467 5 149 14679 3679 1 679 346789 34589 345678 6789 2 4679 4 27 5 126789 189 678 16789 "
     "189 3"},
    {Producer::Nested, "Dynamic Contradiction Forcing Chains (+ Multiple Forcing Chains)", 11.2, "r4c6<>3",
     "2568 45678 24567 268 2467 1 247 3 9 2689 14678 12467 23689 23467 34679 1247 12478 5 289 1478 3 289 5 479 6 12478 "
     "12478 235 345 8 135 9 357 123457 1247 6 7 34569 456 1356 136 2 8 149 134 1 3569 256 4 367 8 23579 279 237 36 "
     "1367 9 1236 8 346 12347 5 1247 3568 2 157 13569 1346 34569 13479 14678 13478 4 13568 156 7 1236 3569 1239 12689 "
     "1238"},
};

// One step on the rated path of a puzzle. Unlike a ChainCase, it starts from the givens, so the
// steps before it have to be played first, and a change in any of them can move the technique to
// another number. One puzzle can serve several rows: the one for FullHouse is also used at steps
// 1, 4, 6, 9 and 18.
struct TechniqueCase {
    // Unique in the table and made of letters and digits only, which is also what gtest demands of
    // a parameter name. It separates rows of one technique, such as the hidden and naked forms of
    // type 3.
    const char* name;
    // The 81 cells row by row, with a dot for a blank.
    const char* puzzle;
    // Counts eliminations as well as placements, so it is not the number of digits filled in so
    // far.
    int step;              // 1-based
    // The whole line is given, so a row fixes the cells and digits as well as the technique. In
    // "2.3 Naked Single: r1c6 = 9" the difficulty is 2.3, the technique ends at the colon and the
    // rest is the hint's text. Rewording a hint means changing its rows here.
    const char* expected;  // difficulty, technique: text
};

// gtest prints a test parameter through this operator, which it finds because it stands in the
// same namespace as the type. Without it, a failure would show the bytes of the struct, mostly
// pointer values.
inline std::ostream& operator<<(std::ostream& out, const TechniqueCase& c)
{
    return out << c.name;
}

// Puzzles whose rated path applies each technique up to aligned triplet exclusion.
inline const TechniqueCase TECHNIQUES[] = {
    {"FullHouse", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 13,
     "1.0 Hidden Single: r1c2 = 1 (row 1)"},
    {"HiddenSingleInBox", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 1,
     "1.2 Hidden Single: r6c2 = 4 (box 4)"},
    {"HiddenSingleInLine", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 9,
     "1.5 Hidden Single: r1c3 = 7 (row 1)"},
    {"DirectPointing", ".98.1....2......6.............3.2.5..84.........6.........4.8.93..5...........1..", 4,
     "1.7 Direct Pointing: 8 in box 5 column 5 leaves r8c6 = 8 (box 8)"},
    {"DirectHiddenPair", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 18,
     "2.0 Direct Hidden Pair: {2,6} in r5c6 r6c6 (box 5) leaves r4c6 = 7"},
    {"NakedSingle", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 6,
     "2.3 Naked Single: r1c6 = 9"},
    {"DirectHiddenTriplet", "1.....3.8.7.4..............2.3.1...........958.........5.6...7.....8.2...4.......", 14,
     "2.5 Direct Hidden Triplet: {1,2,3} in r3c4 r5c4 r9c4 (column 4) leaves r4c4 = 8"},
    {"Pointing", "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......", 4,
     "2.6 Pointing: 2 in box 5 column 6 removes r1c6 r2c6 r3c6"},
    {"Claiming", ".524.........7.1..............8.2...3.....6...9.5.....1.6.3...........897........", 16,
     "2.8 Claiming: 9 in column 5 box 5 removes r5c4 r5c6"},
    {"NakedPair", "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", 28,
     "3.0 Naked Pair: {5,7} in r6c4 r6c7 (row 6) removes 5 from r6c6 r6c9, 7 from r6c6 r6c9"},
    {"XWing", ".8...4.5....7..3............1..85...6.....2......4....3.26............417........", 32,
     "3.2 X-Wing: 9 in rows 2,5 columns 2,6 removes r3c2 r3c6 r6c2 r8c2"},
    {"HiddenPair", "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", 26,
     "3.4 Hidden Pair: {2,8} in r6c1 r6c3 (box 4) removes 3 from r6c3, 4 from r6c3, 6 from r6c1, 9 from r6c1 r6c3"},
    {"NakedTriplet", "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...", 12,
     "3.6 Naked Triplet: {3,6,9} in r7c4 r7c5 r7c6 (box 8) removes 3 from r8c4 r8c6, 6 from r9c5, 9 from r8c6 "
     "r9c5"},
    {"Swordfish", "..8.9.1...6.5...2......6....3.1.7.5.........9..4...3...5....2...7...3.8.2..7....4", 6,
     "3.8 Swordfish: 7 in columns 3,5,7 rows 2,3,5 removes r2c1 r2c9 r3c1 r3c8 r3c9 r5c1 r5c8"},
    {"HiddenTriplet", "..84...3....3.....9....157479...8........7..514.....2...9.6...2.5....4......9..56", 8,
     "4.0 Hidden Triplet: {1,4,7} in r2c3 r8c3 r9c3 (column 3) removes 2 from r2c3 r8c3 r9c3, 3 from r8c3 r9c3, 6 "
     "from r2c3 r8c3"},
    {"XYWing", "48.3............71.2.......7.5....6....2..8.............1.76...3.....4......5....", 34,
     "4.2 XY-Wing: pivot r7c1 {5,8} wings r8c3 {8,9} r2c1 {5,9} removes 9 from r2c3 r9c1"},
    {"XYZWing", "....14....3....2...7..........9...3.6.1.............8.2.....1.4....5.6.....7.8...", 30,
     "4.4 XYZ-Wing: pivot r9c1 {4,5,9} wings r8c2 {4,9} r1c1 {5,9} removes 9 from r8c1"},
    {"UniqueRectangleType1", "..5...987.4..5...1..7......2...48....9.1.....6..2.....3..6..2.......9.7.......5..", 9,
     "4.5 Unique Rectangle type 1: r2c1 r3c1 r3c4 r2c4 on {8,9} removes 8 from r3c4, 9 from r3c4"},
    {"UniqueRectangleType2", "1.....7.9.4...72..8.........7..1..6.3.......5.6..4..2.........8..53...7.7.2....46", 22,
     "4.5 Unique Rectangle type 2: r5c3 r4c3 r4c7 r5c7 on {4,8} removes 9 from r4c4 r4c6"},
    {"UniqueRectangleType3Hidden", "3.6.7...........518.........1.4.5...7.....6.....2......2.....4.....8.3.....5.....",
     27,
     "4.5 Unique Rectangle type 3: r1c4 r1c6 r5c6 r5c4 on {1,8} hidden set {1,8} in box 5 removes 3 from r5c5, 9 "
     "from r5c5"},
    {"UniqueRectangleType3Naked", "..............1..2..3....4......5.3..6........7..28......4........93.8...25.....7",
     27,
     "4.8 Unique Rectangle type 3: r8c1 r8c3 r2c3 r2c1 on {6,7} naked set {4,5,8,9} in box 1 removes 8 from r1c1 "
     "r1c3 r3c1, 9 from r1c1 r1c3"},
    {"UniqueRectangleType4", "6..3.2....5.....1..........7.26............543.........8.15........4.2........7..", 18,
     "4.5 Unique Rectangle type 4: r8c9 r9c9 r9c1 r8c1 on {1,5} removes 1 from r8c1 r9c1"},
    {"UniqueLoopOfSix", "..4..28193..6792....2...6..6..7...5..9....3..........1.....456....3.....2.1......", 33,
     "4.6 Unique Loop type 1: r3c8 r3c9 r7c9 r7c2 r9c2 r9c8 on {3,7} removes 3 from r9c8, 7 from r9c8"},
    {"UniqueLoopOfTen", "........1.....2.34..5.6........78....1......2.4.....1....4.......8...5..9.7......", 43,
     "5.0 Unique Loop type 1: r2c2 r3c2 r3c9 r7c9 r7c8 r5c8 r5c1 r6c1 r6c7 r2c7 on {7,8} removes 7 from r7c9, 8 "
     "from r7c9"},
    {"NakedQuad", ".................1..2.34..........2..5.....346..1........62.7.....8...5..74......", 34,
     "5.0 Naked Quad: {2,3,4,5} in r1c1 r1c4 r1c7 r1c9 (row 1) removes 3 from r1c2, 5 from r1c3"},
    {"Jellyfish", "................12..3.45................567..18......9.....35...2.......91.2.....", 48,
     "5.2 Jellyfish: 7 in columns 1,2,6,9 rows 2,3,7,8 removes r2c4 r3c8"},
    {"BugType1", ".8...4.5....7..3............1..85...6.....2......4....3.26............417........", 61,
     "5.6 Bivalue Universal Grave type 1: r3c3 {7} removes 3 from r3c3, 6 from r3c3"},
    {"BugType2", "................12....34..5.....63....2........78........1....7.6....4..43.2.....", 47,
     "5.7 Bivalue Universal Grave type 2: r2c5 {9} r3c7 {9} removes 9 from r2c7 r3c4"},
    {"BugType3", "..............1..2..3....45..........56.4....7.....12......8......63.7..24.......", 48,
     "5.8 Bivalue Universal Grave type 3: r1c2 {8} r1c3 {9} r1c7 {8} naked set {8,9} in row 1 removes 8 from r1c9"},
    {"BugType4", "................12..3.45........65...1.......62.3........2...6...5...4...7...8...", 45,
     "5.7 Bivalue Universal Grave type 4: r6c7 {8} r6c9 {7} in box 6 removes 7 from r6c7, 8 from r6c9"},
    {"AlignedPairExclusion", ".................1..2..3.4......25...1......67..........5...38...8.6.....4.17....", 37,
     "6.2 Aligned Pair Exclusion: r1c8 r2c8 (excluders r2c7 r3c9 r6c8 r8c8) removes 9 from r1c8"},
    {"AlignedTripletExclusion", ".237....68...6.59.9.....7......4.97.3.7.96..2.........5..47.........2....8.......", 17,
     "7.5 Aligned Triplet Exclusion: r4c2 r5c2 r6c2 (excluders r3c2 r4c1 r6c1) removes 1 from r6c2, 4 from r6c2, 5 "
     "from r6c2"},
};

}  // namespace rating_cases

#endif
