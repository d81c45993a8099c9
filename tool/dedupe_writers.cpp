/*
 * Finds which boards have come before, and writes either the records whose board is new or, at the
 * end, each distinct board with its count. The first way turns a board into a digest and asks
 * DigestSet::Insert whether it is new; the second hands it to FormCounts::Add, which packs it, and
 * unpacks the entries in Finish. Both tables probe slot by slot from a hash and double before they
 * pass three quarters full. Boards are compared as they stand, so they must arrive in canonical
 * form.
 */
#include "dedupe_writers.h"

#include <cassert>
#include <string>

#include "text_forms.h"

namespace sudoku_tool {

namespace {

constexpr std::size_t FIRST_SLOTS = 64;
constexpr int CELLS = 81;
constexpr int CELLS_PER_GROUP = 3;
constexpr int BITS_PER_GROUP = 10;

// True when a table of slots holding size entries should grow before one more.
bool Crowded(std::size_t size, std::size_t slots)
{
    // With 64 slots a 48th entry still fits (4 * 48 = 192 = 3 * 64); a 49th (196 > 192) asks for
    // growth first. The free quarter is what ends the probing loops.
    return 4 * (size + 1) > 3 * slots;
}

// A well-mixed hash of a packed form: its bytes eight at a time, each word
// mixed in by splitmix64's finaliser.
template <std::size_t Size>
std::size_t HashOf(const std::array<std::uint8_t, Size>& bytes)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (std::size_t offset = 0; offset < Size; offset += 8) {
        std::uint64_t word = 0;
        // The last word may be short: for 34 bytes the fifth takes bytes 32 and 33, and its other
        // bits stay 0.
        for (std::size_t k = offset; k < Size && k < offset + 8; ++k) {
            word |= static_cast<std::uint64_t>(bytes[k]) << (8 * (k - offset));
        }
        hash ^= word;
        hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
        hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
        hash ^= hash >> 31;
    }
    return static_cast<std::size_t>(hash);
}

std::string FormText(const Sudoku::Board& form)
{
    std::string line = BoardLine(form);
    line.pop_back();
    return line;
}

class FirstRecordsWriter : public FormWriter {
public:
    std::string Write(std::ostream& output, const Answer& answer, const BoardLabel& label) override
    {
        // A record that cannot be read has its diagnostic, and no line here.
        const Sudoku::Board* const board = BoardOf(answer);
        // Insert both asks and records, so a second record with the same form fails the test.
        if (board != nullptr && _seen.Insert(Canon::DigestOf(FormText(*board)))) {
            assert(label.text != nullptr);
            output << *label.text;
        }
        return "";
    }

    std::string Finish(std::ostream&) override { return ""; }

private:
    DigestSet _seen;
};

class FormCountsWriter : public FormWriter {
public:
    std::string Write(std::ostream&, const Answer& answer, const BoardLabel&) override
    {
        if (const Sudoku::Board* const board = BoardOf(answer)) {
            _counts.Add(*board);
        }
        return "";
    }

    std::string Finish(std::ostream& output) override
    {
        _counts.ForEach(
            [&output](std::uint64_t count, const Sudoku::Board& form) { output << count << ' ' << BoardLine(form); });
        return "";
    }

private:
    FormCounts _counts;
};

}  // namespace

bool DigestSet::Insert(const Canon::Digest& digest)
{
    if (digest == Canon::Digest()) {
        const bool added = !_holdsZero;
        _holdsZero = true;
        return added;
    }
    if (_slots.empty() || Crowded(_size, _slots.size())) {
        Grow();
    }
    // Stands for a remainder only because the slot count is a power of two: 64 slots give the mask
    // 63.
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = digest.low & mask;; slot = (slot + 1) & mask) {
        if (_slots[slot] == digest) {
            return false;
        }
        if (_slots[slot] == Canon::Digest()) {
            _slots[slot] = digest;
            ++_size;
            return true;
        }
    }
}

void DigestSet::Grow()
{
    std::vector<Canon::Digest> old(_slots.empty() ? FIRST_SLOTS : 2 * _slots.size());
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    // The digests are known to differ, so each takes the first free slot without being compared,
    // and _size stays as it is.
    for (const Canon::Digest& digest : old) {
        if (digest != Canon::Digest()) {
            std::size_t slot = digest.low & mask;
            while (_slots[slot] != Canon::Digest()) {
                slot = (slot + 1) & mask;
            }
            _slots[slot] = digest;
        }
    }
}

