/*
 * Checks that Canon gives one form to puzzles that can be rearranged and relabelled into each
 * other, and different forms to puzzles that cannot. A shared table of puzzles feeds several
 * tests: a line is parsed into a board, its form is taken, and that is compared with the form of a
 * transformed board, with a second pass, or with SlowForm, a search that does not use Canon. Order
 * in the table matters, since one test takes the first three entries and another passes the index
 * to the drawing of transformations.
 */
#include "canon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "test_boards.h"
#include "transform.h"

namespace {

using test_boards::BoardFromText;

constexpr int SIDE = 9;
constexpr int CELLS = 81;

// Puzzles of every kind the form must handle.
const std::vector<std::string>& TablePuzzles()
{
    // Built on the first call and kept, so the returned reference stays valid and the tests read
    // the same strings.
    static const std::vector<std::string> puzzles = {
        // 17 givens
        ".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
        ".................1.....2.3......45....1.6.....4......7....8.4....9...2..3.61...9.",
        ".................1..2.34...............1.5.6..73...8......8.2.4.5.......61..9....",
        ".................1..2.34...............1.5.6...78..2.......94.8.5.......16..7....",
        // generated, minimal
        ".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91",
        "5...........7....9..4.123.....3....1......9.7..1...65..154.9...4....3....92..6.35",
        "..1..8....93...7..........1...5.2..67...6315.....7..8.2....1...9.....54....83.2..",
        "2......1......76.8.8.61....71.32....3........9.4..5..7...1...4....9.3...4......93",
        // complete grids; the second is carried into itself by many arrangements
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179",
        "123456789456789123789123456234567891567891234891234567345678912678912345912345678",
        // the second grid's cells in the columns 1, 4, 7: moving the stacks round and
        // relabelling carries it into itself
        "1..4..7..4..7..1..7..1..4..2..5..8..5..8..2..8..2..5..3..6..9..6..9..3..9..3..6..",
        // a half turn that swaps 1 and 2, 3 and 4, 5 and 6 carries it into itself
        "1...3.......5.......2.........4.........7.........3.........1.......6.......4...2",
        // edge cases: no given, one given, a board that breaks the rules
        ".................................................................................",
        "........................................5........................................",
        "11.......1.......................................................................",
    };
    return puzzles;
}

// Entry i names which of three things (bands, stacks, or the lines inside one) goes to place i.
typedef std::array<std::size_t, 3> OrderOfThree;

std::vector<OrderOfThree> OrdersOfThree()
{
    std::vector<OrderOfThree> orders;
    // next_permutation steps upward and returns false after the last order, so the loop has to
    // start from the smallest, 0 1 2, to collect all six.
    OrderOfThree order = {0, 1, 2};
    do {
        orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

// An arrangement being written: its characters so far and the labels given.
struct Written {
    std::array<char, CELLS> text{};
    // Indexed by the puzzle's digit, 1 to 9; a zero entry means the digit has not been met yet.
    // Place 0 stays unused because blanks get no label.
    std::array<char, 10> labelOf{};
    char labelsUsed = 0;

    // Appends one value of the arrangement, where 0 is a blank. Cells have to be written in
    // reading order, because a digit gets the next free label when it is first met: the values 5,
    // 0, 5, 3 become "1.12".
    void Write(std::size_t cell, int value)
    {
        char character = '.';
        if (value != 0) {
            char& label = labelOf[static_cast<std::size_t>(value)];
            if (label == 0) {
                label = static_cast<char>('1' + labelsUsed++);
            }
            character = label;
        }
        text[cell] = character;
    }
};

// The form by brute force: every one of the 2 * 1296 * 1296 arrangements is
// written out with its digits numbered in order of first appearance, and the
// smallest string kept. Writing an arrangement stops as soon as the string
// so far is larger than the smallest one: the rest cannot make it smaller.
// The first row is written a stack at a time, so that one larger stack drops
// every arrangement of the columns after it.
std::string SlowForm(const std::string& puzzle)
{
    constexpr std::size_t side = SIDE;
    const std::vector<OrderOfThree> orders = OrdersOfThree();
    // Six orders of the bands times six orders of rows within each of three bands make 6 * 6 * 6 *
    // 6 = 1296 maps.
    std::vector<std::array<std::size_t, side>> rowMaps;
    for (const OrderOfThree& bands : orders) {
        for (const OrderOfThree& first : orders) {
            for (const OrderOfThree& second : orders) {
                for (const OrderOfThree& third : orders) {
                    const std::array<OrderOfThree, 3> within = {first, second, third};
                    std::array<std::size_t, side> map{};
                    for (std::size_t row = 0; row < side; ++row) {
                        // The map goes from a row of the arrangement to the row it is read from,
                        // and within is picked by the new band, not the old one. With bands 2 0 1
                        // and second 0 2 1, row 4 lies in new band 1 at place 1 and reads row 3 *
                        // 0 + 2 = 2.
                        map[row] = 3 * bands[row / 3] + within[row / 3][row % 3];
                    }
                    rowMaps.push_back(map);
                }
            }
        }
    }
    std::array<char, CELLS> best{};
    best.fill('~');  // above every character of a form
    // Whether the first length characters are larger, or smaller, than best's.
    const auto larger = [&](const Written& written, std::size_t length) {
        // True only when best is strictly smaller, so an arrangement that ties so far is kept and
        // decided by later cells. As '.' sorts below the digits, "..1" beats ".1." and the
        // smallest string has its blanks as far forward as possible.
        return std::lexicographical_compare(best.begin(), best.begin() + length, written.text.begin(),
                                            written.text.begin() + length);
    };
    const auto smallerStart = [&](const Written& written, std::size_t length) {
        return std::lexicographical_compare(written.text.begin(), written.text.begin() + length, best.begin(),
                                            best.begin() + length);
    };
    for (int transposed = 0; transposed < 2; ++transposed) {
        std::array<std::array<int, side>, side> values{};
        for (std::size_t cell = 0; cell < CELLS; ++cell) {
            const char character = puzzle[cell];
            // Swapping row and column covers the mirrored half of the arrangements: cell 1, at row
            // 0 and column 1, lands in row 1 and column 0.
            const std::size_t row = transposed != 0 ? cell % side : cell / side;
            const std::size_t column = transposed != 0 ? cell / side : cell % side;
            values[row][column] = character == '.' ? 0 : character - '0';
        }
        for (const auto& rowFrom : rowMaps) {
            const auto& top = values[rowFrom[0]];
            for (const OrderOfThree& stacks : orders) {
                // The three column loops share this array and do not restore it. That works
                // because each loop rewrites only its own three entries before they are read,
                // leaving the choices of the loops around it in place.
                std::array<std::size_t, side> columnFrom{};
                Written start;
                // Writes the first row's stack slot with its columns in order.
                const auto writeSlot = [&](Written& written, std::size_t slot, const OrderOfThree& order) {
                    for (std::size_t k = 0; k < 3; ++k) {
                        // Slot 1 with stacks[1] = 2 and order 1 0 2 fills new column 3 from old
                        // column 3 * 2 + 1 = 7.
                        columnFrom[3 * slot + k] = 3 * stacks[slot] + order[k];
                        written.Write(3 * slot + k, top[columnFrom[3 * slot + k]]);
                    }
                };
                for (const OrderOfThree& first : orders) {
                    // Working on a copy drops the labels along with the text when the next order
                    // is tried; labels left over from a rejected order would change the numbering.
                    Written afterFirst = start;
                    writeSlot(afterFirst, 0, first);
                    // Being larger in the first three characters settles it for the 36 orders of
                    // the other two slots, which are skipped together.
                    if (larger(afterFirst, 3)) {
                        continue;
                    }
                    for (const OrderOfThree& second : orders) {
                        Written afterSecond = afterFirst;
                        writeSlot(afterSecond, 1, second);
                        if (larger(afterSecond, 6)) {
                            continue;
                        }
                        for (const OrderOfThree& third : orders) {
                            Written written = afterSecond;
                            writeSlot(written, 2, third);
                            if (larger(written, side)) {
                                continue;
                            }
                            // The row is not larger here, so it is either equal to best's or
                            // already smaller. If it is smaller, the remaining cells are written
                            // without comparing, since nothing after can undo that.
                            bool smaller = smallerStart(written, side);
                            std::size_t cell = side;
                            for (; cell < CELLS; ++cell) {
                                written.Write(cell, values[rowFrom[cell / side]][columnFrom[cell % side]]);
                                // While the two strings are equal, the first differing cell
                                // decides: a larger character abandons the arrangement, a smaller
                                // one makes it the new best once it is complete.
                                if (!smaller && written.text[cell] != best[cell]) {
                                    if (written.text[cell] > best[cell]) {
                                        break;
                                    }
                                    smaller = true;
                                }
                            }
                            // The end is reached only without the break, so the text is smaller
                            // than best or equal to it; copying an equal one changes nothing.
                            if (cell == CELLS) {
                                best = written.text;
                            }
                        }
                    }
                }
            }
        }
    }
    return std::string(best.begin(), best.end());
}

// Takes 24 drawn transformations of each puzzle. One Canon serves all the calls, so anything
// carried over from one board to the next could show as a mismatch too. The message names the
// puzzle and the draw, which is enough to repeat a failure.
TEST(CanonTest, FormIsTheSameForEveryTransformationOfAPuzzle)
{
    Canon canon;
    for (std::size_t which = 0; which < TablePuzzles().size(); ++which) {
        const Sudoku::Board puzzle = BoardFromText(TablePuzzles()[which]);
        const std::string form = canon.FormOf(puzzle);
        for (std::uint64_t index = 0; index < 24; ++index) {
            const Transformation drawn = Transformation::Random(which, index);
            ASSERT_EQ(canon.FormOf(drawn.Apply(puzzle)), form) << TablePuzzles()[which] << " draw " << index;
        }
    }
}

TEST(CanonTest, FormIsAnEquivalentPuzzleAndItsOwnForm)
{
    Canon canon;
    for (const std::string& text : TablePuzzles()) {
        const std::string form = canon.FormOf(BoardFromText(text));
        // With the length fixed at 81, equal numbers of blanks on the next line also mean equal
        // numbers of givens.
        ASSERT_EQ(form.size(), 81U);
        EXPECT_EQ(std::count(form.begin(), form.end(), '.'), std::count(text.begin(), text.end(), '.')) << text;
        char highestLabel = '0';
        for (const char character : form) {
            if (character != '.') {
                // Starting from '0', the first digit must be 1, and a later one may exceed the
                // highest so far by at most one: "1.2" passes, while in "1.3" the 3 is above 1 +
                // 1.
                EXPECT_LE(character, highestLabel + 1) << "digits numbered in order of appearance: " << form;
                highestLabel = std::max(highestLabel, character);
            }
        }
        EXPECT_EQ(canon.FormOf(BoardFromText(form)), form);
    }
}

TEST(CanonTest, FormMatchesBruteForce)
{
    // Not the boards of fewer than two givens (see the next test): the brute
    // force writes every arrangement of them to the end.
    std::vector<std::string> puzzles;
    // Fewer than 80 blanks means at least two givens, so this leaves out the empty board and the
    // board with a single 5 but keeps the one that breaks the rules.
    std::copy_if(TablePuzzles().begin(), TablePuzzles().end(), std::back_inserter(puzzles),
                 [](const std::string& puzzle) { return std::count(puzzle.begin(), puzzle.end(), '.') < CELLS - 1; });
    for (const char* more : {
             "................12....34...........3..2.......567........2...7.3.518....8.....4..",
             "................12....345.......36.7..8.......12.5.......2.....47....3..6........",
             "................12..3..4.........3....5...6...7..18......7..49..8.......21.5.....",
             "................12..3..4........3....5..1....62......7...52.......6...3...7...48.",
             ".2.9...4..1..58........2.5.9......18.5..8.9..........3..9......76.49....4...2.3.5",
             ".9....5......4..297...8.....1...9........5.422.371......1....6.42......7..9.5.28.",
             "..8.9.1....4..13...7.68..........84...6.3.5...9......28.......7..1..5...9.74.....",
             "8..654............3.....16.64...1...2...8..4....9.5.........9...9.....83..1..75..",
         }) {
        puzzles.push_back(more);
    }
    // A given moved to another blank of its box: the same number of givens and of each digit.
    puzzles.push_back("................1......2.3......3.2...1.4......5....6..3......4.7..8...962...7...");
    puzzles.push_back(".23.........739.....9....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91");
    puzzles.push_back("1...3.......5.......2.........4.........7...2.....3.........1.......6.......4....");
    Canon canon;
    for (const std::string& puzzle : puzzles) {
        EXPECT_EQ(canon.FormOf(BoardFromText(puzzle)), SlowForm(puzzle)) << puzzle;
    }
}

// A lone given can be moved to any cell, and the smallest string puts it last; whatever its digit,
// it is the first met and becomes 1.
TEST(CanonTest, FormOfABoardOfOneGivenOrNoneIsBlanksAndThenA1)
{
    Canon canon;
    EXPECT_EQ(canon.FormOf(Sudoku::Board()), std::string(CELLS, '.'));
    for (int cell = 0; cell < CELLS; ++cell) {
        Sudoku::Board board;
        // Board rows and columns count from 1: cell 40 is board[5][5] and gets 5. The digit
        // follows the column, so each of the nine digits is tried in each row.
        board[cell / SIDE + 1][cell % SIDE + 1] = static_cast<unsigned char>(cell % SIDE + 1);
        EXPECT_EQ(canon.FormOf(board), std::string(CELLS - 1, '.') + "1") << cell;
    }
}

TEST(CanonTest, InequivalentPuzzlesWithTheSameCountsDiffer)
{
    // Each pair: one given moved, or two grids; the same clue and digit counts.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {".................1.....2.3......3.2...1.4......5....6..3......4.7..8...962...7...",
         "................1......2.3......3.2...1.4......5....6..3......4.7..8...962...7..."},
        {".23........739.....9.....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91",
         ".23.........739.....9....43.....94.8..4..7...5..8...2.....6.5...3.97.....56.3..91"},
        {"534678912672195348198342567859761423426853791713924856961537284287419635345286179",
         "123456789456789123789123456234567891567891234891234567345678912678912345912345678"},
        {"1...3.......5.......2.........4.........7.........3.........1.......6.......4...2",
         "1...3.......5.......2.........4.........7...2.....3.........1.......6.......4...."},
    };
    Canon canon;
    for (const auto& pair : pairs) {
        std::string first = pair.first;
        std::string second = pair.second;
        // Equal sorted strings mean as many blanks and as many of each digit, so a form that
        // depended on those counts alone could not tell the pair apart.
        std::sort(first.begin(), first.end());
        std::sort(second.begin(), second.end());
        ASSERT_EQ(first, second) << "same counts";
        EXPECT_NE(canon.FormOf(BoardFromText(pair.first)), canon.FormOf(BoardFromText(pair.second))) << pair.first;
    }
}

TEST(CanonTest, EveryPuzzleOfSeventeenGivensInTheTableIsItsOwnForm)
{
    // The published list of 17-given puzzles is written in this form.
    Canon canon;
    // Relies on the first three entries of the table being written as forms already; an entry
    // inserted before them has to be one too.
    for (std::size_t which = 0; which < 3; ++which) {
        EXPECT_EQ(canon.FormOf(BoardFromText(TablePuzzles()[which])), TablePuzzles()[which]);
    }
}

TEST(CanonTest, FormOfAValueAboveNineIsRefused)
{
    Sudoku::Board board;
    // Stands outside EXPECT_THROW, so the board itself has to accept 10 and the refusal has to
    // come from FormOf.
    board[5][5] = 10;
    Canon canon;
    EXPECT_THROW(canon.FormOf(board), nurvo::array_constraint_exception);
}

TEST(CanonTest, DigestsOfEqualFormsAgreeAndOfDistinctFormsDiffer)
{
    Canon canon;
    std::set<std::pair<std::uint64_t, std::uint64_t>> digests;
    std::set<std::string> forms;
    for (const std::string& text : TablePuzzles()) {
        const std::string form = canon.FormOf(BoardFromText(text));
        forms.insert(form);
        const Canon::Digest digest = Canon::DigestOf(form);
        // Goes through the form of the rotated board, so the digests agree only if the forms do.
        EXPECT_EQ(digest, Canon::DigestOf(canon.FormOf(Transformation::Rotate(1).Apply(BoardFromText(text)))));
        digests.insert({digest.high, digest.low});
    }
    // Compared with the number of distinct forms rather than the size of the table, so equivalent
    // entries would not upset it; two forms sharing a digest would leave fewer digests than forms.
    EXPECT_EQ(digests.size(), forms.size());
    // Forms one character apart.
    std::string form(CELLS, '.');
    std::set<std::pair<std::uint64_t, std::uint64_t>> nearDigests;
    for (int cell = 0; cell < CELLS; ++cell) {
        // The 1 is taken back at the end of each round, so exactly one cell is filled at a time
        // and the 81 strings are all distinct. A digest that ignored position would give a single
        // value.
        form[static_cast<std::size_t>(cell)] = '1';
        const Canon::Digest digest = Canon::DigestOf(form);
        nearDigests.insert({digest.high, digest.low});
        form[static_cast<std::size_t>(cell)] = '.';
    }
    EXPECT_EQ(nearDigests.size(), 81U);
}

}  // namespace
