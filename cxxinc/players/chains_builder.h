// The chain builder the remote pair, turbot fish, X-chain and XY-chain finders
// of the players' scale share: it walks every chain of one shape on a board
// and collects those that delete something.
//
// Links. Every candidate d of a cell c has its links, in this order:
//   - XY-chains and remote pairs, c bivalue: the link in c to its other digit
//     (strong);
//   - the other cells holding d in c's row, then in its column (unit order),
//     then in its box, leaving out the box's cells in c's row or column (they
//     were listed under the line). X-chains and turbot fish: strong when that
//     unit holds d in two cells only, weak otherwise; XY-chains and remote
//     pairs: always weak.
//   XY-chains use bivalue cells only, remote pairs only bivalue cells with the
//   start cell's two digits.
//
// Walk. Start cells ascending, each of their digits ascending, then depth
// first through the link lists. Links alternate strong, weak, strong, ...: at
// a strong position only strong links (XY-chains and remote pairs: the link
// in the cell), at a weak position any link (a strong one then serves as
// weak; XY-chains and remote pairs: a link to another cell). No cell is
// entered twice; a link back to the start cell ends its branch, and an
// X-chain or turbot fish may end there. At most 20 links; a turbot fish has
// exactly 3.
//
// Report. X-chains, XY-chains and turbot fish: after an odd number of links,
// at least 3, that end on the start digit, the cells seeing both ends lose the
// start digit (an X-chain back on its start cell: every peer of it). Remote
// pairs: at 4, 6, 8 or 10 cells, every cell seeing two chain cells whose
// places differ by an odd number of at least 3 loses both digits.
//
// Keeping. Turbot fish: every chain reported. The others: one chain per set
// of eliminations, the first found of the shortest length; a later chain
// with the same set that is strictly shorter is kept as well.
#ifndef PLAYERS_CHAINS_BUILDER_H
#define PLAYERS_CHAINS_BUILDER_H

#include <cstdint>
#include <vector>

#include "bounded-array"
#include "cancellation.h"
#include "players/board.h"

namespace players {

enum class ChainShape : std::uint8_t { RemotePair, TurbotFish, XChain, XYChain };

constexpr int MAX_CHAIN_LINKS = 20;

// One chain found. A plain value.
//   nodes: its candidates in order (an X-chain's cells with their one digit;
//   an XY-chain's or remote pair's cells each with the digit it is entered on,
//   then the one it leaves on); the first is off, then on, off, ...;
//   eliminations: digits[i] leaves the cells of cells[i] (digits ascending,
//   0 when unused).
struct FoundChain {
    nurvo::fixed_size_array<MAX_CHAIN_LINKS + 1, Candidate, 0> nodes;
    int nodeCount = 0;
    nurvo::fixed_size_array<2, Digit, 0> digits;
    nurvo::fixed_size_array<2, CellSet, 0> cells;
};

// The chains of shape on board that are kept, in the order found. Raises
// Cancellation::Cancelled when cancel asks.
std::vector<FoundChain> BuildChains(const Board& board, ChainShape shape, const Cancellation& cancel);

}  // namespace players

#endif
