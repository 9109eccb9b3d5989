// "Play online" in the menu: a room made with the menu's rules and a side, the friend's joined by its
// code on the letter pad, the code shown while the friend is awaited, a restart coming back to the
// seat, a link's code joined at start, and plain words where no server is set or reached.

#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "MenuFixture.h"
#include "frontend/SceneSurvey.h"
#include "match/OnlinePlay.h"
#include "match/online/OnlineSession.h"
#include "menu/OnlineMenu.h"
#include "settings/Settings.h"

namespace checkers::testing {
namespace {

class OnlineMenuTest : public MenuTest {
  protected:
    void SetUp() override {
        fakes.prefs.values = {{"CONSENT", 1}};
        fakes.platform.online = &link_;
        fakes.platform.onlineServer = "ws://127.0.0.1:8080/ws";
        fakes.platform.clipboard = &fakes.clipboard;
    }
    void TearDown() override {
        Stop();
        ResetGameStatics();
    }

    void Pump() {
        for (int round = 0; round < 4; ++round) {
            rooms_.Pump();
            run().engine.RunPending();
        }
    }
    int Scene() const { return run().engine.sceneIndex(); }
    OnlineSession& Mine() const { return *OnlinePlay::Session(); }
    // The friend makes a room on the other device; its code.
    std::string FriendMakesARoom(std::optional<Side> side) {
        friend_.Create(PlayRules{}, side, 0);
        rooms_.Pump();
        EXPECT_EQ(friend_.CurrentPhase(), OnlineSession::Phase::WaitingForFriend);
        return friend_.Code();
    }

