#pragma once

// Looking things up in a running scene by object name, as a script names them.

#include <string_view>

namespace checkers {

class Engine;
class GameObject;
class Text;

// The first object named `name` in scene order (roots in creation order, each depth-first) that is
// active with all its parents, else the first one at all, shown or hidden; null when none.
GameObject* FindAnyObject(const Engine& engine, std::string_view name);

// The object itself when it takes taps, else its nearest ancestor that does; null when none does.
GameObject* TapReceiver(GameObject& object);

// The object's own text label, else the first one in its subtree (depth-first); null when none.
const Text* TextOf(const GameObject& object);

}  // namespace checkers
