#pragma once

// The real scenes on fake device services, started the way a run starts them, with checked look-ups by
// object name.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "scenes/Scenes.h"

namespace checkers::testing {

// One run of the game: an engine over shared device services. A second run over the same services is
// a restart of the game with the same stored preferences.
class GameRun {
  public:
    explicit GameRun(Platform& platform) : engine(platform), driver(engine) {
        ResetGameStatics();
        RegisterScenes(engine);
    }

    void Load(int index) {
        engine.LoadScene(index);
        engine.RunPending();
    }

    GameObject& Find(std::string_view name) const {
        GameObject* found = engine.FindObject(name);
        if (found == nullptr)
            throw std::runtime_error("no active object named " + std::string(name));
        return *found;
    }
    template <class T>
    T& Get(std::string_view name) const {
        T* found = Find(name).GetComponent<T>();
        if (found == nullptr)
            throw std::runtime_error(std::string(name) + " lacks the component");
        return *found;
    }
    bool Shown(std::string_view name) const { return engine.FindObject(name) != nullptr; }
    bool On(std::string_view name) const { return Get<Toggle>(name).isOn(); }
    // The label's text; a control named after its label holds a label child of the same name.
    const std::string& TextOf(std::string_view name) const {
        const GameObject& found = Find(name);
        for (GameObject* child : found.children()) {
            if (child->name() == name && child->GetComponent<Text>() != nullptr)
                return child->GetComponent<Text>()->text;
        }
        return Get<Text>(name).text;
    }
    // A player's touch on the named object or, for a label, on the control that carries it; false when
    // something else (a panel over it) took the touch.
    bool Tap(std::string_view name) {
        GameObject* target = &Find(name);
        while (!target->TakesTaps() && target->parent() != nullptr)
            target = target->parent();
        return driver.Tap(*target);
    }

    Engine engine;
    HeadlessDriver driver;
};

class MenuTest : public ::testing::Test {
  protected:
    // Starts the game: a fresh run showing the menu.
    GameRun& Start() {
        run_.reset();
        run_ = std::make_unique<GameRun>(fakes.platform);
        run_->Load(0);
        return *run_;
    }
    // Ends the run, as closing the game does.
    void Stop() { run_.reset(); }
    GameRun& run() const { return *run_; }
    std::int32_t Pref(std::string_view key) const { return fakes.prefs.GetInt(key, -1000); }

    FakePlatform fakes;

  private:
    std::unique_ptr<GameRun> run_;
};

}  // namespace checkers::testing
