// The menu's controls: themes, sound, the start-up pause of its sounds, the store links, play.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "art/Art.h"
#include "settings/Settings.h"

namespace checkers::testing {
namespace {

TEST_F(MenuTest, AChosenThemeStaysChosenAcrossMatchesAndRuns) {
    fakes.prefs.values = {{"CONSENT", 1}, {"BOARD3", 1}, {"PIECE2", 1}};
    GameRun& r = Start();
    EXPECT_TRUE(r.Tap("_board3Toggle"));
    EXPECT_TRUE(r.Tap("_piece2Toggle"));
    EXPECT_TRUE(r.On("_board3Toggle"));
    EXPECT_FALSE(r.On("SetBoardTheme1"));
    const Color green{0.21f, 0.36f, 0.07f, 1.0f};
    EXPECT_EQ(Settings::_blackTileColor, green);
    EXPECT_EQ(Settings::_normalColor, green);
    EXPECT_EQ(Settings::_whiteTileColor, Settings::_whiteTheme3);
    EXPECT_TRUE(fakes.log.Contains("Board theme 3 selected"));

    EXPECT_TRUE(r.Tap("_play"));
    r.engine.RunPending();
    ASSERT_EQ(r.engine.sceneIndex(), 1);
    // The match's dark squares (row + column odd) take the theme's colour, the light ones its other.
    EXPECT_EQ(r.Get<Image>("tile1-2").color, green);
    EXPECT_EQ(r.Get<Image>("tile1-1").color, Settings::_whiteTheme3);

    // Back in the menu, and in a new run, the chosen themes are still in use and shown.
    auto expectKept = [&](GameRun& run) {
        EXPECT_EQ(Settings::_blackTileColor, green);
        EXPECT_EQ(Settings::_bottomPiece, art::Piece(2, art::PieceKind::BottomMan));
        EXPECT_TRUE(run.On("_board3Toggle"));
        EXPECT_FALSE(run.On("SetBoardTheme1"));
        EXPECT_TRUE(run.On("_piece2Toggle"));
        EXPECT_FALSE(run.On("SetPieceTheme1"));
    };
    r.Load(0);
    expectKept(r);
    expectKept(Start());

    // Theme 1 where the file has no choice, or one that is not (or no longer) unlocked.
    const std::map<std::string, std::int32_t, std::less<>> cases[] = {
        {{"CONSENT", 1}, {"BOARD3", 1}},
        {{"CONSENT", 1}, {"BOARDTHEME", 3}, {"PIECETHEME", 4}},
        {{"CONSENT", 1}, {"BOARD3", 1}, {"BOARDTHEME", 9}, {"PIECETHEME", -1}},
    };
    for (const auto& stored : cases) {
        fakes.prefs.values = stored;
        GameRun& fresh = Start();
        EXPECT_EQ(Settings::_blackTileColor, Settings::_blackTheme1);
        EXPECT_EQ(Settings::_bottomPiece, art::Piece(1, art::PieceKind::BottomMan));
        EXPECT_TRUE(fresh.On("SetBoardTheme1"));
        EXPECT_TRUE(fresh.On("SetPieceTheme1"));
        EXPECT_FALSE(fresh.On("_board3Toggle"));
    }
}

TEST_F(MenuTest, EachThemeToggleChoosesItsPicturesOrColours) {
    fakes.prefs.values = {{"CONSENT", 1}, {"BOARD2", 1}, {"BOARD3", 1}, {"BOARD4", 1},
                          {"PIECE2", 1},  {"PIECE3", 1}, {"PIECE4", 1}};
    GameRun& r = Start();
    const auto stored = fakes.prefs.values;
    const char* boards[] = {"SetBoardTheme1", "_board2Toggle", "_board3Toggle", "_board4Toggle"};
    const char* pieces[] = {"SetPieceTheme1", "_piece2Toggle", "_piece3Toggle", "_piece4Toggle"};
    const Color dark[] = {Settings::_blackTheme1, Settings::_blackTheme2, Settings::_blackTheme3,
                          Settings::_blackTheme4};
    const Color light[] = {Settings::_whiteTheme1, Settings::_whiteTheme2, Settings::_whiteTheme3,
                           Settings::_whiteTheme4};
    const Color marks[] = {Settings::_markTheme1, Settings::_markTheme2, Settings::_markTheme3,
                           Settings::_markTheme4};
    // From 4 down to 1, so theme 1 is switched on by a tap as well.
    for (int theme = 4; theme >= 1; --theme) {
        SCOPED_TRACE(theme);
        fakes.log.Clear();
        EXPECT_TRUE(r.Tap(boards[theme - 1]));
        EXPECT_EQ(Settings::_blackTileColor, dark[theme - 1]);
        EXPECT_EQ(Settings::_normalColor, dark[theme - 1]);
        EXPECT_EQ(Settings::_whiteTileColor, light[theme - 1]);
        EXPECT_EQ(Settings::_colorforHighlight, marks[theme - 1]);
        EXPECT_TRUE(r.Tap(pieces[theme - 1]));
        using art::PieceKind;
        EXPECT_EQ(Settings::_topPiece, art::Piece(theme, PieceKind::TopMan));
        EXPECT_EQ(Settings::_topKing, art::Piece(theme, PieceKind::TopKing));
        EXPECT_EQ(Settings::_bottomPiece, art::Piece(theme, PieceKind::BottomMan));
        EXPECT_EQ(Settings::_bottomKing, art::Piece(theme, PieceKind::BottomKing));
        // Switching the previous theme off says nothing; the new one is kept under its kind's key.
        const std::string n = std::to_string(theme);
        EXPECT_EQ(fakes.log.Texts(), (std::vector<std::string>{"Board theme " + n + " selected",
                                                               "Piece theme " + n + " selected"}));
        EXPECT_EQ(fakes.prefs.GetInt("BOARDTHEME"), theme);
        EXPECT_EQ(fakes.prefs.GetInt("PIECETHEME"), theme);
    }
    auto kept = stored;
    kept["BOARDTHEME"] = 1;
    kept["PIECETHEME"] = 1;
    EXPECT_EQ(fakes.prefs.values, kept);
}

// A missing value counts as on, but of the stored ones only 1 does. Two taps must lead back to the
// first state, though not always to the first number: 5 starts as off, the first tap stores 1 and
// the second stores 0.
TEST_F(MenuTest, TheSoundSwitchFollowsTheStoredChoice) {
    struct Case {
        const char* label;
        int stored;  // -1: nothing stored
        bool on;
    };
    const Case cases[] = {{"empty store", -1, true}, {"1", 1, true}, {"0", 0, false}, {"5", 5, false}};
    const Picture onIcon = art::Icon("sound-on");
    const Picture offIcon = art::Icon("sound-off");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Replacing the whole map also drops the SOUND value that the previous case's taps stored,
        // which the empty store case depends on.
        fakes.prefs.values = {{"CONSENT", 1}};
        if (c.stored >= 0)
            fakes.prefs.SetInt("SOUND", c.stored);
        // Start destroys the previous run, so this reference must be taken anew in each round.
        GameRun& r = Start();
        auto expect = [&](bool on) {
            EXPECT_EQ(r.Get<Image>("_soundImg").picture, on ? onIcon : offIcon);
            EXPECT_EQ(r.engine.masterVolume(), on ? 1.0f : 0.0f);
        };
        expect(c.on);
        EXPECT_TRUE(r.Tap("ChangeSound"));
        expect(!c.on);
        EXPECT_EQ(Pref("SOUND"), c.on ? 0 : 1);
        EXPECT_TRUE(r.Tap("_soundImg"));
        expect(c.on);
        EXPECT_EQ(Pref("SOUND"), c.on ? 1 : 0);
    }
}

// The volume is the engine's, not a scene's, so it has to survive the scene change without another
// tap.
TEST_F(MenuTest, MutingInTheMenuSilencesTheNextScene) {
    fakes.prefs.values = {{"CONSENT", 1}, {"SOUND", 1}};
    GameRun& r = Start();
    EXPECT_TRUE(r.Tap("ChangeSound"));
    EXPECT_TRUE(r.Tap("GoToGameScene"));
    r.engine.RunPending();
    EXPECT_EQ(r.engine.sceneIndex(), 1);
    EXPECT_EQ(r.engine.masterVolume(), 0.0f);
}

TEST_F(MenuTest, ClicksAreSilentUntilTheStartUpPauseIsOver) {
    // A stored rule off: its handler plays the close sound during the start.
    fakes.prefs.values = {{"CONSENT", 1}, {"MUSTKILL", 0}, {"PLAYERTOP", 3}};
    GameRun& r = Start();
    // Two stored values move a toggle here: MUSTKILL 0 turns its rule off and PLAYERTOP 3 turns
    // the Hard toggle on. The count is asserted first because the indexing below needs both
    // entries.
    ASSERT_EQ(fakes.audio.played.size(), 2u);
    EXPECT_EQ(fakes.audio.played[0].clip, "close");
    EXPECT_EQ(fakes.audio.played[1].clip, "click");
    for (const auto& p : fakes.audio.played)
        EXPECT_EQ(p.volume, 0.0f);

    // The two taps straddle the end of the pause: the first comes 0.04 s before it, the second,
    // 0.06 s later, 0.02 s after it.
    r.driver.Advance(Settings::time - 0.04);
    EXPECT_TRUE(r.Tap("_Togglecankillback"));
    EXPECT_EQ(fakes.audio.played.back().volume, 0.0f);
    r.driver.Advance(0.06);
    // This rule is on when nothing is stored, so the first tap turned it off and this one turns it
    // on again, hence the click clip.
    EXPECT_TRUE(r.Tap("_Togglecankillback"));
    EXPECT_EQ(fakes.audio.played.back().clip, "click");
    EXPECT_EQ(fakes.audio.played.back().volume, 1.0f);
    // The close sound was not played again, so its source is read directly to show that the pause
    // ended for it too.
    EXPECT_EQ(r.Get<SoundSource>("_close").volume, 1.0f);
}

TEST_F(MenuTest, PlayAlwaysStartsTheMatchWithBottomToMove) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& r = Start();
    // Set after Start, whose new GameRun resets the statics and would wipe it. It stands for a
    // turn left over from an earlier match.
    Settings::_CurrentTurn = Settings::CurrentTurn::PlayerTop;
    EXPECT_TRUE(r.Tap("_play"));
    r.engine.RunPending();
    EXPECT_EQ(r.engine.sceneIndex(), 1);
    EXPECT_EQ(Settings::_CurrentTurn, Settings::CurrentTurn::PlayerBottom);
}

