// What the house ads put on screen: a banner strip that stays through scene loads, and full-screen
// ads that take the taps over the game until closed.

#include <gtest/gtest.h>

#include <string>

#include "HouseAdFixture.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

class HouseAdViews : public HouseAdTest {
  protected:
    HouseAdViews() {
        network.SetOptions({.loadDelaySeconds = 0.2});
        engine->RegisterScene(0, "menu", [this](Engine& e) { AddGameButton(e); });
        engine->RegisterScene(1, "match", [this](Engine& e) { AddGameButton(e); });
        engine->LoadScene(0);
    }

    // A control of the game filling the screen, beneath any ad.
    void AddGameButton(Engine& e) {
        GameObject& button = e.CreateObject("gameButton");
        button.AddComponent<Button>().onClick = [this] { ++gameTaps; };
    }
    bool TapScreenAt(Vec2 point) { return driver->TapAt(point); }

    int gameTaps = 0;
};

TEST_F(HouseAdViews, TheBannerShowsOnceShownAndLoadedAtTheBottomThroughSceneLoads) {
    auto banner = network.CreateBanner("house/banner", AdSize::SmartBanner, AdPosition::Bottom);
    banner->Show();
    EXPECT_EQ(Find("houseBanner"), nullptr);  // nothing to show before its ad arrives
    banner->Load(RequestWithNpa("1"));
    driver->Advance(0.2);
    GameObject* strip = Find("houseBanner");
    ASSERT_NE(strip, nullptr);
    const Rect rect = strip->ScreenRect();
    EXPECT_EQ(rect.x, 0.0f);
    EXPECT_EQ(rect.width, 1000.0f);
    EXPECT_FLOAT_EQ(rect.y + rect.height, 2000.0f);
    EXPECT_GT(rect.height, 0.0f);
    EXPECT_LT(rect.height, 400.0f);
    EXPECT_FALSE(Part<Text>("houseBannerText").text.empty());

    // The strip takes its own taps; the game beneath still gets the rest.
    EXPECT_TRUE(TapScreenAt(rect.Center()));
    EXPECT_EQ(gameTaps, 0);
    EXPECT_TRUE(TapScreenAt({500.0f, 500.0f}));
    EXPECT_EQ(gameTaps, 1);

    engine->LoadScene(1);
    driver->Steps(1);
    EXPECT_EQ(Find("houseBanner"), strip);

    banner->Hide();
    EXPECT_EQ(Find("houseBanner"), nullptr);
    banner->Show();
    EXPECT_EQ(Find("houseBanner"), strip);
    banner->Destroy();
    EXPECT_EQ(Find("houseBanner"), nullptr);
    banner->Load(RequestWithNpa("1"));
    banner->Show();
    driver->Advance(1.0);
    EXPECT_EQ(Find("houseBanner"), nullptr);
    EXPECT_EQ(network.Requests().size(), 1u);  // a destroyed banner asks for nothing
}

TEST_F(HouseAdViews, AnInterstitialCoversTheGameUntilItsCloseControlIsTapped) {
    auto interstitial = network.CreateInterstitial("house/interstitial");
    interstitial->Show();  // not loaded: nothing
    EXPECT_EQ(Find("houseInterstitial"), nullptr);
    interstitial->Load(RequestWithNpa("1"));
    driver->Advance(0.2);
    interstitial->Show();
    EXPECT_FALSE(interstitial->IsLoaded());

    GameObject* ad = Find("houseInterstitial");
    ASSERT_NE(ad, nullptr);
    EXPECT_NO_THROW(Part<Panel>("houseInterstitial"));
    EXPECT_EQ(ad->ScreenRect(), (Rect{0.0f, 0.0f, 1000.0f, 2000.0f}));
    EXPECT_TRUE(TapScreenAt({500.0f, 1000.0f}));
    EXPECT_EQ(gameTaps, 0);

    // A scene load under it leaves it up: the player still has to close it.
    engine->LoadScene(0);
    driver->Steps(1);
    ASSERT_NE(Find("houseInterstitialClose"), nullptr);
    EXPECT_TRUE(driver->Tap(*Find("houseInterstitialClose")));
    EXPECT_EQ(Find("houseInterstitial"), nullptr);
    EXPECT_TRUE(TapScreenAt({500.0f, 1000.0f}));
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(HouseAdViews, TheCardsAreTheGamesOwnAndTakeTurns) {
    auto interstitial = network.CreateInterstitial("house/interstitial");
    std::vector<std::string> titles;
    for (int i = 0; i < 3; ++i) {
        interstitial->Load(RequestWithNpa("1"));
        driver->Advance(0.2);
        interstitial->Show();
        GameObject* ad = Find("houseInterstitial");
        ASSERT_NE(ad, nullptr);
        titles.push_back(Part<Text>("houseCardTitle").text);
        driver->Tap(*Find("houseInterstitialClose"));
    }
    EXPECT_EQ(titles[0], "Try the green board theme!");
    EXPECT_NE(titles[1], titles[0]);
    EXPECT_NE(titles[2], titles[1]);
}

}  // namespace
}  // namespace checkers::testing
