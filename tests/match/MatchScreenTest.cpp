/*
 * Checks what surrounds the board when a match ends: the win panel, the coin, the rating prompt,
 * the interstitials and the way back to the menu. Most tests reach that point through WinAsBottom,
 * which sets up a single capture and plays it by taps, and then press controls by name and read
 * objects back by name. The stored FirstTime value decides the path: without it Continue opens the
 * rating prompt first, with it Continue goes straight to the menu. The fake ads must be in the
 * platform before the ads manager is created, and that manager before a match starts.
 */
#include "FakeAdSdk.h"
#include "MatchFixture.h"
#include "ads/AdsManager.h"
#include "settings/PreferenceKeys.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

class MatchScreenTest : public MatchTest {
  protected:
    // The advertising manager of the menu, over a fake ad SDK whose loads finish at once.
    void SetUp() override {
        // The base set-up resets the game's statics, so it has to come before anything is added
        // here.
        MatchTest::SetUp();
        ads.completeImmediately = true;
        fakes.platform.ads = &ads;
        adsObject = engine.CreateObject("ads");
        adsObject->AddComponent<AdsManager>();
        engine.RunPending();
    }
    void TearDown() override {
        // The fake SDK is a member of this class and so is gone before the engine, which the base
        // class holds. The manager that uses it is therefore removed first.
        if (adsObject)
            engine.Destroy(*adsObject);
        MatchTest::TearDown();
    }
    int InterstitialsShown() const {
        int shown = 0;
        for (const auto& ad : ads.interstitials)
            shown += ad->shows;
        return shown;
    }

    FakeAdSdk ads;
    ObjectRef adsObject;

