// Transformations as a row map, a column map (each on the board or its
// transpose) and a digit map; composition composes the maps.
#include "transform.h"

#include <cassert>
#include <utility>

#include "draw_source.h"

namespace {

constexpr int SIDE = 9;
constexpr int THREE = 3;
constexpr int LAST = SIDE - 1;

// The type serves two ranges: a row or column map holds source indexes 0..8, while a digit map
// holds digits 1..9, with the replacement for digit d at index d - 1.
typedef Transformation::IndexMap IndexMap;
typedef Transformation::OrderOfThree OrderOfThree;

IndexMap IdentityMap()
{
    IndexMap map;
    for (int k = 0; k < SIDE; ++k) {
        map[k] = static_cast<std::uint8_t>(k);
    }
    return map;
}

IndexMap ReversedMap()
{
    IndexMap map;
    for (int k = 0; k < SIDE; ++k) {
        map[k] = static_cast<std::uint8_t>(LAST - k);
    }
    return map;
}

// Size values that are all in range and never repeat must cover the whole range, so no separate
// check for a missing value is needed. The subtraction is done in int: with first = 1, a value of
// 0 becomes -1 and is refused before it can index seen.
template <int Size>
bool IsPermutation(const nurvo::fixed_size_array<Size, std::uint8_t, 0>& values, int first)
{
    nurvo::fixed_size_array<Size, bool, 0> seen;
    for (int k = 0; k < Size; ++k) {
        const int value = values[k] - first;
        if (value < 0 || value >= Size || seen[value]) {
            return false;
        }
        seen[value] = true;
    }
    return true;
}

// A row or column map that moves bands (stacks) and the lines within them as wholes.
IndexMap LineMap(const OrderOfThree& groupFrom, const nurvo::fixed_size_array<THREE, OrderOfThree, 0>& lineFrom)
{
    assert(IsPermutation(groupFrom, 0));
    IndexMap map;
    for (int group = 0; group < THREE; ++group) {
        assert(IsPermutation(lineFrom[group], 0));
        for (int line = 0; line < THREE; ++line) {
            map[THREE * group + line] = static_cast<std::uint8_t>(THREE * groupFrom[group] + lineFrom[group][line]);
        }
    }
    return map;
}

OrderOfThree IdentityOrder()
{
    OrderOfThree order;
    for (int k = 0; k < THREE; ++k) {
        order[k] = static_cast<std::uint8_t>(k);
    }
    return order;
}

}  // namespace

// Starts as the identity, so the factories below set just the parts in which their transformation
// differs from it.
Transformation::Transformation() : rowFrom_(IdentityMap()), columnFrom_(IdentityMap())
{
    for (int k = 0; k < SIDE; ++k) {
        digitFor_[k] = static_cast<std::uint8_t>(k + 1);
    }
}

Transformation Transformation::Transpose()
{
    Transformation transformation;
    transformation.transposed_ = true;
    return transformation;
}

// Turns are clockwise: after one, the top left cell holds what was at the bottom left. Zero
// matches no branch and gives the identity.
Transformation Transformation::Rotate(int quarterTurns)
{
    assert(quarterTurns >= 0 && quarterTurns <= 3);
    Transformation transformation;
    if (quarterTurns == 1) {
        // Cell (r, c) takes (8 - c, r): the transpose's (r, 8 - c).
        transformation.transposed_ = true;
        // When transposed, Apply takes the board's row from columnFrom_ and its column from
        // rowFrom_, so reversing columnFrom_ supplies the 8 - c.
        transformation.columnFrom_ = ReversedMap();
    } else if (quarterTurns == 2) {
        transformation.rowFrom_ = ReversedMap();
        transformation.columnFrom_ = ReversedMap();
    } else if (quarterTurns == 3) {
        // Cell (r, c) takes (c, 8 - r): the transpose's (8 - r, c).
        transformation.transposed_ = true;
        transformation.rowFrom_ = ReversedMap();
    }
    return transformation;
}

Transformation Transformation::MirrorRows()
{
    Transformation transformation;
    transformation.rowFrom_ = ReversedMap();
    return transformation;
}

Transformation Transformation::MirrorColumns()
{
    Transformation transformation;
    transformation.columnFrom_ = ReversedMap();
    return transformation;
}

Transformation Transformation::Relabel(const IndexMap& digitFor)
{
    assert(IsPermutation(digitFor, 1));
    Transformation transformation;
    transformation.digitFor_ = digitFor;
    return transformation;
}

