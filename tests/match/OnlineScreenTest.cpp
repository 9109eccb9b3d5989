// The match screen playing a friend elsewhere: this device's match scene against a second device's
// session, both through the server's own rooms in the test's process.

#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "MatchFixture.h"
#include "economy/CoinManager.h"
#include "match/MatchStatistics.h"
#include "match/OnlinePlay.h"
#include "settings/PreferenceKeys.h"

namespace checkers::testing {
namespace {

class OnlineScreenTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        fakes.platform.online = &link_;
        fakes.platform.onlineServer = "ws://127.0.0.1:8080/ws";
    }
    void TearDown() override {
        // The device's session goes before its link and the rooms.
        MatchTest::TearDown();
        friend_.reset();
    }

    // Everything waiting is delivered, both ways, and what it started on the screen runs.
    void Pump() {
        for (int round = 0; round < 4; ++round) {
            rooms_.Pump();
            engine.RunPending();
        }
    }

    // This device makes a room on `side`, the friend joins by its code, and the match scene opens.
    void StartOnline(Side side) {
        OnlineSession* mine = OnlinePlay::Open(fakes.platform);
        ASSERT_NE(mine, nullptr);
        mine->Create(PlayRules{}, side, 0);
        Pump();
        ASSERT_EQ(mine->CurrentPhase(), OnlineSession::Phase::WaitingForFriend);
        friend_->Join(mine->Code(), 0);
        Pump();
        ASSERT_TRUE(OnlinePlay::InMatch());
        StartMatch();
        Pump();
    }
    OnlineSession& Mine() { return Deref(OnlinePlay::Session()); }

    // The friend plays the first hop their match offers.
    Movement FriendPlays() {
        const Movement hop = friend_->CurrentMatch().LegalHops().front();
        EXPECT_TRUE(friend_->PlayHop({hop._fromI, hop._fromJ}, {hop._toI, hop._toJ}));
        Pump();
        return hop;
    }
    // This device plays the first hop of its own side, by taps.
    void IPlay() {
        const Movement hop = Game().CurrentMatch().LegalHops().front();
        Move(hop._fromI, hop._fromJ, hop._toI, hop._toJ);
        Pump();
    }

