/*
 * Answers membership, emptiness and count queries on a bit set of cell-digit candidates, and words
 * cells, houses, digits and removals as the one-based text that finders put into their hints.
 */
#include "rating/hint.h"

namespace rating {

bool CandidateSet::Contains(Cell c, Digit d) const
{
    // Nine bits per cell with digit 1 lowest: cell 10 with digit 3 is bit 92, so word 1, bit 28.
    const int bit = c * 9 + d - 1;
    return (words_[bit / 64] >> (bit % 64) & 1U) != 0;
}

bool CandidateSet::Empty() const
{
    for (const std::uint64_t word : words_) {
        if (word != 0) {
            return false;
        }
    }
    return true;
}

int CandidateSet::Count() const
{
    int count = 0;
    for (const std::uint64_t word : words_) {
        count += CellSet::CountWord(word);
    }
    return count;
}

bool CandidateSet::operator==(const CandidateSet& other) const
{
    for (int word = 0; word < WORDS; ++word) {
        if (words_[word] != other.words_[word]) {
            return false;
        }
    }
    return true;
}

std::string CellName(Cell c)
{
    return "r" + std::to_string(RowOf(c) + 1) + "c" + std::to_string(ColumnOf(c) + 1);
}

std::string HouseName(House h)
{
    // Houses 0 to 8 are boxes, 9 to 17 rows and 18 to 26 columns, so 13 gives kind 1 and "row 5".
    const int kind = h / 9;
    return std::string(kind == 0 ? "box " : kind == 1 ? "row " : "column ") + std::to_string(h % 9 + 1);
}

std::string DigitsText(Digits digits)
{
    std::string text = "{";
    for (Digit d = 1; d <= 9; ++d) {
        if ((digits & DigitBit(d)) != 0) {
            text += (text.size() > 1 ? "," : "") + std::to_string(d);
        }
    }
    return text + "}";
}

std::string CellsText(const CellSet& cells)
{
    std::string text;
    cells.ForEach([&text](Cell c) { text += (text.empty() ? "" : " ") + CellName(c); });
    return text;
}

std::string RemovalsText(const CandidateSet& removals)
{
    std::string text;
    for (Digit d = 1; d <= 9; ++d) {
        std::string cells;
        // The set is walked once per digit to group the cells by digit, as in "3 from r1c2 r4c2, 5
        // from r1c2".
        removals.ForEach([&cells, d](Cell c, Digit removed) {
            if (removed == d) {
                cells += " " + CellName(c);
            }
        });
        if (!cells.empty()) {
            text += (text.empty() ? "" : ", ") + std::to_string(d) + " from" + cells;
        }
    }
    return text;
}

}  // namespace rating
