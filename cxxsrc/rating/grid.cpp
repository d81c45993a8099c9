/*
 * Builds the fixed tables of houses and peers, and keeps a grid's values and candidates in step as
 * cells are filled. A grid starts with every candidate open; a board or a set of marks then
 * narrows it through Remove and Place. A placed cell has a value and no candidates, and its peers
 * have lost its digit.
 */
#include "rating/grid.h"

namespace rating {

// Later passes read tables that earlier ones filled, so their order matters: cellHouses, then
// houseCells, then peers, then the sets. Houses 0-8 are boxes, 9-17 rows and 18-26 columns.
Geometry Geometry::Build()
{
    Geometry g;
    for (int c = 0; c < CELL_COUNT; ++c) {
        const Cell cell = static_cast<Cell>(c);
        const House box = static_cast<House>(BoxOf(cell));
        const House row = static_cast<House>(9 + RowOf(cell));
        const House column = static_cast<House>(18 + ColumnOf(cell));
        g.cellHouses[c][0] = box;
        g.cellHouses[c][1] = row;
        g.cellHouses[c][2] = column;
    }
    nurvo::fixed_size_array<HOUSE_COUNT, int, 0> filled;
    for (int c = 0; c < CELL_COUNT; ++c) {
        for (int k = 0; k < 3; ++k) {
            const House h = g.cellHouses[c][k];
            // Read before the increment on the next line, so it is the cell's slot in
            // houseCells[h].
            g.indexInHouse[c][k] = static_cast<std::uint8_t>(filled[h]);
            g.houseCells[h][filled[h]++] = static_cast<Cell>(c);
        }
    }
    for (int c = 0; c < CELL_COUNT; ++c) {
        int count = 0;
        for (int k = 0; k < 3; ++k) {
            for (const Cell other : g.houseCells[g.cellHouses[c][k]]) {
                // A box shares cells with the row and column, so repeats are skipped: the box
                // gives 8 peers, the row 6 more and the column 6 more, 20 in all.
                bool listed = other == c;
                for (int i = 0; i < count && !listed; ++i) {
                    listed = g.peers[c][i] == other;
                }
                if (!listed) {
                    g.peers[c][count++] = other;
                }
            }
        }
    }
    for (int c = 0; c < CELL_COUNT; ++c) {
        for (const Cell peer : g.peers[c]) {
            g.peerSet[c].Add(peer);
        }
    }
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        for (const Cell cell : g.houseCells[h]) {
            g.houseSet[h].Add(cell);
        }
    }
    return g;
}

CandidateGrid::CandidateGrid()
{
    for (Digits& candidates : candidates_) {
        candidates = ALL_DIGITS;
    }
    for (std::uint16_t& positions : positions_) {
        positions = 0x1FF;
    }
    for (std::uint8_t& blanks : blanks_) {
        blanks = 9;
    }
}

CandidateGrid::CandidateGrid(const Sudoku::Board& board) : CandidateGrid()
{
    for (int c = 0; c < CELL_COUNT; ++c) {
        const Digit d = board[RowOf(static_cast<Cell>(c)) + 1][ColumnOf(static_cast<Cell>(c)) + 1];
        // A value above 9 raises "index out of range".
        nurvo::array_check::index(d, 10);
        if (d != 0) {
            Place(static_cast<Cell>(c), d);
        }
    }
}

CandidateGrid CandidateGrid::FromMarks(const nurvo::fixed_size_array<CELL_COUNT, Digits, 0>& candidates)
{
    CandidateGrid grid;
    for (int c = 0; c < CELL_COUNT; ++c) {
        for (Digit d = 1; d <= 9; ++d) {
            if ((candidates[c] & DigitBit(d)) == 0) {
                grid.Remove(static_cast<Cell>(c), d);
            }
        }
    }
    const Geometry& geometry = Geometry::Get();
    for (int c = 0; c < CELL_COUNT; ++c) {
        const Digits only = candidates[c];
        if (only == 0 || (only & (only - 1)) != 0) {
            continue;
        }
        bool peerHolds = false;
        for (const Cell peer : geometry.peers[c]) {
            // Two peers down to the same single digit block each other, so both stay unplaced and
            // keep that candidate.
            peerHolds = peerHolds || (grid.Candidates(peer) & only) != 0;
        }
        if (!peerHolds) {
            grid.Place(static_cast<Cell>(c), static_cast<Digit>(__builtin_ctz(only) + 1));
        }
    }
    return grid;
}

void CandidateGrid::Place(Cell c, Digit d)
{
    const Geometry& geometry = Geometry::Get();
    for (Digit other = 1; other <= 9; ++other) {
        Remove(c, other);
    }
    // Placing again in a filled cell replaces the value but mustn't lower the blank counts a
    // second time.
    if (values_[c] == 0) {
        for (int k = 0; k < 3; ++k) {
            --blanks_[geometry.cellHouses[c][k]];
        }
    }
    values_[c] = d;
    for (const Cell peer : geometry.peers[c]) {
        Remove(peer, d);
    }
}

bool CandidateGrid::Full() const
{
    // Tests only that each cell has a value, not that the values agree with each other.
    for (const Digit value : values_) {
        if (value == 0) {
            return false;
        }
    }
    return true;
}

Sudoku::Board CandidateGrid::ToBoard() const
{
    Sudoku::Board board;
    for (int c = 0; c < CELL_COUNT; ++c) {
        board[RowOf(static_cast<Cell>(c)) + 1][ColumnOf(static_cast<Cell>(c)) + 1] = values_[c];
    }
    return board;
}

bool CandidateGrid::operator==(const CandidateGrid& other) const
{
    // Compares values and candidates; positions and blank counts are left out.
    for (int c = 0; c < CELL_COUNT; ++c) {
        if (values_[c] != other.values_[c] || candidates_[c] != other.candidates_[c]) {
            return false;
        }
    }
    return true;
}

}  // namespace rating
