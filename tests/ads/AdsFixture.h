#pragma once

// The menu scene over the fake ad SDK.

#include <string>
#include <vector>

#include "FakeAdSdk.h"
#include "MenuFixture.h"

namespace checkers::testing {

class AdsTest : public MenuTest {
  protected:
    AdsTest() { fakes.platform.ads = &sdk; }

    // The "npa" values of one format's requests, in order.
    std::vector<std::string> Npa(std::string_view format) const {
        std::vector<std::string> values;
        for (const FakeAdRequest& r : sdk.RequestsOf(format))
            values.push_back(r.npa());
        return values;
    }
    // From the menu to the match and back, as a player would.
    void ToMatchAndBack(GameRun& r) {
        ASSERT_TRUE(r.Tap("GoToGameScene"));
        r.engine.RunPending();
        ASSERT_EQ(r.engine.sceneIndex(), 1);
        r.Load(0);
    }

    FakeAdSdk sdk;
};

}  // namespace checkers::testing
