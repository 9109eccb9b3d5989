#pragma once

#include <array>
#include <cstdint>

namespace checkers {

// One position: rows and columns 0 to 9, the playing area is 1 to 8, the frame is always -1.
// A plain value, so a search can copy it freely.
using BoardGrid = std::array<std::array<std::int32_t, 10>, 10>;

// The side a move or a score is for. The values match the match's own side enumeration, so the
// match converts with a cast.
enum class Side : std::int32_t { PlayerBottom = 0, PlayerTop = 1 };

// One square of the playing area: row i and column j, 1 to 8.
struct Square {
    std::int32_t i = 0;
    std::int32_t j = 0;

    bool operator==(const Square&) const = default;
};

// What the rules engine needs to know of the match's settings, filled by the match at each call.
// 0 means the rule is on, as in the settings the match reads them from.
struct RuleSettings {
    enum class Switch : std::int32_t { Yes = 0, No = 1 };

    Switch _CanKillBackwards = Switch::Yes;
    Switch _CanKingMoveMultipleTiles = Switch::Yes;
    // Stands in the depth for the Master level, which deepens to a budget rather than a depth.
    static constexpr std::int32_t kMasterLevel = -1;

    // Search depth of the side to move: 0 easy, 2 normal, 4 hard, kMasterLevel for Master; 1 until
    // a level is chosen.
    std::int32_t depth = 1;

    bool Master() const { return depth == kMasterLevel; }

    bool KillBackwards() const { return _CanKillBackwards == Switch::Yes; }
    bool FlyingKings() const { return _CanKingMoveMultipleTiles == Switch::Yes; }
};

}  // namespace checkers
