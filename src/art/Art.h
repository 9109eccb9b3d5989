#pragma once

// The game's own pictures, drawn by code: the sixteen piece pictures (four themes of Top's man and king
// and Bottom's man and king), the icons and the overlays. Each is made once and handed out as the same
// shared Picture afterwards, so pictures compare equal exactly when they are the same asset.

#include <string_view>

#include "engine/Picture.h"

namespace checkers::art {

enum class PieceKind { TopMan, TopKing, BottomMan, BottomKing };

// Piece theme 1 to 4.
Picture Piece(int theme, PieceKind kind);

// An icon or overlay by name: "sound-on", "sound-off", "coin", "lock", ...
Picture Icon(std::string_view name);

}  // namespace checkers::art
