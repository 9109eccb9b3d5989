// What the menu puts in place when it starts, from an empty store and from stored values.

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "art/Art.h"
#include "settings/Settings.h"

namespace checkers::testing {
namespace {

using Who = Settings::WhoIsPlaying;

const char* const kTopToggles[] = {"_ToggletopplayerHuman", "_ToggletopplayerComputerEasy",
                                   "_ToggletopplayerComputerNormal", "_ToggletopplayerComputerHard",
                                   "_ToggletopplayerComputerMaster"};
const char* const kBottomToggles[] = {"_TogglebottomplayerHuman", "_TogglebottomplayerComputerEasy",
                                      "_TogglebottomplayerComputerNormal", "_TogglebottomplayerComputerHard",
                                      "_TogglebottomplayerComputerMaster"};

// Which of a side's five toggles are on, as "10000" for Human and so on.
std::string Players(const GameRun& r, const char* const (&names)[5]) {
    std::string s;
    for (const char* n : names)
        s += r.On(n) ? '1' : '0';
    return s;
}

TEST_F(MenuTest, FirstStartOnAnEmptyStoreShowsTheDefaultsAndAsksForConsent) {
    GameRun& r = Start();
    EXPECT_TRUE(r.On("_Togglemodekill"));
    EXPECT_TRUE(r.On("_Togglecankillback"));
    EXPECT_TRUE(r.On("_ToggleFlyking"));
    EXPECT_EQ(Players(r, kTopToggles), "01000");
    EXPECT_EQ(Players(r, kBottomToggles), "10000");
    EXPECT_EQ(Settings::_PlayerTop, Who::Computer);
    EXPECT_EQ(Settings::_PlayerBottom, Who::Human);
    EXPECT_EQ(Settings::_ModeKillGame, Settings::ModeKillGame::MustKill);
    EXPECT_EQ(Settings::_CanKillBackwards, Settings::CanKillBackwards::Yes);
    EXPECT_EQ(Settings::_CanKingMoveMultipleTiles, Settings::CanKingMoveMultipleTiles::Yes);
    // Top's Easy toggle was already on, so no level handler ran and the depths keep their start value.
    EXPECT_EQ(Settings::_topDifficulty, 1);
    EXPECT_EQ(Settings::_bottomDifficulty, 1);
    EXPECT_FALSE(fakes.log.Contains("Easy Computer on Top!"));

    EXPECT_TRUE(r.Shown("_consentPanel"));
    EXPECT_EQ(Pref("CONSENT"), 1);
    EXPECT_FALSE(fakes.prefs.Has("CONSENTGIVEN"));
    EXPECT_EQ(r.TextOf("_coinsText"), "0");

    EXPECT_EQ(Settings::_blackTileColor, Settings::_blackTheme1);
    EXPECT_EQ(Settings::_normalColor, Settings::_blackTheme1);
    EXPECT_EQ(Settings::_whiteTileColor, Settings::_whiteTheme1);
    EXPECT_EQ(Settings::_topPiece, art::Piece(1, art::PieceKind::TopMan));
    EXPECT_EQ(Settings::_bottomKing, art::Piece(1, art::PieceKind::BottomKing));
    EXPECT_EQ(fakes.log.Count("Board theme 1 selected"), 1);
    EXPECT_EQ(fakes.log.Count("Piece theme 1 selected"), 1);
    EXPECT_FALSE(r.Shown("_shopPanel"));
    EXPECT_FALSE(r.Shown("_rewardMenu"));
    EXPECT_FALSE(r.Shown("_shopMenu"));
    // The labels are the menu texts' (English here), each a child of the control that carries it.
    EXPECT_EQ(r.TextOf("_play"), "PLAY");
    EXPECT_EQ(r.Find("_play").parent(), &r.Find("GoToGameScene"));
    EXPECT_EQ(r.TextOf("_yesiagree"), "Yes, I Agree");
    EXPECT_EQ(r.TextOf("_mustKill"), "It is mandatory to capture");
    EXPECT_EQ(r.Find("_mustKill").parent(), &r.Find("_Togglemodekill"));
}

TEST_F(MenuTest, StoredRuleValuesOtherThanOneReadAsOffAndAToggleTapStoresOneAgain) {
    struct Case {
        const char* key;
        const char* toggle;
        const char* offLine;
        const char* onLine;
    };
    const Case cases[] = {
        {"MUSTKILL", "_Togglemodekill", "Choose to kill mode!", "Must kill mode!"},
        {"CANMOVE", "_Togglecankillback", "Cannot kill backwards!", "Can kill backwards!"},
        {"CANKINGFLY", "_ToggleFlyking", "King cannot move Multiple tiles!", "King can move Multiple tiles!"},
    };
    for (const Case& c : cases) {
        for (int stored : {0, 2, -1}) {
            SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(stored));
            fakes.prefs.values = {{"CONSENT", 1}, {c.key, stored}};
            fakes.log.Clear();
            GameRun& r = Start();
            EXPECT_FALSE(r.On(c.toggle));
            // The toggle turned off at start, so its handler wrote 0 over whatever was stored.
            EXPECT_EQ(Pref(c.key), 0);
            EXPECT_EQ(fakes.log.Count(c.offLine), 1);
            EXPECT_TRUE(r.Tap(c.toggle));
            EXPECT_TRUE(r.On(c.toggle));
            EXPECT_EQ(Pref(c.key), 1);
            EXPECT_EQ(fakes.log.Count(c.onLine), 1);
        }
    }
    // And the enumerations follow: 1 means the rule is off there.
    fakes.prefs.values = {{"MUSTKILL", 0}, {"CANMOVE", 0}, {"CANKINGFLY", 0}};
    Start();
    EXPECT_EQ(Settings::_ModeKillGame, Settings::ModeKillGame::ChooseKill);
    EXPECT_EQ(Settings::_CanKillBackwards, Settings::CanKillBackwards::No);
    EXPECT_EQ(Settings::_CanKingMoveMultipleTiles, Settings::CanKingMoveMultipleTiles::No);
}

TEST_F(MenuTest, StoredPlayerCodesSetKindTogglesAndDepth) {
    struct Case {
        int top, bottom;
        const char* topToggles;
        const char* bottomToggles;
        Who topKind, bottomKind;
        int topDepth, bottomDepth;  // 1: untouched start value
    };
    const Case cases[] = {
        {0, 0, "10000", "10000", Who::Human, Who::Human, 1, 1},
        {1, 1, "01000", "01000", Who::Computer, Who::Computer, 1, 0},  // Top's Easy was on already
        {2, 2, "00100", "00100", Who::Computer, Who::Computer, 2, 2},
        {3, 3, "00010", "00010", Who::Computer, Who::Computer, 4, 4},
        // Master's depth is the mark that stands for its budget.
        {4, 4, "00001", "00001", Who::Computer, Who::Computer, -1, -1},
        // Out of range: an error line per side, the side as step 3 left it, its toggles as laid out.
        {7, 3, "01000", "00010", Who::Computer, Who::Computer, 1, 4},
        {2, 7, "00100", "10000", Who::Computer, Who::Human, 2, 1},
        {-1, 5, "01000", "10000", Who::Computer, Who::Human, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + ", bottom " + std::to_string(c.bottom));
        fakes.prefs.values = {{"PLAYERTOP", c.top}, {"PLAYERBOTTOM", c.bottom}};
        fakes.log.Clear();
        GameRun& r = Start();
        EXPECT_EQ(Players(r, kTopToggles), c.topToggles);
        EXPECT_EQ(Players(r, kBottomToggles), c.bottomToggles);
        EXPECT_EQ(Settings::_PlayerTop, c.topKind);
        EXPECT_EQ(Settings::_PlayerBottom, c.bottomKind);
        EXPECT_EQ(Settings::_topDifficulty, c.topDepth);
        EXPECT_EQ(Settings::_bottomDifficulty, c.bottomDepth);
        const int bad = (c.top < 0 || c.top > 4) + (c.bottom < 0 || c.bottom > 4);
        EXPECT_EQ(fakes.log.Count("something is wrong!"), bad);
        for (const LogLine& line : fakes.log.lines) {
            if (line.text == "something is wrong!") {
                EXPECT_EQ(line.level, LogLevel::Error);
            }
        }
        // An unreadable code is left as it was stored; a good one is stored again unchanged.
        EXPECT_EQ(Pref("PLAYERTOP"), c.top);
        EXPECT_EQ(Pref("PLAYERBOTTOM"), c.bottom);
    }
}

TEST_F(MenuTest, ALevelToggleAlreadyOnAtStartKeepsTheDepthItHad) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& first = Start();
    EXPECT_TRUE(first.Tap("_ToggletopplayerComputerHard"));
    EXPECT_EQ(Settings::_topDifficulty, 4);
    EXPECT_TRUE(first.Tap("_ToggletopplayerComputerEasy"));
    EXPECT_EQ(Settings::_topDifficulty, 0);
    // Back to the menu in the same run: Easy is on as laid out, so its handler does not run again.
    Settings::_topDifficulty = 3;
    fakes.log.Clear();
    first.Load(0);
    EXPECT_EQ(Settings::_topDifficulty, 3);
    EXPECT_FALSE(fakes.log.Contains("Easy Computer on Top!"));
}

