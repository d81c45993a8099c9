// The header compiles as C++ and the library links through the CMake package.
#include <sudoku/sudokutool.h>

#include <cstdio>
#include <cstring>

int main()
{
    char solution[SUDOKUTOOL_BOARD_SIZE];
    sudokutool_error error;
    const sudokutool_status status = sudokutool_solve("123", solution, nullptr, &error);
    if (status != SUDOKUTOOL_INVALID || std::strcmp(error.message, "expected 81 cells, found 3") != 0) {
        std::fprintf(stderr, "%s: %s\n", sudokutool_status_text(status), error.message);
        return 1;
    }
    return 0;
}
