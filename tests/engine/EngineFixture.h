#pragma once

// A fresh engine on fake device services, a headless driver, and a component that writes its hooks into
// a shared event list, for the engine's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"

namespace checkers::testing {

using Events = std::shared_ptr<std::vector<std::string>>;

// Records "create <label>", "start <label>", "destroy <label>" and runs optional extra code in a hook.
class Probe : public Component<Probe> {
  public:
    std::string label;
    Events events;
    std::function<void(Probe&)> onCreate;
    std::function<void(Probe&)> onStart;
    int fixedSteps = 0;

  protected:
    void OnCreate() override {
        Add("create");
        if (onCreate)
            onCreate(*this);
    }
    void OnStart() override {
        Add("start");
        if (onStart)
            onStart(*this);
    }
    void OnFixedStep() override { ++fixedSteps; }
    void OnDestroy() override { Add("destroy"); }

  private:
    void Add(const std::string& what) {
        if (events)
            events->push_back(what + " " + label);
    }
};

// Checked look-ups for tests: a missing part fails the test (as an exception) instead of crashing it.
template <class T>
T& Get(const GameObject& object) {
    T* found = object.GetComponent<T>();
    if (found == nullptr)
        throw std::runtime_error(object.name() + " lacks the component");
    return *found;
}
inline GameObject& ChildOf(const GameObject& object, std::size_t index) {
    GameObject* found = object.child(index);
    if (found == nullptr)
        throw std::runtime_error(object.name() + " has no child " + std::to_string(index));
    return *found;
}

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { engine.SetScreenSize({1000.0f, 1000.0f}); }

    // A root (or child) object with a Probe that records into `events`.
    Probe& AddProbe(GameObject& object, std::string label) {
        Probe& p = object.AddComponent<Probe>();
        p.label = std::move(label);
        p.events = events;
        return p;
    }
    bool Has(const std::string& event) const {
        return std::find(events->begin(), events->end(), event) != events->end();
    }

    FakePlatform fakes;
    Engine engine{fakes.platform};
    HeadlessDriver driver{engine};
    Events events = std::make_shared<std::vector<std::string>>();
};

}  // namespace checkers::testing