TEST_F(MenuTest, PlayerTogglesStoreTheirCodeAndHumanKeepsTheDepth) {
    fakes.prefs.values = {{"CONSENT", 1}};
    GameRun& r = Start();
    fakes.log.Clear();
    EXPECT_TRUE(r.Tap("_ToggletopplayerComputerHard"));
    EXPECT_EQ(Players(r, kTopToggles), "00010");
    EXPECT_EQ(Pref("PLAYERTOP"), 3);
    EXPECT_EQ(Settings::_topDifficulty, 4);
    EXPECT_TRUE(r.Tap("_ToggletopplayerHuman"));
    EXPECT_EQ(Players(r, kTopToggles), "10000");
    EXPECT_EQ(Settings::_PlayerTop, Who::Human);
    EXPECT_EQ(Pref("PLAYERTOP"), 0);
    EXPECT_EQ(Settings::_topDifficulty, 4);
    EXPECT_TRUE(r.Tap("_TogglebottomplayerComputerNormal"));
    EXPECT_EQ(Settings::_PlayerBottom, Who::Computer);
    EXPECT_EQ(Settings::_bottomDifficulty, 2);
    EXPECT_EQ(Pref("PLAYERBOTTOM"), 2);
    // A tap on the toggle that is on changes nothing: one of five is always chosen.
    EXPECT_TRUE(r.Tap("_TogglebottomplayerComputerNormal"));
    EXPECT_TRUE(r.On("_TogglebottomplayerComputerNormal"));
    EXPECT_TRUE(r.Tap("_ToggletopplayerComputerMaster"));
    EXPECT_EQ(Players(r, kTopToggles), "00001");
    EXPECT_EQ(Settings::_PlayerTop, Who::Computer);
    EXPECT_EQ(Pref("PLAYERTOP"), 4);
    EXPECT_EQ(Settings::_topDifficulty, Settings::_MASTER);
    EXPECT_EQ(fakes.log.Texts(),
              (std::vector<std::string>{"Hard Computer on Top!", "Human on Top!",
                                        "Normal Computer on Bottom!", "Master Computer on Top!"}));

    // The next start reads them back.
    GameRun& again = Start();
    EXPECT_EQ(Players(again, kTopToggles), "00001");
    EXPECT_EQ(Players(again, kBottomToggles), "00100");
    EXPECT_EQ(Settings::_PlayerTop, Who::Computer);
    EXPECT_EQ(Settings::_topDifficulty, Settings::_MASTER);
    EXPECT_EQ(Settings::_bottomDifficulty, 2);
}

