#pragma once

// What the front end reads off a scene besides drawing it: whether anything visible changed since the
// last frame, the Escape key's "back", and a listing of the drawn objects for tools that drive the
// window from outside.

#include <cstdint>
#include <string>

#include "frontend/SceneLook.h"
#include "frontend/ScreenMapping.h"

namespace checkers {

class Engine;
class GameObject;

// A digest of everything that drawing shows: each drawn object's rectangle and its widgets' visible
// fields (a glide's look at the engine's time among them), and the frame's marks (pressed, focused,
// motion). Equal digests mean the frame would look the same. With `gliding`, also says whether an
// object drawn now is still gliding (see Glide): the frame after this one will differ, so a loop
// draws again at the next step of the engine clock.
std::uint64_t DrawDigest(const Engine& engine, const FrameMarks& marks, bool* gliding = nullptr);

// What a phone's back gesture does: presses the close or back control (a button whose object's name
// holds "close" or "back") of the topmost shown panel; with no panel shown, the scene's own back
// control. A panel with no such control (one that wants an answer) stays. True when a control was
// pressed.
bool PressBack(Engine& engine);

// What a letter typed on a keyboard does where a screen shows keys of letters (a room's code is typed
// on an on-screen pad): presses the shown control named "CodeKey" and the letter in upper case, or
// "CodeKeyErase" for Backspace ('\b'), as a tap at its centre would. False when none is shown.
bool PressTyped(Engine& engine, char letter);

// One line per drawn object, in drawing order: its number in that order, its parent's number (-1 for
// a root), its name (spaces made '_'), its rectangle in window points ("x y width height") and the
// widgets it has, with a text's words last.
std::string DescribeLayout(const Engine& engine, const ScreenMapping& mapping);

// The whole listing that tools read: a first line "screen WIDTH HEIGHT scene INDEX" (window points),
// then DescribeLayout's lines.
std::string LayoutListing(const Engine& engine, const ScreenMapping& mapping);

}  // namespace checkers
