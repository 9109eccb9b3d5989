#pragma once

// A house-ad network bound to a fresh engine on fake device services, with helpers that count fixed
// steps, for the network's tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "housead/HouseAdNetwork.h"

namespace checkers::testing {

// Fixed steps from a time to the first step at or past `seconds` later.
inline int StepsFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 1e6 / static_cast<double>(Engine::kFixedStepMicros) - 1e-9));
}

inline AdRequest RequestWithNpa(std::string npa) {
    return AdRequest::Builder().AddExtra("npa", std::move(npa)).Build();
}

// Rewards as the game takes them: the handler, on whatever thread the network calls it, notes the
// thread and hands the payment to the main thread through the engine's queue.
struct RewardLog {
    std::vector<std::thread::id> announcedOn;  // written on the network's thread, read after the step
    std::vector<std::thread::id> paidOn;
    std::vector<std::int64_t> paidAtMicros;
};

class HouseAdTest : public ::testing::Test {
  protected:
    explicit HouseAdTest(HouseAdOptions options = {}, HouseAdThreads threads = HouseAdThreads::Own)
        : network(options, threads) {
        fakes.platform.ads = &network;
        engine = std::make_unique<Engine>(fakes.platform);
        engine->SetScreenSize({1000.0f, 2000.0f});
        network.Attach(*engine);
        driver = std::make_unique<HeadlessDriver>(*engine);
    }

    // Registers the game-like reward handler; the log outlives the engine (a member of the test).
    void PayRewardsInto(RewardLog& log) {
        Engine* e = engine.get();
        network.RewardedVideo()->AddRewardHandler([&log, e](RewardedVideoAd&, const AdReward&) {
            log.announcedOn.push_back(std::this_thread::get_id());
            e->Post([&log, e] {
                log.paidOn.push_back(std::this_thread::get_id());
                log.paidAtMicros.push_back(e->nowMicros());
            });
        });
    }

    GameObject* Find(std::string_view name) const { return engine->FindObject(name); }
    // A part of a shown ad; a missing one fails the test (as an exception) instead of crashing it.
    template <class T>
    T& Part(std::string_view name) const {
        GameObject* object = Find(name);
        T* found = object ? object->GetComponent<T>() : nullptr;
        if (found == nullptr)
            throw std::runtime_error(std::string(name) + " is not shown");
        return *found;
    }

    FakePlatform fakes;
    HouseAdNetwork network;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessDriver> driver;
};

}  // namespace checkers::testing
