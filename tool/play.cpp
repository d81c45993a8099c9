#include "play.h"

#include "pipeline.h"

namespace sudoku_tool {

int Play(const PlayRequest&, std::ostream& diagnostics)
{
    diagnostics << PROGRAM_NAME << ": play: not yet built\n";
    return STATUS_TROUBLE;
}

}  // namespace sudoku_tool