    // The status line, empty while it is not shown.
    std::string Status() const { return Active("_onlineStatus") ? TextOf("_onlineStatus") : std::string(); }
    bool Active(const char* name) const {
        const GameObject* object = engine.FindObject(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::string TextOf(const char* name) const {
        const GameObject* object = engine.FindObject(name);
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        if (text == nullptr && object != nullptr && object->childCount() > 0)
            text = object->child(0)->GetComponent<Text>();
        return text != nullptr ? text->text : "<none>";
    }

    LoopbackServer rooms_;
    LoopbackLink link_{rooms_};
    LoopbackLink friendLink_{rooms_};
    std::vector<std::string> friendRefusals_;
    std::unique_ptr<OnlineSession> friend_ = std::make_unique<OnlineSession>(
        friendLink_, "ws://127.0.0.1:8080/ws",
        OnlineSession::Handlers{{}, {}, [this](const std::string& code, const std::string&) {
                                    friendRefusals_.push_back(code);
                                }});
};

TEST_F(OnlineScreenTest, EachDeviceMovesItsOwnSideAndTheFriendsHopsArriveOnTheBoard) {
    StartOnline(Side::PlayerBottom);
    EXPECT_EQ(TextOf("_bottomPlayerName"), "You");
    EXPECT_EQ(TextOf("_topPlayerName"), "Friend");
    // Taken back, a hint and the computer have no place online; giving up and a draw offer do.
    EXPECT_FALSE(Active("UndoMove"));
    EXPECT_FALSE(Active("ShowHint"));
    EXPECT_TRUE(Active("RequestResign"));
    EXPECT_TRUE(Active("OfferDraw"));

    IPlay();
    EXPECT_FALSE(Active("UndoMove"));
    ASSERT_EQ(friend_->HopCount(), 1u);
    EXPECT_EQ(friend_->CurrentMatch().Position(), Game().CurrentMatch().Position());
    EXPECT_EQ(Status(), "Your friend's turn");

    // The friend's men are not this device's to move, on their turn or any other.
    const Movement theirs = friend_->CurrentMatch().LegalHops().front();
    ASSERT_TRUE(TapPiece(theirs._fromI, theirs._fromJ));
    EXPECT_FALSE(Game().AnyTargetMarked());

    const Movement hop = FriendPlays();
    EXPECT_EQ(Game().CurrentMatch().Position(), friend_->CurrentMatch().Position());
    EXPECT_EQ(BoardText()[hop._toI - 1][hop._toJ - 1], 't');
    EXPECT_EQ(BoardText()[hop._fromI - 1][hop._fromJ - 1], '.');
    // It glides in from where it stood, as the computer's moves do.
    EXPECT_NE(PieceOn(hop._toI, hop._toJ).object().GetComponent<Glide>(), nullptr);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    EXPECT_EQ(Status(), "");
    ExpectStatusesMatchPieces();

    IPlay();
    EXPECT_EQ(friend_->HopCount(), 3u);
    EXPECT_TRUE(friendRefusals_.empty());
    // The online match is not the one kept on this device to go on with.
    EXPECT_FALSE(fakes.matches.Load());
}

TEST_F(OnlineScreenTest, TopSeesTheBoardTurnedRoundAndWaitsForTheFriendsFirstMove) {
    StartOnline(Side::PlayerTop);
    // The rows follow the turned board: this device's own (Top's man) at the foot.
    EXPECT_EQ(TextOf("_bottomPlayerName"), "You");
    EXPECT_EQ(TextOf("_topPlayerName"), "Friend");
    EXPECT_EQ(Deref(Deref(engine.FindObject("_bottomPlayerPiece")).GetComponent<Image>()).picture,
              Settings::_topPiece);
    EXPECT_EQ(Status(), "Your friend's turn");
    // The board's first square, top left on the screen, is the far corner of the match's grid.
    const GameObject& board = Deref(engine.FindObject("board"));
    EXPECT_EQ(Deref(board.child(0)).name(), "tile8-8");
    EXPECT_EQ(Deref(board.child(63)).name(), "tile1-1");
    FriendPlays();
    IPlay();
    EXPECT_EQ(friend_->HopCount(), 2u);
    EXPECT_EQ(friend_->CurrentMatch().Position(), Game().CurrentMatch().Position());
}

// A draw offered by the friend, answered here: accepted it ends the match drawn; declined it goes on.
TEST_F(OnlineScreenTest, TheFriendsDrawOfferIsAnsweredHere) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        ResetGameStatics();
        RegisterScenes(engine);
        engine.CreateObject("wallet").AddComponent<CoinManager>();
        friend_ =
            std::make_unique<OnlineSession>(friendLink_, "ws://127.0.0.1:8080/ws", OnlineSession::Handlers{});
        StartOnline(Side::PlayerBottom);
        const std::int32_t coins = CoinManager::_myCoins;
        IPlay();
        friend_->OfferDraw();
        Pump();
        ASSERT_TRUE(Active("_drawOfferPanel"));
        EXPECT_EQ(TextOf("_drawOfferText"), "Your friend offers a draw");
        EXPECT_FALSE(Active("OfferDraw"));  // one offer at a time
        ASSERT_TRUE(TapNamed(accept ? "AcceptDraw" : "DeclineDraw"));
        Pump();
        EXPECT_FALSE(Active("_drawOfferPanel"));
        EXPECT_EQ(Active("winPanel"), accept);
        EXPECT_EQ(friend_->CurrentPhase(),
                  accept ? OnlineSession::Phase::Over : OnlineSession::Phase::Playing);
        if (accept) {
            EXPECT_EQ(TextOf("winPanelText"), "Draw!");
            EXPECT_EQ(TextOf("_matchOutcome"), "Drawn by agreement");
            // Paid as any finished match; counted against no computer level.
            EXPECT_EQ(CoinManager::_myCoins, coins + 1);
            EXPECT_EQ(StatisticsOf(fakes.prefs, Settings::PlayerCode::Easy).drawn, 0);
            EXPECT_TRUE(Active("AskRematch"));
        } else {
            // It goes on: the friend plays again.
            FriendPlays();
            EXPECT_EQ(Game().CurrentMatch().Position(), friend_->CurrentMatch().Position());
        }
    }
}

TEST_F(OnlineScreenTest, ResigningEndsTheMatchOnBothDevicesAndARematchSwapsTheSides) {
    StartOnline(Side::PlayerBottom);
    IPlay();
    FriendPlays();
    ASSERT_TRUE(TapNamed("RequestResign"));
    ASSERT_TRUE(TapNamed("ConfirmResign"));
    Pump();
    ASSERT_TRUE(Active("winPanel"));
    EXPECT_EQ(TextOf("winPanelText"), "Your friend won!");
    EXPECT_EQ(TextOf("_matchOutcome"), "You resigned");
    EXPECT_EQ(friend_->Winner(), Side::PlayerTop);
    EXPECT_EQ(CoinManager::_myCoins, 1);
    // The server's end comes after the board's and is not shown (or paid) twice.
    Pump();
    EXPECT_EQ(CoinManager::_myCoins, 1);

    ASSERT_TRUE(TapNamed("AskRematch"));
    Pump();
    EXPECT_FALSE(Active("AskRematch"));
    EXPECT_EQ(TextOf("_rematchNote"), "Waiting for your friend...");
    friend_->AskRematch();
    Pump();
    // A new match, this device now on Top: the friend moves first.
    EXPECT_FALSE(Active("winPanel"));
    EXPECT_EQ(Mine().MySide(), Side::PlayerTop);
    EXPECT_EQ(TextOf("_bottomPlayerName"), "You");
    EXPECT_EQ(Game().CurrentMatch().History().Turns(), 0u);
    FriendPlays();
    IPlay();
    EXPECT_EQ(friend_->CurrentMatch().Position(), Game().CurrentMatch().Position());
}

