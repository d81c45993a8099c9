// The solver's array type for its plain build: the interface the solver uses
// of nurvo::fixed_size_array (zero when default-constructed, element index i
// at storage position i, computed 64 bits wide as there) without the range
// test. The benchmark puts this folder first on the include path of the
// solver's second build, where it stands in for the engine's solver_array.h:
// the yardstick of the checked solver. Owns its elements; a plain value.
#ifndef SOLVER_ARRAY_H
#define SOLVER_ARRAY_H

#include <cstdint>

template <int Size, typename Element>
class SolverArray {
    static_assert(Size > 0, "a fixed array holds at least one element");

public:
    // Every element zero.
    SolverArray() : _data{} {}

    // Requires: 0 <= index < Size (not checked).
    Element& operator[](int index) { return _data[static_cast<std::int64_t>(index)]; }
    const Element& operator[](int index) const { return _data[static_cast<std::int64_t>(index)]; }

private:
    Element _data[Size];
};

#endif
