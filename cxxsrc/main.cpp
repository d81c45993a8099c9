// Program entry: one fixed demonstration of the engine.
#include <cstdio>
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

// Flushes std::cout and the C stdout that carries its text.
// Guarantees: true exactly when neither has met a write error in the whole run.
bool StandardOutputDelivered()
{
    std::cout.flush();
    const bool streamFailed = std::cout.fail();
    const bool flushFailed = std::fflush(stdout) != 0;
    return !streamFailed && !flushFailed && std::ferror(stdout) == 0;
}

}  // namespace

// A violated array constraint is not caught: it ends the program by the standard handling.
// Returns 0 when the whole demonstration reached standard output, 1 (with one line on
// standard error) when writing it failed.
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
    if (!StandardOutputDelivered()) {
        std::cerr << "sudoku: error writing standard output" << std::endl;
        return 1;
    }
    return 0;
}