TEST_F(OnlineScreenTest, TheStatusLineSaysWhenTheLinkDropsAndComesBackAndWhenTheFriendIsAway) {
    StartOnline(Side::PlayerBottom);
    EXPECT_EQ(Status(), "");
    rooms_.SetDown(true);
    Pump();
    EXPECT_EQ(Status(), "Connection lost. Reconnecting...");
    EXPECT_FALSE(Active("OfferDraw"));
    // A hop made meanwhile is kept and sent once the link is back.
    IPlay();
    rooms_.SetDown(false);
    driver.Advance(OnlineSession::RetryDelay(0) + 0.1);
    Pump();
    EXPECT_EQ(Status(), "Connected again");
    // The friend comes back too, and their board has the hop made while the server was away.
    driver.Advance(MyGameManager::kBackSeconds + 15.0);
    friend_->Tick(OnlineSession::RetryDelay(5) + 100);
    Pump();
    EXPECT_EQ(friend_->HopCount(), 1u);
    EXPECT_EQ(Status(), "Your friend's turn");

    rooms_.Drop(friendLink_);
    Pump();
    EXPECT_EQ(Status(), "Your friend is away");
}

TEST_F(OnlineScreenTest, ARestartComesBackToTheSeatKeptInThePreferences) {
    StartOnline(Side::PlayerBottom);
    IPlay();
    FriendPlays();
    const std::optional<OnlinePlay::Seat> kept = OnlinePlay::KeptSeat(fakes.prefs);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->code, Mine().Code());
    EXPECT_EQ(kept->token, Mine().Token());

    // The game closes (its session with it) and starts again on the same preferences.
    ResetGameStatics();
    RegisterScenes(engine);
    engine.CreateObject("wallet").AddComponent<CoinManager>();
    ASSERT_TRUE(OnlinePlay::ResumeKept(fakes.platform, 0));
    Pump();
    ASSERT_TRUE(OnlinePlay::InMatch());
    StartMatch();
    Pump();
    EXPECT_EQ(Game().CurrentMatch().Position(), friend_->CurrentMatch().Position());
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    IPlay();
    EXPECT_EQ(friend_->HopCount(), 3u);

    // Leaving the match gives it up and forgets the seat.
    ASSERT_TRUE(TapNamed("RequestToGoBack"));
    ASSERT_TRUE(TapNamed("_leaveYes"));
    Pump();
    EXPECT_EQ(friend_->CurrentPhase(), OnlineSession::Phase::Over);
    EXPECT_EQ(friend_->Winner(), Side::PlayerTop);
    EXPECT_FALSE(OnlinePlay::KeptSeat(fakes.prefs));
}

TEST_F(OnlineScreenTest, AnEndSeenBeforeARestartIsShownAgainButNotPaidAgain) {
    StartOnline(Side::PlayerBottom);
    IPlay();
    friend_->Resign();
    Pump();
    ASSERT_TRUE(Active("winPanel"));
    EXPECT_EQ(CoinManager::_myCoins, 1);

    ResetGameStatics();
    RegisterScenes(engine);
    engine.CreateObject("wallet").AddComponent<CoinManager>();
    ASSERT_TRUE(OnlinePlay::ResumeKept(fakes.platform, 0));
    Pump();
    StartMatch();
    Pump();
    ASSERT_TRUE(Active("winPanel"));
    EXPECT_EQ(TextOf("winPanelText"), "You won!");
    EXPECT_EQ(TextOf("_matchOutcome"), "Your friend resigned");
    EXPECT_EQ(CoinManager::_myCoins, 1);
    EXPECT_TRUE(Active("AskRematch"));
}

// What the preference store can keep of a seat, and what it refuses rather than keep wrongly.
TEST(OnlineSeatTest, TheSeatIsKeptExactlyOrNotAtAll) {
    const std::string token(64, 'a');
    struct Case {
        std::string code;
        std::string token;
        bool kept;
    };
    const Case cases[] = {
        {"ABCDEFGH", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", true},
        {"ZZZZZZZZ", "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff", true},
        {"ABCDEFG", token, false},         // a short code
        {"abcdefgh", token, false},        // not the server's letters
        {"ABCDEFGH", token + "0", false},  // a longer token
        {"ABCDEFGH", std::string(63, 'a') + "G", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.token);
        MemoryPreferenceStore prefs;
        EXPECT_EQ(OnlinePlay::KeepSeat(prefs, {c.code, c.token}), c.kept);
        const std::optional<OnlinePlay::Seat> back = OnlinePlay::KeptSeat(prefs);
        ASSERT_EQ(back.has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(back->code, c.code);
            EXPECT_EQ(back->token, c.token);
            OnlinePlay::ForgetSeat(prefs);
            EXPECT_FALSE(OnlinePlay::KeptSeat(prefs));
        }
    }
}

}  // namespace
}  // namespace checkers::testing