void FormCounts::Add(const Sudoku::Board& form)
{
    if (_slots.empty() || Crowded(_entries.size(), _slots.size())) {
        Grow();
    }
    const Entry entry = Pack(form);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t slot = HashOf(entry.packed) & mask;; slot = (slot + 1) & mask) {
        if (_slots[slot] == 0) {
            _entries.push_back(entry);
            // The entry is pushed first, so the size is its index plus one: the first entry is
            // stored as 1, and 0 stays the mark of a free slot.
            _slots[slot] = static_cast<std::uint32_t>(_entries.size());
            return;
        }
        Entry& held = _entries[_slots[slot] - 1];
        // The hash only picks where to look; the packed forms decide, so two forms that meet in a
        // slot keep separate counts.
        if (held.packed == entry.packed) {
            const std::uint64_t count = Count(held) + 1;
            held.countHigh = static_cast<std::uint16_t>(count >> 32);
            held.countLow = static_cast<std::uint32_t>(count);
            return;
        }
    }
}

void FormCounts::Grow()
{
    // The old slots need no copy: they are filled anew from _entries, whose order and indexes do
    // not change.
    _slots.assign(_slots.empty() ? FIRST_SLOTS : 2 * _slots.size(), 0);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        const Entry& entry = _entries[index];
        std::size_t slot = HashOf(entry.packed) & mask;
        while (_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        _slots[slot] = static_cast<std::uint32_t>(index + 1);
    }
}

FormCounts::Entry FormCounts::Pack(const Sudoku::Board& form)
{
    // Must start at zero: the loop below only sets bits, and Add compares the whole array, with
    // the two bits left over at its end (27 groups of 10 bits fill 270 of 272).
    Entry entry{};
    entry.countLow = 1;
    for (int group = 0; group < CELLS / CELLS_PER_GROUP; ++group) {
        unsigned value = 0;
        for (int k = 0; k < CELLS_PER_GROUP; ++k) {
            const int cell = CELLS_PER_GROUP * group + k;
            // Cells 1, 2, 3 make 123; the largest value, 999, fits in ten bits. Cell 13 is row 13
            // / 9 + 1 = 2, column 13 % 9 + 1 = 5.
            value = 10 * value + form[cell / 9 + 1][cell % 9 + 1];
        }
        for (int bit = 0; bit < BITS_PER_GROUP; ++bit) {
            if ((value >> bit & 1U) != 0) {
                const int at = BITS_PER_GROUP * group + bit;
                entry.packed[static_cast<std::size_t>(at / 8)] |= static_cast<std::uint8_t>(1U << (at % 8));
            }
        }
    }
    return entry;
}

Sudoku::Board FormCounts::Unpack(const Entry& entry)
{
    Sudoku::Board form;
    for (int group = 0; group < CELLS / CELLS_PER_GROUP; ++group) {
        unsigned value = 0;
        for (int bit = 0; bit < BITS_PER_GROUP; ++bit) {
            const int at = BITS_PER_GROUP * group + bit;
            value |= (entry.packed[static_cast<std::size_t>(at / 8)] >> (at % 8) & 1U) << bit;
        }
        // Goes from the last cell to the first, as value % 10 gives the last digit: 123 yields 3,
        // 2, 1.
        for (int k = CELLS_PER_GROUP - 1; k >= 0; --k) {
            const int cell = CELLS_PER_GROUP * group + k;
            form[cell / 9 + 1][cell % 9 + 1] = static_cast<unsigned char>(value % 10);
            value /= 10;
        }
    }
    return form;
}

std::uint64_t FormCounts::Count(const Entry& entry)
{
    return static_cast<std::uint64_t>(entry.countHigh) << 32 | entry.countLow;
}

std::unique_ptr<FormWriter> MakeFirstRecordsWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<FirstRecordsWriter>();
}

std::unique_ptr<FormWriter> MakeFormCountsWriter(const OutputSettings& /*settings*/)
{
    return std::make_unique<FormCountsWriter>();
}

}  // namespace sudoku_tool
