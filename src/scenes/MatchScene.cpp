#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace checkers {

void BuildMatchScene(Engine&) {}

}  // namespace checkers
