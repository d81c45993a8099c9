/*
 * Runs one chain search per public function and turns its best result into a Hint, returning false
 * when nothing was found. Each call resets the calling thread's collector, runs a searcher over
 * the grid and hands what the collector holds to Report. Searchers and collector are thread-local,
 * so threads share none of them, while the searches of one thread must run one after another.
 */
#include "rating/chains.h"

#include <memory>

#include "rating/chains_forcing.h"
#include "rating/chains_hints.h"
#include "rating/chains_static.h"

namespace rating {

namespace {

using chains::ForcingChainer;
using chains::ForcingMode;
using chains::HintCollector;

// One searcher of each kind per thread, created on first use and reused.
struct Searchers {
    HintCollector collector;
    // Declared before the forcing array, so it is destroyed after the chainers that keep a pointer
    // to it.
    chains::BranchPool pool;
    std::unique_ptr<chains::StaticChainer> staticChains;
    std::unique_ptr<ForcingChainer> forcing[8];
};

Searchers& ThreadSearchers()
{
    thread_local Searchers searchers;
    return searchers;
}

// Nishio first, then static multiple, then dynamic levels 0-5.
ForcingChainer& Forcing(int slot)
{
    Searchers& searchers = ThreadSearchers();
    std::unique_ptr<ForcingChainer>& chainer = searchers.forcing[slot];
    if (!chainer) {
        // Slot 0 is nishio and dynamic, slot 1 is neither, and from slot 2 on the level is slot -
        // 2: slot 5 gives dynamic level 3.
        ForcingMode mode;
        mode.nishio = slot == 0;
        mode.dynamic = slot != 1;
        mode.level = slot >= 2 ? slot - 2 : 0;
        chainer = std::make_unique<ForcingChainer>(mode, &searchers.pool);
    }
    return *chainer;
}

bool Report(const HintCollector& collector, Hint& hint)
{
    if (!collector.HasBest()) {
        return false;
    }
    chains::ToHint(collector.Best(), collector.BestDetail(), hint);
    return true;
}

bool FindForcing(int slot, const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    HintCollector& collector = ThreadSearchers().collector;
    collector.Reset(false);
    Forcing(slot).Run(grid, nullptr, collector, cancel);
    return Report(collector, hint);
}

}  // namespace

bool FindStaticChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    Searchers& searchers = ThreadSearchers();
    if (!searchers.staticChains) {
        searchers.staticChains = std::make_unique<chains::StaticChainer>();
    }
    searchers.collector.Reset(false);
    searchers.staticChains->Run(grid, nullptr, searchers.collector, cancel);
    return Report(searchers.collector, hint);
}

bool FindNishioChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    return FindForcing(0, grid, hint, cancel);
}

bool FindMultipleChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    return FindForcing(1, grid, hint, cancel);
}

bool FindDynamicChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    return FindForcing(2, grid, hint, cancel);
}

bool FindDynamicPlusChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    return FindForcing(3, grid, hint, cancel);
}

bool FindNestedChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    // Level 3 (slot 5) is searched only when level 2 (slot 4) found no hint.
    return FindForcing(4, grid, hint, cancel) || FindForcing(5, grid, hint, cancel);
}

bool FindDeepNestedChains(const CandidateGrid& grid, Hint& hint, const Cancellation& cancel)
{
    // Levels 4 and 5, the deeper one again only as a fallback.
    return FindForcing(6, grid, hint, cancel) || FindForcing(7, grid, hint, cancel);
}

}  // namespace rating
