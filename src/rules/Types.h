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

// The rules a match is played by: Custom is the game of the three switches; each of the others is a
// game as its federation plays it, where a whole capture sequence is one move (see WholeCaptures.h).
// The values are stored, so they never change.
enum class Variant : std::int32_t {
    Custom = 0,
    English = 1,
    Pool = 2,
    Russian = 3,
    Brazilian = 4,
    Spanish = 5,
    Portuguese = 6,
    Italian = 7,
    Czech = 8,
};

// What the rules engine needs to know of the match's settings, filled by the match at each call.
// 0 means the rule is on, as in the settings the match reads them from. Under a named variant the
// switches are ignored: the variant fixes what they say.
struct RuleSettings {
    enum class Switch : std::int32_t { Yes = 0, No = 1 };

    Switch _CanKillBackwards = Switch::Yes;
    Switch _CanKingMoveMultipleTiles = Switch::Yes;
    Variant variant = Variant::Custom;
    // Stands in the depth for the Master level, which deepens to a budget rather than a depth.
    static constexpr std::int32_t kMasterLevel = -1;

    // Search depth of the side to move: 0 easy, 2 normal, 4 hard, kMasterLevel for Master; 1 until
    // a level is chosen.
    std::int32_t depth = 1;

    bool Master() const { return depth == kMasterLevel; }

    // Whether a whole capture sequence is one move, with the pieces taken lifted at its end.
    bool Named() const { return variant != Variant::Custom; }

    // Whether men capture backwards as well as forwards.
    bool KillBackwards() const {
        switch (variant) {
            case Variant::Custom:
                return _CanKillBackwards == Switch::Yes;
            case Variant::Pool:
            case Variant::Russian:
            case Variant::Brazilian:
                return true;
            default:
                return false;
        }
    }
    // Whether kings move and capture over any distance.
    bool FlyingKings() const {
        switch (variant) {
            case Variant::Custom:
                return _CanKingMoveMultipleTiles == Switch::Yes;
            case Variant::English:
            case Variant::Italian:
                return false;
            default:
                return true;
        }
    }
};

}  // namespace checkers
