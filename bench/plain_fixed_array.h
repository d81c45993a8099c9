// A value array with the interface the solver uses of nurvo::fixed_size_array
// (zero when default-constructed, element index i at storage position
// i - LowerBound, computed 64 bits wide as there) but without the range test.
// The solver built with SOLVER_PLAIN_ARRAYS runs on it: the yardstick of the
// checked solver. Owns its elements; a plain value.
#ifndef SUDOKU_PLAIN_FIXED_ARRAY_H
#define SUDOKU_PLAIN_FIXED_ARRAY_H

#include <cstdint>

template <int Size, typename ElementType, int LowerBound>
class plain_fixed_array {
    static_assert(Size > 0, "a fixed array holds at least one element");

public:
    // Every element zero.
    plain_fixed_array() : _data{} {}

    // Requires: LowerBound <= index < LowerBound + Size (not checked).
    ElementType& operator[](int index) { return _data[static_cast<std::int64_t>(index) - LowerBound]; }
    const ElementType& operator[](int index) const { return _data[static_cast<std::int64_t>(index) - LowerBound]; }

private:
    ElementType _data[Size];
};

#endif
