// The candidates of a record replayed step by step as explain's answers
// give them: each cell's digit and candidates, and the names of cells and
// candidates those answers use. Plain values and functions of their arguments.
#ifndef SUDOKU_TESTS_CANDIDATE_REPLAY_H
#define SUDOKU_TESTS_CANDIDATE_REPLAY_H

#include <string>
#include <vector>

namespace candidate_replay {

// Pencil marks being replayed: each cell's digit (0 blank) and candidates (bit d - 1).
struct Replay {
    std::vector<int> values = std::vector<int>(81, 0);
    std::vector<unsigned> candidates = std::vector<unsigned>(81, 0x1FF);

    static bool Peers(int a, int b)
    {
        return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3));
    }

    void Place(int cell, int digit)
    {
        values[cell] = digit;
        candidates[cell] = 0;
        for (int peer = 0; peer < 81; ++peer) {
            if (Peers(cell, peer)) {
                candidates[peer] &= ~(1U << (digit - 1));
            }
        }
    }

    bool Has(int cell, int digit) const { return (candidates[cell] >> (digit - 1) & 1U) != 0; }

    // The starting candidates of a line of 81 cells or of 729 pencil marks.
    static Replay Of(const std::string& record)
    {
        Replay replay;
        if (record.size() == 729) {
            for (int cell = 0; cell < 81; ++cell) {
                replay.candidates[cell] = 0;
                for (int digit = 1; digit <= 9; ++digit) {
                    if (record[cell * 9 + digit - 1] != '.') {
                        replay.candidates[cell] |= 1U << (digit - 1);
                    }
                }
            }
            return replay;
        }
        for (int cell = 0; cell < 81; ++cell) {
            if (record[cell] >= '1' && record[cell] <= '9') {
                replay.Place(cell, record[cell] - '0');
            }
        }
        return replay;
    }
};

// "r3c5" or the cell of "r3c5#7", "r3c5=7", "r3c5<>7": 0..80.
inline int CellOf(const std::string& name)
{
    return (name[1] - '1') * 9 + name[3] - '1';
}

inline int DigitOf(const std::string& name)
{
    return name.back() - '0';
}

}  // namespace candidate_replay

#endif
