#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "match/Tile.h"
#include "settings/PreferenceKeys.h"

namespace checkers {

// Small position utilities. They keep no state, so they are static and work whether or not the
// long-lived object is registered; the object itself only registers and survives scene loads.
class MyUtils : public Component<MyUtils> {
  public:
    static Ref<MyUtils> instance;

    static std::int32_t evalI(std::int32_t myPos) { return myPos / 10; }
    static std::int32_t evalJ(std::int32_t myPos) { return myPos % 10; }
    static std::int32_t min(std::int32_t a, std::int32_t b) { return a < b ? a : b; }
    // Squares from (i, j) to the edge along one diagonal; Top is toward row 1, Left toward column 1.
    static std::int32_t maxMoveTopLeft(std::int32_t i, std::int32_t j) { return min(i - 1, j - 1); }
    static std::int32_t maxMoveTopRight(std::int32_t i, std::int32_t j) { return min(i - 1, 8 - j); }
    static std::int32_t maxMoveBottomRight(std::int32_t i, std::int32_t j) { return min(8 - i, 8 - j); }
    static std::int32_t maxMoveBottomLeft(std::int32_t i, std::int32_t j) { return min(8 - i, j - 1); }
    // Index 0 to 63 of the square in row order over the playing area.
    static std::int32_t ConvertIdIntoArrayPosition(std::int32_t i, std::int32_t j) { return i * 8 + j - 9; }
    static std::int32_t EvalDistance(std::int32_t x1, std::int32_t x2) { return x1 < x2 ? x2 - x1 : x1 - x2; }
    // Whether the side to move is played by a person.
    static bool isCurrentlyPlayerHuman();
    // Whether kings fly: move and capture along a whole diagonal rather than one square at a time.
    static bool KingsFly();
    // The tile status of the opponent of the side to move.
    static Tile::Status GetTarget();
    static bool ConvertIntToBool(std::int32_t x) { return StoredFlag::ConvertIntToBool(x); }

    static void ResetStatics();

  protected:
    // Replaces an older live one and survives scene loads.
    void OnCreate() override;
};

}  // namespace checkers