    // Bottom takes Top's last man.
    void WinAsBottom() {
        // The man on (6,3) jumps (5,4) and lands on (4,5), which leaves Top without a piece. The
        // match has to be started first, as Place works through its controller.
        StartMatch();
        Place(With({{6, 3, 'b'}, {5, 4, 't'}}), Turn::PlayerBottom);
        Move(6, 3, 4, 5);
        engine.RunPending();
    }
    // An object that is not found counts as inactive.
    bool Active(const char* name) const {
        const GameObject* object = engine.FindObject(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string TextOf(const char* name) const {
        const GameObject* object = engine.FindObject(name);
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        // A control's label may sit on its first child instead of on the named object itself.
        if (text == nullptr && object != nullptr && object->childCount() > 0)
            text = object->child(0)->GetComponent<Text>();
        return text != nullptr ? text->text : "<none>";
    }
};

TEST_F(MatchScreenTest, TheScreenStartsWithTheBalanceAndItsLabelsInPlace) {
    StartMatch();
    EXPECT_EQ(TextOf("_coins"), "0");
    EXPECT_FALSE(Active("winPanel"));
    EXPECT_FALSE(Active("_rateUsPanel"));
    EXPECT_EQ(TextOf("_turn"), "TURN");
    EXPECT_EQ(TranslateGame::_playerBottomWon, "Bottom Player Won!");
    // A balance changed elsewhere shows at the next step.
    Deref(CoinManager::instance).IncrementCoin(17);
    driver.Steps(1);
    EXPECT_EQ(TextOf("_coins"), "17");
}

TEST_F(MatchScreenTest, TheFirstFinishedMatchPaysThenAsksOnceForARating) {
    WinAsBottom();
    EXPECT_TRUE(Active("winPanel"));
    EXPECT_EQ(TextOf("winPanelText"), "Bottom Player Won!");
    EXPECT_EQ(TextOf("_youwincoin"), "+1 coin");
    EXPECT_EQ(TextOf("_continue"), "Continue");
    EXPECT_EQ(CoinManager::_myCoins, 1);
    // back() on an empty list is undefined, so the test must stop here if nothing was flushed.
    ASSERT_FALSE(fakes.prefs.flushed.empty());
    EXPECT_EQ(fakes.prefs.flushed.back().at("COINS"), 1);
    EXPECT_EQ(TextOf("_coins"), "1");
    // The turn stays with the winner and nothing else starts.
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    // The win alone does not store FirstTime; the tap on Continue below does.
    EXPECT_FALSE(fakes.prefs.Has("FirstTime"));
    EXPECT_EQ(InterstitialsShown(), 0);
    // The panel covers the board.
    EXPECT_FALSE(TapPiece(4, 5));
    EXPECT_FALSE(TapSquare(5, 6));

    ASSERT_TRUE(TapNamed("_continue"));
    engine.RunPending();
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_EQ(fakes.prefs.values.at("FirstTime"), 1);
    EXPECT_TRUE(Active("_rateUsPanel"));
    EXPECT_TRUE(Active("_question1"));
    EXPECT_FALSE(Active("_question2"));
    EXPECT_EQ(TextOf("_notreally"), "Not Really");
    ASSERT_TRUE(TapNamed("_notreally"));
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_TRUE(Active("_question1"));
    ASSERT_TRUE(TapNamed("_yesiam"));
    EXPECT_FALSE(Active("_question1"));
    EXPECT_TRUE(Active("_question2"));
    ASSERT_TRUE(TapNamed("_sure"));
    ASSERT_EQ(fakes.device.opened.size(), 1u);
    EXPECT_EQ(fakes.device.opened[0], Settings::ratingPageLink);
    EXPECT_EQ(engine.sceneIndex(), 1);
    // Either no answer closes the prompt; each asks for an interstitial.
    ASSERT_TRUE(TapNamed("_notnow"));
    EXPECT_EQ(InterstitialsShown(), 2);
    EXPECT_TRUE(Active("_question2"));

    // With FirstTime now stored, the second Continue leaves for the menu, and the rating has paid
    // no further coin.
    ASSERT_TRUE(TapNamed("_continue"));
    engine.RunPending();
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(CoinManager::_myCoins, 1);
}

TEST_F(MatchScreenTest, LaterMatchesGoStraightBackToTheMenu) {
    fakes.prefs.values["FirstTime"] = 1;
    fakes.prefs.values["COINS"] = 5;
    // The wallet made in set-up dates from before these stored values, so a new one is made to
    // start from 5; the win then brings it to 6.
    engine.Destroy(Deref(CoinManager::instance).object());
    engine.CreateObject("wallet").AddComponent<CoinManager>();
    WinAsBottom();
    EXPECT_EQ(CoinManager::_myCoins, 6);
    // Once FirstTime is stored the win itself shows an interstitial, unlike the first match, where
    // none is shown before the prompt is answered.
    EXPECT_EQ(InterstitialsShown(), 1);
    ASSERT_TRUE(TapNamed("_continue"));
    engine.RunPending();
    EXPECT_EQ(engine.sceneIndex(), 0);
}

TEST_F(MatchScreenTest, TheVideoOfferClosesAndTheBackControlLeavesAnyTime) {
    WinAsBottom();
    EXPECT_TRUE(Active("_adsAfterMatch"));
    ASSERT_TRUE(TapNamed("AdsAfterMatch"));
    ASSERT_TRUE(TapNamed("CloseAdsAfterMatchButton"));
    EXPECT_FALSE(Active("_adsAfterMatch"));

    // This match is left with no move made, so the back control does not depend on a finished
    // match.
    StartMatch();
    ASSERT_TRUE(TapNamed("RequestToGoBack"));
    engine.RunPending();
    EXPECT_EQ(engine.sceneIndex(), 0);
}

TEST_F(MatchScreenTest, ASecondMatchScreenReplacesTheFirstsRegistration) {
    StartMatch();
    // Kept only to compare addresses. The second StartMatch replaces the scene, so this pointer
    // must not be followed afterwards.
    const UIManagerGame* first = UIManagerGame::instance.get();
    StartMatch();
    EXPECT_NE(UIManagerGame::instance.get(), nullptr);
    EXPECT_NE(UIManagerGame::instance.get(), first);
    engine.LoadScene(0);
    engine.RunPending();
    EXPECT_EQ(UIManagerGame::instance.get(), nullptr);
}

}  // namespace
}  // namespace checkers::testing
