/*
 * Pins the static state of Settings: its start values, what a reset restores, the exact theme
 * colours, the preference keys and codes, and the form of the advertising identifiers. The fields
 * are static and outlive a test, so the fixture resets them after each one. The last test drives
 * scene loads through an engine on a fake platform, to follow which Settings object is registered
 * as the live one.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "settings/PreferenceKeys.h"

namespace checkers {
namespace {

using S = Settings;

// Used both before any change and after a reset, so the two tests hold the fields to one list.
// EXPECT lets the remaining fields be checked after one fails.
void ExpectStartValues() {
    EXPECT_EQ(S::_ModeKillGame, S::ModeKillGame::MustKill);
    EXPECT_EQ(S::_CurrentTurn, S::CurrentTurn::PlayerBottom);
    EXPECT_EQ(S::_CanKillBackwards, S::CanKillBackwards::Yes);
    EXPECT_EQ(S::_CanKingMoveMultipleTiles, S::CanKingMoveMultipleTiles::Yes);
    EXPECT_EQ(S::_PlayerBottom, S::WhoIsPlaying::Human);
    EXPECT_EQ(S::_PlayerTop, S::WhoIsPlaying::Computer);
    EXPECT_EQ(S::time, 0.8f);
    EXPECT_EQ(S::_colorforHighlight, S::_markTheme1);
    EXPECT_EQ(S::_normalColor, Color{});
    EXPECT_EQ(S::_blackTileColor, Color{});
    EXPECT_EQ(S::_whiteTileColor, Color{});
    for (const Picture* p : {&S::_topPiece, &S::_topKing, &S::_bottomPiece, &S::_bottomKing})
        EXPECT_FALSE(*p);
    EXPECT_EQ(S::_topDifficulty, 1);
    EXPECT_EQ(S::_bottomDifficulty, 1);
    EXPECT_EQ(S::_EASY, 0);
    EXPECT_EQ(S::_NORMAL, 2);
    EXPECT_EQ(S::_HARD, 4);
    // Master has no depth: its mark is none of the depths above, nor the start value.
    EXPECT_EQ(S::_MASTER, -1);
    EXPECT_FALSE(S::instance);
}

class SettingsTest : public ::testing::Test {
  protected:
    // Runs even when an ASSERT leaves the test early, so changed statics cannot leak into the next
    // test.
    ~SettingsTest() override { Settings::ResetStatics(); }
};

// No reset is called first: run alone, this test sees what the static initialisers themselves
// gave.
TEST_F(SettingsTest, StaticFieldsStartAtTheirStartValues) {
    ExpectStartValues();
}

TEST_F(SettingsTest, ResetPutsEveryStaticFieldBackToItsStartValue) {
    S::_ModeKillGame = S::ModeKillGame::ChooseKill;
    S::_CurrentTurn = S::CurrentTurn::PlayerTop;
    S::_CanKillBackwards = S::CanKillBackwards::No;
    S::_CanKingMoveMultipleTiles = S::CanKingMoveMultipleTiles::No;
    S::_PlayerBottom = S::WhoIsPlaying::Computer;
    S::_PlayerTop = S::WhoIsPlaying::Human;
    S::time = 0.1f;
    S::_colorforHighlight = {1.0f, 0.0f, 0.0f, 1.0f};
    S::_blackTileColor = S::_normalColor = S::_blackTheme3;
    S::_whiteTileColor = S::_whiteTheme3;
    // The theme colours are writable statics too. ExpectStartValues does not compare this one with
    // its numbers, so the last line of the test does.
    S::_blackTheme1 = {};
    S::_topPiece = S::_topKing = S::_bottomPiece = S::_bottomKing = Picture::Make("theme 3");
    // These two copy the depths before the next statement overwrites them: top becomes 4 and
    // bottom 2, both different from the start value 1.
    S::_topDifficulty = S::_HARD;
    S::_bottomDifficulty = S::_NORMAL;
    S::_EASY = S::_NORMAL = S::_HARD = S::_MASTER = 9;
    FakePlatform fakes;
    Engine engine(fakes.platform);
    // Registers a live object, so the reset has an instance to clear. The engine is still alive at
    // the reset, so the cleared instance cannot come from the object being destroyed.
    engine.CreateObject("settings").AddComponent<Settings>();
    ASSERT_TRUE(S::instance);

    Settings::ResetStatics();
    ExpectStartValues();
    EXPECT_EQ(S::_blackTheme1, (Color{0.7f, 0.4f, 0.21f, 1.0f}));
}

TEST_F(SettingsTest, ThemeColoursAreTheFloatsNearestTheirDecimals) {
    struct Case {
        const char* name;
        const Color& color;
        // Kept as text so that the expected float comes from strtof. A component worked out as
        // 54/255, about 0.2118, would fail against "0.21".
        const char* decimals[4];
    };
    const Case cases[] = {
        {"_blackTheme1", S::_blackTheme1, {"0.7", "0.4", "0.21", "1"}},
        {"_whiteTheme1", S::_whiteTheme1, {"0.98", "0.9", "0.7", "1"}},
        {"_blackTheme2", S::_blackTheme2, {"0.05", "0.05", "0.05", "1"}},
        {"_whiteTheme2", S::_whiteTheme2, {"0.9", "0.9", "0.9", "1"}},
        {"_blackTheme3", S::_blackTheme3, {"0.21", "0.36", "0.07", "1"}},
        {"_whiteTheme3", S::_whiteTheme3, {"0.9", "0.9", "0.9", "1"}},
        {"_blackTheme4", S::_blackTheme4, {"0.53", "0.53", "0.53", "1"}},
        {"_whiteTheme4", S::_whiteTheme4, {"0.9", "0.9", "0.9", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float components[4] = {c.color.r, c.color.g, c.color.b, c.color.a};
        // strtof rounds the decimal text to the nearest single-precision value.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(components[i], std::strtof(c.decimals[i], nullptr)) << i;
    }
}

TEST_F(SettingsTest, ConstantsKeysAndPlayerCodes) {
    EXPECT_EQ(S::pricePerItem, 20);
    EXPECT_EQ(S::prizePerMatch, 1);
    EXPECT_EQ(S::prizePerVideo, 2);
    // A stored preference is found by its key, so a changed text would make a saved choice read as
    // never set.
    EXPECT_EQ(S::MustKillKey, "MUSTKILL");
    EXPECT_EQ(S::CanKillBackwardsKey, "CANMOVE");
    EXPECT_EQ(S::CanKingFlyKey, "CANKINGFLY");
    EXPECT_EQ(S::PlayerTopKey, "PLAYERTOP");
    EXPECT_EQ(S::PlayerBottomKey, "PLAYERBOTTOM");
    // The numbers matter because the player preferences below fall back to these codes as
    // integers. A code slipped in ahead of Hard could move it off 3 and change what a stored 3
    // means.
    EXPECT_EQ(static_cast<int>(S::PlayerCode::Human), 0);
    EXPECT_EQ(static_cast<int>(S::PlayerCode::Hard), 3);
    EXPECT_EQ(static_cast<int>(S::PlayerCode::Master), 4);
    // The defaults a fresh installation reads: all rules on, Top the Easy computer, Bottom a person.
    EXPECT_EQ(Prefs::MustKill.fallback, 1);
    EXPECT_EQ(Prefs::PlayerTop.fallback, static_cast<int>(S::PlayerCode::Easy));
    EXPECT_EQ(Prefs::PlayerBottom.fallback, static_cast<int>(S::PlayerCode::Human));
    EXPECT_EQ(Prefs::Sound.fallback, 1);
    EXPECT_EQ(Prefs::FirstTime.name, "FirstTime");
}

TEST_F(SettingsTest, AdvertisingIdentifiersHaveThePublishedForm) {
    // regex_match must match the whole text, so extra characters at either end fail. The separator
    // tells the two kinds apart: "~" in an application identifier, "/" in a unit, so one put in
    // the other's place is caught.
    const std::regex app("[a-z-]+-\\d{16}~\\d{10}");
    const std::regex unit("[a-z-]+-\\d{16}/\\d{10}");
    EXPECT_TRUE(std::regex_match(std::string(S::adsApplicationId), app));
    for (std::string_view id : {S::bannerId, S::interstitialId, S::rewardedId}) {
        EXPECT_TRUE(std::regex_match(std::string(id), unit)) << id;
    }
    EXPECT_NE(S::bannerId, S::interstitialId);
    EXPECT_NE(S::interstitialId, S::rewardedId);
}

// The settings object of the menu lives through the match; the next menu's newcomer replaces it.
TEST_F(SettingsTest, ANewcomerReplacesTheOlderLiveSettingsObjectWhichSurvivesLoads) {
    // Declared before the engine, so it is destroyed after the engine that was given its platform.
    FakePlatform fakes;
    Engine engine(fakes.platform);
    // Each menu load creates another settings object, while the match scene creates none. That is
    // why the instance must stay the same across the match and change at the second menu.
    engine.RegisterScene(0, "menu", [](Engine& e) { e.CreateObject("settings").AddComponent<Settings>(); });
    engine.RegisterScene(1, "match", [](Engine& e) { e.CreateObject("board"); });

    engine.LoadScene(0);
    // A copy, not a reference to S::instance, so it still follows the first object once the
    // newcomer is registered.
    const Ref<Settings> first = S::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->object().survivesLoads());
    // Not the start value, so the check after the second menu load would notice if replacing the
    // object also reset the settings.
    S::_CurrentTurn = S::CurrentTurn::PlayerTop;

    engine.LoadScene(1);
    EXPECT_EQ(S::instance, first);

    engine.LoadScene(0);
    ASSERT_TRUE(S::instance);
    EXPECT_NE(S::instance, first);
    // The older object is really gone, not just unregistered: the copied Ref to it now reads as
    // empty.
    EXPECT_FALSE(first);
    EXPECT_EQ(S::_CurrentTurn, S::CurrentTurn::PlayerTop);  // which object is alive changes no setting

    // A registration whose object is gone reads as none: the next newcomer simply registers.
    engine.Destroy(S::instance->object());
    EXPECT_FALSE(S::instance);
    Settings& late = engine.CreateObject("settings").AddComponent<Settings>();
    EXPECT_EQ(S::instance.get(), &late);
}

}  // namespace
}  // namespace checkers
