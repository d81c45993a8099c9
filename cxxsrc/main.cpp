// Program entry: one fixed demonstration of the engine.
#include <iostream>
#include <string>

#include "bounded-array"
#include "std"
#include "sudoku.h"
#include "sudoku_test.h"

namespace {

// Writes labelText followed by the image of verdict.
void WriteRuleLine(const char* labelText, bool verdict)
{
    const nurvo::runtime_fixed_size_array<char> image = nurvo::bool_image(verdict);
    const nurvo::array_reference<const char> imageView(image);
    const std::string label(labelText);
    const nurvo::array_reference<const char> labelView(label);
    const std::string line = labelView + imageView;
    std::cout << line << std::endl;
}

}  // namespace

// A violated array constraint is not caught: it ends the program by the standard handling.
int main(int /*argc*/, char** /*argv*/)  // NOLINT(bugprone-exception-escape)
{
    Sudoku::INIT();
    Sudoku::Board b1;
    WriteSampleBoard(b1);
    Sudoku::Board b2;
    bool unableToFinish = false;
    Sudoku::InitBoard(b2);
    std::cout << "Board1:" << std::endl;
    Sudoku::DisplayBoard(b1);
    std::cout << "Board2:" << std::endl;
    Sudoku::DisplayBoard(b2);
    WriteRuleLine("B1 Satisfies Rules: ", Sudoku::CheckBoard(b1));
    WriteRuleLine("B2 Satisfies Rules: ", Sudoku::CheckBoard(b2));
    Sudoku::FinishBoard(b1, unableToFinish);
    WriteCompletion(b1, unableToFinish);
    return 0;
}