    LoopbackServer rooms_;
    LoopbackLink link_{rooms_};
    LoopbackLink friendLink_{rooms_};
    OnlineSession friend_{friendLink_, "ws://127.0.0.1:8080/ws", {}};
};

TEST_F(OnlineMenuTest, ARoomIsMadeWithTheMenusRulesAndTheSideChosenThenTheMatchOpensForBoth) {
    GameRun& game = Start();
    // Men capture forwards only in this room, as the menu says.
    ASSERT_TRUE(game.Tap("_Togglecankillback"));
    ASSERT_TRUE(game.Tap("OpenOnline"));
    ASSERT_TRUE(game.Shown("_onlinePanel"));
    EXPECT_EQ(game.TextOf("_playOnlineLabel"), "PLAY ONLINE");
    ASSERT_TRUE(game.Tap("OnlineSideTop"));
    ASSERT_TRUE(game.Tap("CreateRoom"));
    Pump();
    ASSERT_TRUE(game.Shown("onlineWaiting"));
    const std::string code = game.TextOf("_roomCode");
    EXPECT_EQ(code, Mine().Code());
    EXPECT_EQ(code.size(), OnlineMenu::kCodeLength);
    EXPECT_NE(game.TextOf("_roomLink").find("/\n?join=" + code), std::string::npos);
    EXPECT_EQ(game.TextOf("_waitingLine"), "Waiting for your friend...");
    EXPECT_EQ(Mine().MySide(), Side::PlayerTop);
    EXPECT_FALSE(Mine().Rules().backwardCapture);
    EXPECT_TRUE(Mine().Rules().mandatoryCapture);

    // The copy control puts the link on the clipboard and says so.
    ASSERT_TRUE(game.Tap("CopyCode"));
    ASSERT_EQ(fakes.clipboard.copied.size(), 1u);
    EXPECT_EQ(fakes.clipboard.copied[0], Mine().JoinLink());
    EXPECT_EQ(game.TextOf("_copyLabel"), "Copied");

    friend_.Join(code, 0);
    Pump();
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(friend_.MySide(), Side::PlayerBottom);
    EXPECT_FALSE(friend_.Rules().backwardCapture);
}

TEST_F(OnlineMenuTest, TheFriendsCodeIsTypedOnThePadOrTheKeyboardAndWrongCodesAreSaidPlainly) {
    GameRun& game = Start();
    const std::string code = FriendMakesARoom(Side::PlayerBottom);
    ASSERT_TRUE(game.Tap("OpenOnline"));
    ASSERT_TRUE(game.Tap("OpenJoin"));
    EXPECT_EQ(game.TextOf("_joinCode"), "Code");
    // Too short: said, nothing sent.
    ASSERT_TRUE(game.Tap("CodeKeyA"));
    ASSERT_TRUE(game.Tap("JoinRoom"));
    EXPECT_EQ(game.TextOf("_onlineStatus"), "A code has 8 letters.");
    EXPECT_EQ(OnlinePlay::Session(), nullptr);
    // A code no room has.
    for (int n = 1; n < 8; ++n)
        ASSERT_TRUE(game.Tap("CodeKeyA"));
    ASSERT_TRUE(game.Tap("JoinRoom"));
    Pump();
    EXPECT_EQ(game.TextOf("_onlineStatus"), "No room has this code.");

    // Erased, then typed: half on the pad, half on the keyboard (letters in either case; a letter the
    // codes never use, such as O, types nothing).
    for (int n = 0; n < 9; ++n)
        ASSERT_TRUE(game.Tap("CodeKeyErase"));
    EXPECT_EQ(game.TextOf("_joinCode"), "Code");
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(game.Tap(std::string("CodeKey") + code[n]));
    EXPECT_FALSE(PressTyped(game.engine, 'o'));
    for (int n = 4; n < 8; ++n)
        ASSERT_TRUE(PressTyped(game.engine, static_cast<char>(std::tolower(code[n]))));
    EXPECT_EQ(game.TextOf("_joinCode"), code);
    ASSERT_TRUE(game.Tap("JoinRoom"));
    Pump();
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Mine().MySide(), Side::PlayerTop);
}

TEST_F(OnlineMenuTest, WithoutAServerTheMenuSaysSoAndGoesOnWorking) {
    {
        fakes.platform.onlineServer.clear();
        GameRun& game = Start();
        ASSERT_TRUE(game.Tap("OpenOnline"));
        EXPECT_EQ(game.TextOf("_onlineStatus"), "No server is set up to play online here.");
        ASSERT_TRUE(game.Tap("CreateRoom"));
        EXPECT_EQ(game.TextOf("_onlineStatus"), "No server is set up to play online here.");
        ASSERT_TRUE(game.Tap("CloseOnline"));
        EXPECT_FALSE(game.Shown("_onlinePanel"));
        ASSERT_TRUE(game.Tap("GoToGameScene"));
        EXPECT_EQ(Scene(), 1);
    }
    // A server set but not reached: it keeps trying, and says so; closing the panel stops it.
    Stop();
    fakes.platform.onlineServer = "ws://127.0.0.1:8080/ws";
    rooms_.SetDown(true);
    GameRun& game = Start();
    ASSERT_TRUE(game.Tap("OpenOnline"));
    ASSERT_TRUE(game.Tap("CreateRoom"));
    EXPECT_EQ(game.TextOf("_onlineStatus"), "Connecting...");
    Pump();
    game.driver.Advance(OnlineSession::RetryDelay(0) + 0.1);
    Pump();
    EXPECT_EQ(game.TextOf("_onlineStatus"), "The server cannot be reached. Trying again...");
    ASSERT_TRUE(game.Tap("CloseOnline"));
    EXPECT_EQ(Mine().CurrentPhase(), OnlineSession::Phase::Idle);
    // Up again: a room is made at the next try.
    rooms_.SetDown(false);
    ASSERT_TRUE(game.Tap("OpenOnline"));
    ASSERT_TRUE(game.Tap("CreateRoom"));
    Pump();
    EXPECT_TRUE(game.Shown("onlineWaiting"));
}

TEST_F(OnlineMenuTest, ARestartComesBackToTheRoomAndTheMenuAfterTheMatchLeavesIt) {
    {
        GameRun& game = Start();
        ASSERT_TRUE(game.Tap("OpenOnline"));
        ASSERT_TRUE(game.Tap("CreateRoom"));
        Pump();
        friend_.Join(Mine().Code(), 0);
        Pump();
        ASSERT_EQ(Scene(), 1);
    }
    // The game is closed in the middle of the match and started again.
    Stop();
    ResetGameStatics();
    rooms_.Pump();
    GameRun& game = Start();
    EXPECT_TRUE(game.Shown("_onlinePanel"));
    EXPECT_EQ(game.TextOf("_onlineStatus"), "Coming back to your match...");
    Pump();
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Mine().MySide(), Side::PlayerBottom);

    // The match ends (the friend gives up) and the player goes back to the menu: the room is left
    // and its seat forgotten, so the next start is a plain one.
    friend_.Resign();
    Pump();
    game.Load(0);
    Pump();
    EXPECT_FALSE(game.Shown("_onlinePanel"));
    EXPECT_FALSE(OnlinePlay::KeptSeat(fakes.prefs));
    EXPECT_EQ(Mine().CurrentPhase(), OnlineSession::Phase::Idle);
}

TEST_F(OnlineMenuTest, AFriendsLinkJoinsTheRoomAtStartOnce) {
    const std::string code = FriendMakesARoom(std::nullopt);
    fakes.platform.joinCode = code;
    GameRun& game = Start();
    EXPECT_TRUE(fakes.platform.joinCode.empty());
    EXPECT_EQ(game.TextOf("_joinCode"), code);
    Pump();
    EXPECT_EQ(Scene(), 1);
    EXPECT_TRUE(Mine().MySide().has_value());
    EXPECT_NE(Mine().MySide(), friend_.MySide());
}

}  // namespace
}  // namespace checkers::testing
