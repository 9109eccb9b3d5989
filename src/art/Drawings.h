#pragma once

// The drawings behind Art.h, each made fresh on every call as straight-alpha RGBA bytes; Art.cpp
// keeps the one copy of each.

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"
#include "engine/Picture.h"

namespace checkers::art {

// Side of the square piece pictures, in pixels: sharp on a phone's board square, quick to draw.
inline constexpr int kPieceSize = 160;
inline constexpr int kIconSize = 128;

// A crown centred on (cx, cy), `w` wide, as the corners of a polygon.
std::vector<float> CrownOutline(float cx, float cy, float w);

// A kPieceSize square.
std::vector<std::uint8_t> DrawPiece(int theme, PieceKind kind,
                                    Canvas::Visit visit = Canvas::Visit::SkipEmptyTiles);
bool HasIconDrawing(std::string_view name);
// A kIconSize square; nothing (no bytes) for a name the game has no drawing of.
std::vector<std::uint8_t> DrawIcon(std::string_view name,
                                   Canvas::Visit visit = Canvas::Visit::SkipEmptyTiles);

}  // namespace checkers::art
