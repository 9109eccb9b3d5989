#pragma once

// The game's two scene layouts, registered with an engine: the menu (index 0, name "menu"), which a run
// loads first, and the match (index 1).

namespace checkers {

class Engine;

void RegisterScenes(Engine& engine);

void BuildMenuScene(Engine& engine);
void BuildMatchScene(Engine& engine);

// Puts every static of the game back to its start value, as in a fresh run (for tests and the script
// driver, which play several runs in one process).
void ResetGameStatics();

}  // namespace checkers