// The character at position k replaces digit k + 1, so "234567891" turns 1 into 2 and 9 into 1. On
// failure transformation keeps its old value.
bool Transformation::ParseRelabel(const std::string& text, Transformation& transformation)
{
    if (text.size() != static_cast<std::size_t>(SIDE)) {
        return false;
    }
    IndexMap digitFor;
    for (int k = 0; k < SIDE; ++k) {
        const char character = text[static_cast<std::size_t>(k)];
        if (character < '1' || character > '9') {
            return false;
        }
        digitFor[k] = static_cast<std::uint8_t>(character - '0');
    }
    // Relabel merely asserts this, so text with a repeated digit such as "112345678" has to be
    // turned away here.
    if (!IsPermutation(digitFor, 1)) {
        return false;
    }
    transformation = Relabel(digitFor);
    return true;
}

Transformation Transformation::Arrange(bool transposed, const OrderOfThree& bandFrom,
                                       const nurvo::fixed_size_array<3, OrderOfThree, 0>& rowFrom,
                                       const OrderOfThree& stackFrom,
                                       const nurvo::fixed_size_array<3, OrderOfThree, 0>& columnFrom,
                                       const IndexMap& digitFor)
{
    assert(IsPermutation(digitFor, 1));
    Transformation transformation;
    // With transposed set, both line maps refer to the transpose: bandFrom then picks among the
    // board's stacks and stackFrom among its bands.
    transformation.transposed_ = transposed;
    transformation.rowFrom_ = LineMap(bandFrom, rowFrom);
    transformation.columnFrom_ = LineMap(stackFrom, columnFrom);
    transformation.digitFor_ = digitFor;
    return transformation;
}

Transformation Transformation::Random(std::uint64_t seed, std::uint64_t index)
{
    // All draws come from this one source in sequence, so adding or moving one changes what the
    // later ones receive.
    DrawSource source(seed, index);
    const bool transposed = source.Below(2) == 1;
    OrderOfThree bandFrom = IdentityOrder();
    OrderOfThree stackFrom = IdentityOrder();
    nurvo::fixed_size_array<3, OrderOfThree, 0> rowFrom;
    nurvo::fixed_size_array<3, OrderOfThree, 0> columnFrom;
    // Shuffling starts from an identity order, so the result is still a permutation, as LineMap
    // asserts.
    source.Shuffle(bandFrom);
    source.Shuffle(stackFrom);
    for (int k = 0; k < THREE; ++k) {
        rowFrom[k] = IdentityOrder();
        columnFrom[k] = IdentityOrder();
        source.Shuffle(rowFrom[k]);
        source.Shuffle(columnFrom[k]);
    }
    IndexMap digitFor;
    for (int k = 0; k < SIDE; ++k) {
        digitFor[k] = static_cast<std::uint8_t>(k + 1);
    }
    source.Shuffle(digitFor);
    return Arrange(transposed, bandFrom, rowFrom, stackFrom, columnFrom, digitFor);
}

Transformation Transformation::Then(const Transformation& next) const
{
    // next reads cell (r, c) of this result, which this takes from (rowFrom_[r],
    // columnFrom_[c]); through next's transpose, rows come from columns.
    Transformation combined;
    // Two transpositions cancel out, so the result is transposed when exactly one of the two is.
    combined.transposed_ = transposed_ != next.transposed_;
    for (int k = 0; k < SIDE; ++k) {
        if (next.transposed_) {
            combined.rowFrom_[k] = columnFrom_[next.rowFrom_[k]];
            combined.columnFrom_[k] = rowFrom_[next.columnFrom_[k]];
        } else {
            combined.rowFrom_[k] = rowFrom_[next.rowFrom_[k]];
            combined.columnFrom_[k] = columnFrom_[next.columnFrom_[k]];
        }
        // This digit map acts first and next's second. If this turns 1 into 5 and next turns 5
        // into 3, entry 0 becomes next.digitFor_[4], which is 3.
        combined.digitFor_[k] = next.digitFor_[digitFor_[k] - 1];
    }
    return combined;
}

Sudoku::Board Transformation::Apply(const Sudoku::Board& board) const
{
    Sudoku::Board result;
    for (int row = 0; row < SIDE; ++row) {
        for (int column = 0; column < SIDE; ++column) {
            const int sourceRow = rowFrom_[row];
            const int sourceColumn = columnFrom_[column];
            const std::uint8_t value =
                transposed_ ? board[sourceColumn + 1][sourceRow + 1] : board[sourceRow + 1][sourceColumn + 1];
            // A blank stays blank. It has no entry in the digit map, and looking it up would index
            // -1.
            result[row + 1][column + 1] = value == 0 ? 0 : digitFor_[value - 1];
        }
    }
    return result;
}

// Compares the stored maps, not their effect on a particular board: two transformations that give
// the same result for one symmetric board can still be unequal.
bool Transformation::operator==(const Transformation& other) const
{
    return transposed_ == other.transposed_ && rowFrom_ == other.rowFrom_ && columnFrom_ == other.columnFrom_ &&
           digitFor_ == other.digitFor_;
}
