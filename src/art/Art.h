#pragma once

// The game's own pictures, drawn by code: the sixteen piece pictures (four themes of Top's man and king
// and Bottom's man and king), the icons and the overlays. Each is made once and handed out as the same
// shared Picture afterwards, so pictures compare equal exactly when they are the same asset. Any
// thread may ask for them. A picture's pixels are drawn when they are first read (its size is known
// before), so building a screen draws nothing and its first frame draws only what it shows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Picture.h"

namespace checkers::art {

enum class PieceKind { TopMan, TopKing, BottomMan, BottomKing };

// Piece theme 1 to 4.
Picture Piece(int theme, PieceKind kind);

// An icon or overlay by name: "sound-on", "sound-off", "coin", "lock", ...
Picture Icon(std::string_view name);
// The names Icon has a drawing for.
std::vector<std::string> IconNames();

// Draws every piece and icon now, on a few threads, so that none is drawn when a scene first shows it.
// Safe to run on a thread of its own while the game starts: a picture asked for meanwhile is drawn
// once, by whoever comes first. Returns when all are made. With `helperThreads` false they are all
// drawn on the calling thread.
void DrawAllAhead(bool helperThreads = true);
// Draws the next picture that is not drawn yet, if any: false when all are. A page, which has one
// thread, draws them this way one at a time between its frames, so no task runs long.
bool DrawOneAhead();
// How many of the game's pictures are not drawn yet.
int PicturesToDraw();

}  // namespace checkers::art
