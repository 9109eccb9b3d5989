#pragma once

// The screen as a screen reader goes through it: its texts and what a tap can reach, each with its
// words and its place, in reading order. The page keeps a hidden copy of it in the document, so a
// screen reader can read and press everything the canvas shows.

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace checkers {

class Engine;
class GameObject;

struct ReadItem {
    enum class Kind { Text, Button, Toggle };
    Kind kind = Kind::Text;
    std::string words;
    Rect rect;
    bool on = false;               // a toggle that is on
    bool spelt = false;            // the game has no words for it: its name or its picture's, spelt out
    GameObject* target = nullptr;  // what pressing it taps (a button or toggle)
};

// Words for an object that its own parts do not give (a board's square: what stands on it); empty
// when the object has none of its own.
using DescribeObject = std::function<std::string(const GameObject&)>;

// The texts that nothing covers and the targets a tap can reach (see TapTargets), top to bottom and
// then left to right; the cells of a grid (a board's squares, a row of choices) stay together, in
// their own order, at the grid's place. A target's words are what `describe` says of it, else the
// texts on it, else the name of its picture or of itself.
std::vector<ReadItem> ReadScreen(const Engine& engine, const DescribeObject& describe);

}  // namespace checkers
