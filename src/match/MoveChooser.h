#pragma once

// The one seam through which the computer's turn gets its move. After its pause the routine hands a
// request over, polls Ready() once a step and takes the move. The request carries a copy of the match
// (position, side to move, chain under way, record), and the search reads nothing else: never the
// squares. The synchronous chooser searches inside Take, within the routine's step, so scripts and
// tests repeat exactly; the threaded one searches on a worker while the engine goes on stepping and
// drawing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "match/model/Match.h"
#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"
#include "rules/SearchStop.h"
#include "rules/TileGridView.h"
#include "rules/Types.h"

namespace checkers {

struct MoveRequest {
    // The switches and the depth of the side to move.
    RuleSettings rules;
    // The match as it stands: its side to move searches, within its chain if one is under way, and
    // sees the draws ahead in its record. A copy, since a worker reads it.
    std::shared_ptr<const Match> match;
};

// The search a chooser runs: StoppableBestChoice, or a stand-in of the same shape. It ends soon
// after stop is raised, with an answer that is thrown away.
using MoveSearch = std::function<ChosenMove(
    Side side, const TileGridView& tiles, const RuleSettings& rules, std::uint64_t seed, RulesLog& log,
    std::optional<Square> chainFrom, const SearchStop& stop, const MatchHistory* match)>;

class MoveChooser {
  public:
    virtual ~MoveChooser() = default;

    // A new request; an unanswered earlier one is dropped.
    virtual void Begin(const MoveRequest& request) = 0;
    // Forgets the request: a search under way is stopped and its answer thrown away.
    virtual void Drop() = 0;
    // Main thread: whether Take would answer without waiting.
    virtual bool Ready() const = 0;
    // Main thread: the chosen move (with its route under a named game); the diagnostic lines of its
    // search go to `log` now, in their order.
    virtual ChosenMove Take(RulesLog& log) = 0;
};

// What a chooser is made with: the seed source (called on the main thread) and the search.
struct ChooserParts {
    std::function<std::uint64_t()> seed;
    MoveSearch search;
};

// Searches in Take, with a seed drawn then.
std::unique_ptr<MoveChooser> MakeSynchronousChooser(ChooserParts parts);
// Draws the seed in Begin, searches the match's copy on a worker thread and keeps its diagnostic
// lines until Take. Destroying it, or a new Begin, stops a search still under way, waits
// the moment it takes to end, and throws its answer away.
std::unique_ptr<MoveChooser> MakeThreadedChooser(ChooserParts parts);

}  // namespace checkers
