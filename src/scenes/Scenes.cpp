/*
 * Hands the engine a builder function for each scene index and name.
 */
#include "scenes/Scenes.h"

#include "engine/Engine.h"

namespace checkers {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, "menu", BuildMenuScene);
    engine.RegisterScene(1, "match", BuildMatchScene);
}

}  // namespace checkers