TEST_F(MenuTest, StoreButtonsOpenTheStorePageAndPanelsOpenAndClose) {
    fakes.prefs.values = {{"CONSENT", 1}, {"BOARD3", 1}};
    GameRun& r = Start();
    EXPECT_TRUE(r.Tap("_moregames"));
    EXPECT_FALSE(r.Shown("_moreGamesPanel"));
    EXPECT_EQ(fakes.device.opened, (std::vector<std::string>{std::string(Settings::storePageLink)}));

    // The bag opens the shop: a locked theme is offered for sale, an owned one is chosen.
    EXPECT_TRUE(r.Tap("OpenMarket"));
    EXPECT_TRUE(r.Shown("_shopMenu"));
    EXPECT_TRUE(r.Shown("shopItemLock4"));
    EXPECT_FALSE(r.Shown("shopItemLock5"));
    EXPECT_TRUE(r.Tap("shopItem4"));
    EXPECT_TRUE(r.Shown("_shopPanel"));
    EXPECT_TRUE(r.Tap("CloseShopPanel"));
    EXPECT_TRUE(r.Tap("shopItem5"));
    EXPECT_FALSE(r.Shown("_shopMenu"));
    EXPECT_TRUE(r.On("_board3Toggle"));
    EXPECT_EQ(Settings::_blackTileColor, Settings::_blackTheme3);
    EXPECT_TRUE(r.Tap("OpenMarket"));
    EXPECT_TRUE(r.Tap("CloseShop"));
    EXPECT_FALSE(r.Shown("_shopMenu"));

    // Panels by the controls named after their operations.
    EXPECT_TRUE(r.Tap("OpenSettings"));
    EXPECT_TRUE(r.Shown("_settingsPanel"));
    EXPECT_TRUE(r.Tap("CloseSettings"));
    EXPECT_FALSE(r.Shown("_settingsPanel"));

    EXPECT_TRUE(r.Tap("OpenSettings"));
    EXPECT_TRUE(r.Tap("OpenConsent"));
    EXPECT_TRUE(r.Tap("OpenPolicy"));
    EXPECT_TRUE(r.Shown("_policyPrivacyPanel"));
    EXPECT_TRUE(r.Tap("_back2"));
    EXPECT_FALSE(r.Shown("_policyPrivacyPanel"));
    EXPECT_TRUE(r.Shown("_consentPanel"));

    // Where a store link leads nowhere, More Games is not shown. Last, since a new run ends the one
    // above.
    fakes.device.storeLinks = false;
    GameRun& noStore = Start();
    EXPECT_FALSE(noStore.Shown("OpenMoreGames"));
    EXPECT_TRUE(noStore.Shown("OpenMarket"));
    fakes.device.storeLinks = true;
}

}  // namespace
}  // namespace checkers::testing

