// The canonical form of a puzzle: the smallest 81-character string (cells
// row-major, '.' a blank, a blank smaller than every digit) over every
// equivalent puzzle. Two puzzles are equivalent when one becomes the other by
// transposition, a permutation of the bands, of the rows within each band, of
// the stacks, of the columns within each stack (3,359,232 arrangements) and a
// relabelling of the nine digits. Equivalent puzzles have the same form; a
// complete grid is a puzzle without blanks. Any board of values 0..9 has a
// form, also one that breaks the rules.
//
// Canon owns the buffers of its search and reuses them from one puzzle to the
// next; one Canon serves one thread at a time. Movable, not copyable. Digest
// is a plain value.
#ifndef CANON_H
#define CANON_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sudoku.h"

class Canon {
public:
    // Cells of a form.
    static constexpr int CELLS = 81;

    // A 128-bit digest of a form: a well-mixed hash of its 81 bytes, not the
    // form itself. Distinct forms share a digest with a chance of about
    // n * n / 2^129 among n forms; equal forms always share it.
    struct Digest {
        std::uint64_t high = 0;
        std::uint64_t low = 0;

        bool operator==(const Digest& other) const { return high == other.high && low == other.low; }
        bool operator!=(const Digest& other) const { return !(*this == other); }
    };

    // A hash function object for unordered containers of digests.
    struct DigestHash {
        std::size_t operator()(const Digest& digest) const { return static_cast<std::size_t>(digest.low); }
    };

    // The canonical form of puzzle (1-based, 0 = blank): 81 characters, '.'
    // or '1'..'9', the digits numbered in order of first appearance.
    // Raises "index out of range" when a cell holds a value above 9.
    std::string FormOf(const Sudoku::Board& puzzle);

    // The digest of form. Requires: form has CELLS characters (asserted).
    static Digest DigestOf(const std::string& form);

    Canon();
    ~Canon();
    Canon(const Canon&) = delete;
    Canon& operator=(const Canon&) = delete;
    Canon(Canon&&) noexcept;
    Canon& operator=(Canon&&) noexcept;

private:
    class Search;
    std::unique_ptr<Search> search_;
};

#endif
