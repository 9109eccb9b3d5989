#pragma once

// The drawings behind Art.h, each made fresh on every call; Art.cpp keeps the one copy of each.

#include <optional>
#include <string_view>
#include <vector>

#include "art/Art.h"
#include "engine/Picture.h"

namespace checkers::art {

// Side of the square piece pictures, in pixels: sharp on a phone's board square, quick to draw.
inline constexpr int kPieceSize = 160;
inline constexpr int kIconSize = 128;

// A crown centred on (cx, cy), `w` wide, as the corners of a polygon.
std::vector<float> CrownOutline(float cx, float cy, float w);

Picture DrawPiece(int theme, PieceKind kind, std::string name);
// Nothing for a name the game has no drawing of.
std::optional<Picture> DrawIcon(std::string_view name);

}  // namespace checkers::art
