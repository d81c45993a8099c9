// One step of the players' scale as a finder returns it, the kinds of step
// the scale prints, and the scale's order for choosing among several steps.
//
// A finder ("producer" of this scale) has the signature
//
//   bool Find...(const Board& board, Step& step, const Cancellation& cancel);
//
// true with step filled when it has one (a scanning finder: the first in its
// scan order; a sorting finder: the best after sorting), false and step
// untouched otherwise. Finders never change the board.
#ifndef PLAYERS_STEP_H
#define PLAYERS_STEP_H

#include <cstdint>
#include <string>
#include <vector>

#include "players/board.h"
#include "rating/hint.h"

namespace players {

// Every kind of step the scale prints, in the order of the ladder's rungs:
// one rung may print several (a nice loop is continuous, discontinuous or an
// AIC).
enum class Kind : std::uint8_t {
    FullHouse,
    NakedSingle,
    HiddenSingle,
    LockedPair,
    LockedTriple,
    Pointing,
    Claiming,
    NakedPair,
    NakedTriple,
    HiddenPair,
    HiddenTriple,
    NakedQuadruple,
    HiddenQuadruple,
    XWing,
    Swordfish,
    Jellyfish,
    RemotePair,
    BugPlusOne,
    Skyscraper,
    TwoStringKite,
    TurbotFish,
    EmptyRectangle,
    WWing,
    XYWing,
    XYZWing,
    UniquenessTest1,
    UniquenessTest2,
    UniquenessTest3,
    UniquenessTest4,
    UniquenessTest5,
    UniquenessTest6,
    HiddenRectangle,
    AvoidableRectangle1,
    AvoidableRectangle2,
    FinnedXWing,
    SashimiXWing,
    FinnedSwordfish,
    SashimiSwordfish,
    FinnedJellyfish,
    SashimiJellyfish,
    SueDeCoq,
    SimpleColorsTrap,
    SimpleColorsWrap,
    MultiColors1,
    MultiColors2,
    XChain,
    XYChain,
    ContinuousNiceLoop,
    DiscontinuousNiceLoop,
    Aic,
    GroupedContinuousNiceLoop,
    GroupedDiscontinuousNiceLoop,
    GroupedAic,
    AlsXZ,
    AlsXYWing,
    AlsChain,
    FrankenXWing,
    FrankenSwordfish,
    FinnedFrankenXWing,
    FinnedFrankenSwordfish,
    MutantXWing,
    MutantSwordfish,
    FinnedMutantXWing,
    FinnedMutantSwordfish,
    ForcingChainContradiction,
    ForcingChainVerity,
    ForcingNetContradiction,
    ForcingNetVerity,
    BruteForce
};
constexpr int KIND_COUNT = static_cast<int>(Kind::BruteForce) + 1;

// How a kind is written. A plain value of static data.
struct KindNames {
    // The tool's name, lower case with hyphens ("skyscraper"); the same as
    // the community's scale's where the idea is the same ("naked-quad", "bug").
    const char* name;
    // The scale's own wording ("Skyscraper", "Locked Candidates Type 1 (Pointing)").
    const char* wording;
    // The scale's short code ("sk").
    const char* code;
};
const KindNames& NamesOf(Kind kind);

// True for every fish kind (basic, finned, sashimi, Franken, mutant): the
// standard order treats any two fish as alike.
bool IsFish(Kind kind);

// One step. A plain value; owns its lists.
//   placements: the cells it fills (a single, a verity, brute force);
//   eliminations: the candidates it deletes, in the order it deletes them
//   (that order feeds the singles queues);
//   values and cells: the digits and cells that define the pattern, as the
//   standard order compares them (a fish's digit, a wing's cells, ...);
//   chainLength: the number of nodes of its chains (0 for no chain).
struct Step {
    Kind kind = Kind::FullHouse;
    std::vector<Candidate> placements;
    std::vector<Candidate> eliminations;
    std::vector<Digit> values;
    std::vector<Cell> cells;
    int chainLength = 0;
    // The step in the scale's notation after its wording, e.g.
    // "4 in r1c2,r6c2 (connected by r1c7,r6c8) => r2c8,r3c8<>4".
    std::string text;
    // The candidates the reasoning uses, a single's house (rating::NO_HOUSE
    // otherwise) and a chain's branches, as rating/hint.h defines them.
    rating::CandidateSet pattern;
    House house = rating::NO_HOUSE;
    std::vector<rating::ChainBranch> chain;
};

// The scale's standard order: negative when a comes first, 0 when the two are
// equal, positive when b does.
//   1. more eliminations first;
//   2. two steps not alike: the smaller index sum of the eliminations in
//      their order (cell * 1 + digit for the first, cell * 81 + digit for the
//      second, the factor growing by 80); an equal sum ends the comparison;
//      alike: both fish, or the same kind deleting the same candidates;
//   3. alike: the shorter chain;
//   4. the smaller sum of values (when the lists differ), then fewer cells,
//      then the larger sum of cells (when the lists differ);
//   5. the kind.
// A stable sort keeps the first found of equal steps.
int CompareStandard(const Step& a, const Step& b);
// The index sum of rule 2.
long IndexSum(const std::vector<Candidate>& eliminations);
// Sorts the eliminations by digit, then cell, and drops repeats, as the
// chain finders store them.
void SortByDigit(std::vector<Candidate>& eliminations);

}  // namespace players

#endif
