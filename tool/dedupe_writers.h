// The writers of dedupe: each answer's board is a canonical form (canon.h).
// The forms seen are kept in little memory: without --count a 128-bit digest
// of each (Canon::DigestOf), with --count the form packed in 34 bytes and its
// count; at most 64 bytes per distinct form in either case.
#ifndef SUDOKU_TOOL_DEDUPE_WRITERS_H
#define SUDOKU_TOOL_DEDUPE_WRITERS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "canon.h"
#include "output_form.h"

namespace sudoku_tool {

// The digests of distinct forms: an open-addressed table, at most three
// quarters full. Owns its table.
class DigestSet {
public:
    // Adds digest; true when it was not there before.
    bool Insert(const Canon::Digest& digest);

    std::size_t Size() const { return _size; }

private:
    void Grow();

    // An empty slot holds the all-zero digest; a digest that is all zero is
    // kept aside in _holdsZero.
    std::vector<Canon::Digest> _slots;
    std::size_t _size = 0;
    bool _holdsZero = false;
};

// Distinct forms with their counts, in order of first appearance. Owns its entries.
class FormCounts {
public:
    // A form packed: three cells (0 a blank) a ten-bit group, and its count
    // in 48 bits. A plain value.
    struct Entry {
        std::array<std::uint8_t, 34> packed;
        std::uint16_t countHigh;
        std::uint32_t countLow;
    };

    // Counts form once more (1-based cells, 0 = blank).
    void Add(const Sudoku::Board& form);

    // Calls write(count, form) for each form in order of first appearance.
    template <typename Write>
    void ForEach(Write write) const
    {
        for (const Entry& entry : _entries) {
            write(Count(entry), Unpack(entry));
        }
    }

private:
    static Entry Pack(const Sudoku::Board& form);
    static Sudoku::Board Unpack(const Entry& entry);
    static std::uint64_t Count(const Entry& entry);
    void Grow();

    // Entries in order of first appearance; a deque grows without copying.
    std::deque<Entry> _entries;
    // Open-addressed: index + 1 into _entries, 0 for a free slot.
    std::vector<std::uint32_t> _slots;
};

static_assert(sizeof(FormCounts::Entry) == 40, "a counted form takes 40 bytes");

// dedupe: each record whose form has not come before, as it was read
// (BoardLabel::text); an answer without a board as its verdict on a line.
std::unique_ptr<FormWriter> MakeFirstRecordsWriter(const OutputSettings& settings);

// dedupe --count: nothing per answer; at the end "N FORM" a line for each
// distinct form, in order of first appearance.
std::unique_ptr<FormWriter> MakeFormCountsWriter(const OutputSettings& settings);

}  // namespace sudoku_tool

#endif
