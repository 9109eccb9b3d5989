#include "engine/Engine.h"
#include "scenes/Scenes.h"

namespace checkers {

void BuildMenuScene(Engine&) {}

}  // namespace checkers