TEST_F(MenuTest, TheConsentPanelShowsUntilAnsweredAndAgainAfterARefusal) {
    GameRun& r = Start();
    ASSERT_TRUE(r.Shown("_consentPanel"));
    // Its backdrop takes stray taps: neither the panel closes nor the play control underneath runs.
    EXPECT_TRUE(r.driver.TapAt({20.0f, 20.0f}));
    EXPECT_TRUE(r.driver.TapAt(r.Find("GoToGameScene").ScreenRect().Center()));
    r.engine.RunPending();
    EXPECT_TRUE(r.Shown("_consentPanel"));
    EXPECT_EQ(r.engine.sceneIndex(), 0);

    EXPECT_TRUE(r.Tap("_nothankyou"));
    EXPECT_FALSE(r.Shown("_consentPanel"));
    EXPECT_EQ(Pref("CONSENT"), 0);
    EXPECT_EQ(Pref("CONSENTGIVEN"), 0);

    // A refusal stored 0, so the panel shows at the next start and 1 is stored again.
    GameRun& second = Start();
    EXPECT_TRUE(second.Shown("_consentPanel"));
    EXPECT_EQ(Pref("CONSENT"), 1);
    EXPECT_EQ(Pref("CONSENTGIVEN"), 0);
    EXPECT_TRUE(second.Tap("_yesiagree"));
    EXPECT_FALSE(second.Shown("_consentPanel"));
    EXPECT_EQ(Pref("CONSENT"), 1);
    EXPECT_EQ(Pref("CONSENTGIVEN"), 1);

    GameRun& third = Start();
    EXPECT_FALSE(third.Shown("_consentPanel"));
    // The settings panel's update control reopens it for a new answer.
    EXPECT_TRUE(third.Tap("OpenSettings"));
    EXPECT_TRUE(third.Tap("_updateConsent"));
    EXPECT_TRUE(third.Shown("_consentPanel"));
    EXPECT_TRUE(third.Tap("_nothankyou"));
    EXPECT_EQ(Pref("CONSENTGIVEN"), 0);
    EXPECT_TRUE(third.Tap("_back"));
    EXPECT_FALSE(third.Shown("_settingsPanel"));
}

// A store that cannot keep what the player does says so in the menu, in the player's language; one
// that keeps it says nothing.
TEST_F(MenuTest, AStoreThatCannotSaveIsSaidInTheMenu) {
    EXPECT_FALSE(Start().Shown("_storageNotice"));
    fakes.prefs.troubleToReport = PreferenceStore::Trouble::InMemoryOnly;
    const struct {
        const char* language;
        const char* starts;
    } cases[] = {{"en", "Progress cannot be saved"},
                 {"es", "No se puede guardar el progreso"},
                 {"pt", "O progresso não pode ser salvo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        fakes.device.language = c.language;
        GameRun& r = Start();
        ASSERT_TRUE(r.Shown("_storageNotice"));
        EXPECT_TRUE(r.TextOf("_storageNotice").starts_with(c.starts)) << r.TextOf("_storageNotice");
    }
}

}  // namespace
}  // namespace checkers::testing
