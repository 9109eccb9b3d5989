#pragma once

// How the active scene looks, the same in every front end: the order objects are drawn in, which
// control is drawn pressed or dimmed, where a gliding object is at the engine's time, where a picture
// goes in its place, which boxes get round corners and where a toggle's marks go. A front end only
// turns these into pixels.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/Picture.h"
#include "engine/Widgets.h"
#include "frontend/ScreenMapping.h"

namespace checkers {

class Engine;
class GameObject;

// A held control is drawn this much darker; one that cannot be used this faint.
inline constexpr float kPressedShade = 0.72f;
inline constexpr float kDisabledFade = 0.45f;
// The largest radius of a rounded corner, in layout units.
inline constexpr float kCornerUnits = 28.0f;
// A picture toggle that is off.
inline constexpr float kToggleOffShade = 0.6f;
// A finger on the board: the square under it is drawn this much lighter, and a piece under it lifts
// (drawn this much larger, over its neighbours), the moment the finger goes down.
inline constexpr float kLitShade = 1.3f;
inline constexpr float kLiftScale = 1.2f;

// What a frame shows beyond the scene's own objects.
struct FrameMarks {
    // What a pointer holds down: a control is drawn darker, a square of the board lighter, a piece
    // lifted with its square lit.
    const GameObject* pressed = nullptr;
    const GameObject* focused = nullptr;  // the keyboard's focus: ringed
    bool reducedMotion = false;           // the player asked for less motion: glides jump to their end
};

// A glide's look at the engine's time `now`; with reduced motion, from its start it looks as it does
// once over (no slide, no swell), so a move shows in one step.
Glide::Look GlideLook(const Glide& glide, std::int64_t now, bool reducedMotion);
bool GlideMoving(const Glide& glide, std::int64_t now, bool reducedMotion);

// The ring round the keyboard's focus: a blue band straddling the edge of `where`, with a white line
// on both sides of it, so it shows on light and dark alike and never looks like a chosen toggle's
// golden frame. Fill `edges` first, then `band`.
struct FocusRing {
    std::array<PixelRect, 4> edges;
    std::array<PixelRect, 4> band;
};
FocusRing FocusRingAround(const PixelRect& where, float pixelsPerUnit);
inline constexpr std::uint8_t kFocusBand[3] = {20, 110, 255};
inline constexpr std::uint8_t kFocusEdge[3] = {255, 255, 255};

// One object as it is to be drawn: where, how much darker (1 for its own colours) and how faint (1
// for opaque; inherited, so the label of a button that cannot be used fades with it).
struct DrawnLook {
    const GameObject& object;
    PixelRect where;
    float shade;
    float fade;
    // On its way (a glide that still moves): drawn with its image and text only.
    bool moving = false;
    // Drawn instead of the image's own picture when not null (a glide's picture before arrival).
    const Picture* picture = nullptr;
};

// Visits every drawn object with a place of at least a pixel and some opacity, in drawing order; an
// object with a glide where the glide puts it at the engine's time, and while it moves, after the
// rest of its root's objects, so a sliding piece passes over the squares rather than under them.
void ForEachLook(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks,
                 const std::function<void(const DrawnLook&)>& visit);

// A bare named picture (no pixels) is looked up among the game's own drawings.
Picture Resolve(const Picture& picture);

// Controls and the boxes on panels get round corners; everything else (a board's squares, a
// backdrop) stays a sharp rectangle.
bool IsRounded(const GameObject& object, const PixelRect& where);
// The radius of a rounded box's corners in pixels: a fifth of the shorter side, and no rounder than
// a phone's buttons are.
int CornerPixels(const PixelRect& where, float pixelsPerUnit);

// Where a picture of that size is drawn in `where`: as large as fits with its shape kept, centred.
PixelRect FitPicture(int pictureW, int pictureH, const PixelRect& where);

// What a pointer held at `at` would press: the hit object when it is a usable button or toggle, or a
// piece or square of the board (a plain tap receiver), so a finger sees at once that it was taken.
const GameObject* PressedControl(const Engine& engine, Vec2 at);

// The marks of a toggle. A picture toggle (a player, a theme) that is on gets a bright frame of
// `edge` pixels and a check badge in its corner; a plain toggle gets a check box at its left end, a
// dark frame round a white inside, with the check drawn in the inside when on.
struct ToggleMarks {
    PixelRect frame;  // picture toggle: the whole place, framed `edge` wide; plain: the box's frame
    int edge = 0;
    PixelRect badge;   // picture toggle only
    PixelRect inside;  // plain toggle only
};
ToggleMarks PictureToggleMarks(const PixelRect& where);
ToggleMarks CheckBoxMarks(const PixelRect& where);

// The pixel line height of a label `size` layout units tall drawn at `pixelsPerUnit`.
int TextLinePixels(float size, float pixelsPerUnit);

// Where a text of `textW` x `textH` pixels goes in `where`: too long or too tall for its place it is
// drawn smaller rather than cut off, centred upright (or from the top, for a list that grows), and placed
// across as its alignment says.
PixelRect FitText(int textW, int textH, const PixelRect& where, TextAlign align, bool fromTop);

}  // namespace checkers
