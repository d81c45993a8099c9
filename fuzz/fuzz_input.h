// What the board fuzz targets share: the input read as a stream of bytes,
// boards as 81 raw cells and their text in failure reports.
#ifndef SUDOKU_FUZZ_INPUT_H
#define SUDOKU_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_input {

// The runtime's message for an index outside a range.
const char* const INDEX_OUT_OF_RANGE = "array_constraint_exception: index out of range";

typedef unsigned char Cells[81];

// A digit per cell; a value above 9 as its decimal number in parentheses.
inline std::string Text(const Cells cells)
{
    std::string text;
    for (int k = 0; k < 81; ++k) {
        if (cells[k] <= 9) {
            text += static_cast<char>('0' + cells[k]);
        } else {
            text += "(" + std::to_string(cells[k]) + ")";
        }
    }
    return text;
}

// The fuzzer's input as bytes and little-endian words; zeros past its end.
// Does not own the input, which must outlive it.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size), _next(0) {}

    std::uint8_t Byte() { return _next < _size ? _data[_next++] : 0; }

    std::uint32_t Word()
    {
        std::uint32_t word = 0;
        for (int k = 0; k < 4; ++k) {
            word |= static_cast<std::uint32_t>(Byte()) << (8 * k);
        }
        return word;
    }

    bool AtEnd() const { return _next >= _size; }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _next;
};

// Blanks the cells that the bits of the input's next 11 bytes name (bit b of
// byte i: cell 8i + b), at most maxBlanks of them; returns how many.
inline int BlankCells(InputReader& input, Cells cells, int maxBlanks)
{
    int blanks = 0;
    for (int byte = 0; byte < 11; ++byte) {
        const std::uint8_t bits = input.Byte();
        for (int bit = 0; bit < 8; ++bit) {
            const int k = byte * 8 + bit;
            if (k < 81 && ((bits >> bit) & 1) != 0 && blanks < maxBlanks) {
                cells[k] = 0;
                ++blanks;
            }
        }
    }
    return blanks;
}

}  // namespace fuzz_input

#endif
