// The fixed array type the solver keeps its state in: the runtime's
// range-tested array, zero-based. The benchmark builds the solver a second
// time with its own header of this name first on the include path, on plain
// arrays of the same interface: the yardstick of the range tests' cost.
#ifndef SOLVER_ARRAY_H
#define SOLVER_ARRAY_H

#include "bounded-array"

template <int Size, typename Element>
using SolverArray = nurvo::fixed_size_array<Size, Element, 0>;

#endif