namespace checkers::testing {
namespace {

// The rules choice: a named game sets the three switches as it plays and greys them, and is kept;
// Custom gives back the switches as the person left them.
TEST_F(MenuTest, ANamedGameSetsAndGreysTheSwitchesAndCustomGivesThemBack) {
    const char* const switches[3] = {"_Togglemodekill", "_Togglecankillback", "_ToggleFlyking"};
    auto shown = [&](GameRun& r) {
        std::string s;
        for (const char* name : switches)
            s += std::string(r.On(name) ? "1" : "0") + (r.Get<Toggle>(name).interactable ? "" : "x");
        return s;
    };
    fakes.prefs.values = {{"CONSENT", 1}, {"MUSTKILL", 0}, {"CANMOVE", 1}, {"CANKINGFLY", 0}};
    GameRun& r = Start();
    EXPECT_EQ(shown(r), "010");
    EXPECT_EQ(Settings::_Variant, Settings::Variant::Custom);
    EXPECT_EQ(r.TextOf("_variantName"), "Custom \u203a");
    struct Case {
        int variant;
        const char* switches;
        const char* name;
    };
    const Case cases[] = {
        {1, "1x0x0x", "English checkers"}, {2, "1x1x1x", "Pool checkers"},
        {3, "1x1x1x", "Russian draughts"}, {4, "1x1x1x", "Brazilian draughts"},
        {5, "1x0x1x", "Spanish draughts"}, {6, "1x0x1x", "Portuguese draughts"},
        {7, "1x0x0x", "Italian draughts"}, {8, "1x0x1x", "Czech draughts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun& run = Start();
        EXPECT_TRUE(run.Tap("OpenVariants"));
        EXPECT_TRUE(run.Shown("_variantPanel"));
        EXPECT_TRUE(run.Tap("variant" + std::to_string(c.variant)));
        EXPECT_FALSE(run.Shown("_variantPanel"));
        EXPECT_EQ(Pref("VARIANT"), c.variant);
        EXPECT_EQ(static_cast<int>(Settings::_Variant), c.variant);
        EXPECT_EQ(shown(run), c.switches);
        EXPECT_EQ(run.TextOf("_variantName"), std::string(c.name) + " \u203a");
        // A greyed switch does not change, and the person's own switches stay stored as they were.
        run.Tap("_Togglecankillback");
        EXPECT_EQ(shown(run), c.switches);
        EXPECT_EQ(Pref("MUSTKILL"), 0);
        EXPECT_EQ(Pref("CANKINGFLY"), 0);
        // The settings the match reads follow the named game.
        EXPECT_EQ(Settings::_ModeKillGame, Settings::ModeKillGame::MustKill);
        EXPECT_EQ(Settings::_CanKingMoveMultipleTiles == Settings::CanKingMoveMultipleTiles::Yes,
                  c.switches[4] == '1');
        // Kept for the next run.
        GameRun& again = Start();
        EXPECT_EQ(shown(again), c.switches);
        EXPECT_TRUE(again.Tap("OpenVariants"));
        EXPECT_TRUE(again.On("variant" + std::to_string(c.variant)));
    }
    GameRun& back = Start();
    EXPECT_TRUE(back.Tap("OpenVariants"));
    EXPECT_TRUE(back.Tap("variant0"));
    EXPECT_EQ(Pref("VARIANT"), 0);
    EXPECT_EQ(shown(back), "010");
    EXPECT_EQ(Settings::_ModeKillGame, Settings::ModeKillGame::ChooseKill);
    // A stored value that names no rules reads as Custom.
    fakes.prefs.values["VARIANT"] = 42;
    GameRun& junk = Start();
    EXPECT_EQ(Settings::_Variant, Settings::Variant::Custom);
    EXPECT_TRUE(junk.Tap("OpenVariants"));
    EXPECT_TRUE(junk.On("variant0"));
    EXPECT_EQ(shown(junk), "010");
}

}  // namespace
}  // namespace checkers::testing
