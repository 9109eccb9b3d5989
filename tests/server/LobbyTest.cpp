// The rooms as clients meet them: creating, joining, playing, coming back after a drop or a restart,
// the endings from outside the board, and every kind of bad input answered with an error alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "server/Lobby.h"
#include "server/SqliteRoomStore.h"

namespace checkers::server {
namespace {

using nlohmann::json;

class RecordingOutbox : public Outbox {
  public:
    void Send(ConnectionId connection, std::string text) override {
        received[connection].push_back(json::parse(text));
    }
    // Closing is just noted and does not report back to the lobby, so a test can go on talking
    // over a closed connection, or call Closed itself to act out a dropped link.
    void Close(ConnectionId connection) override { closed.insert(connection); }

    std::map<ConnectionId, std::vector<json>> received;
    std::set<ConnectionId> closed;
};

constexpr std::int64_t kStart = 1'800'000'000'000;  // ms since 1970
constexpr ConnectionId kCreator = 1;
constexpr ConnectionId kFriend = 2;
constexpr ConnectionId kStranger = 3;

// Each test gets its own database folder and starts with three open connections that hold no seat.
// Seat fills a room, and the code and tokens it saves outlive Restart, as they would on the
// clients' devices.
class LobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests run in parallel from sharing a database.
        // Removing the folder first clears what an earlier run with the same id may have left.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lobby-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Restart();
    }
    void TearDown() override {
        // The lobby goes before the store it was built on, and the store before the folder that
        // holds its file.
        lobby_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    // A fresh server process over the same database.
    void Restart() {
        // Same order as in TearDown: the lobby was built on the old store, so it must be gone
        // before that store is. The clock and the log are left as they are, so time runs on across
        // a restart.
        lobby_.reset();
        store_.reset();
        // Emptying the outbox means that index 0 and Last refer to answers given since the
        // restart. References taken from it earlier are no longer valid.
        outbox_ = RecordingOutbox{};
        store_ = std::make_unique<SqliteRoomStore>((folder_ / "rooms.db").string());
        lobby_ = std::make_unique<Lobby>(*store_, outbox_,
                                         [this](const std::string& line) { log_.push_back(line); });
        // Rooms are read back from the store before the connections open. The reopened connections
        // have their old ids but no seat, so a client must resume with its token.
        lobby_->Load(now_);
        for (ConnectionId id : {kCreator, kFriend, kStranger}) {
            // The creator and the friend share one address while the stranger has its own, which
            // matters to the limit on wrong codes, counted per address.
            lobby_->Open(id, id == kStranger ? "10.0.0.9" : "10.0.0.1", "http://host:8080", now_);
        }
    }

    void Say(ConnectionId id, const json& message) { lobby_->Receive(id, message.dump(), now_); }
    // The connection must have received something, and the field a test reads from the result must
    // exist, because a const json does not add missing keys. The reference points into a growing
    // vector, so use it before the next message is sent.
    const json& Last(ConnectionId id) { return outbox_.received.at(id).back(); }
    // Indexing the map adds an empty list for a connection that has heard nothing, giving 0. After
    // that, Last on the same connection would call back() on an empty vector, so check the count
    // first.
    std::size_t Count(ConnectionId id) { return outbox_.received[id].size(); }

    // A room with both seats taken: the creator plays Bottom.
    void Seat() {
        Say(kCreator,
            {{"type", "create"},
             {"rules", {{"mandatoryCapture", true}, {"backwardCapture", true}, {"flyingKings", true}}},
             {"side", "bottom"}});
        const json& seated = outbox_.received.at(kCreator).at(0);
        // An ASSERT in a helper leaves the helper but not the calling test, which then runs on
        // with empty codes and tokens.
        ASSERT_EQ(seated["type"], "seated");
        code_ = seated["code"];
        creatorToken_ = seated["token"];
        Say(kFriend, {{"type", "join"}, {"code", code_}});
        const json& joined = outbox_.received.at(kFriend).at(0);
        ASSERT_EQ(joined["type"], "seated");
        ASSERT_EQ(joined["side"], "top");
        friendToken_ = joined["token"];
    }
    // The field at is the number of hops already played in the match: 0 for the opening hop, 1 for
    // the reply. The lobby uses it to tell a repeated hop from a new one.
    json Hop(std::int64_t at, int from, int to) {
        return {{"type", "hop"}, {"at", at}, {"from", from}, {"to", to}};
    }

    std::filesystem::path folder_;
    RecordingOutbox outbox_;
    std::unique_ptr<SqliteRoomStore> store_;
    std::unique_ptr<Lobby> lobby_;
    std::vector<std::string> log_;
    std::int64_t now_ = kStart;
    std::string code_, creatorToken_, friendToken_;
};

TEST_F(LobbyTest, AFriendJoinsByCodeAndBothSeeEachAcceptedHop) {
    Seat();
    EXPECT_EQ(code_.size(), 8u);
    EXPECT_EQ(outbox_.received[kCreator][0]["link"], "http://host:8080/?join=" + code_);
    // The code is read however the friend typed it.
    EXPECT_EQ(Last(kCreator)["type"], "state");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Last(kCreator)["connected"], (json{{"bottom", true}, {"top", true}}));
    Say(kCreator, Hop(0, 22, 18));
    for (ConnectionId id : {kCreator, kFriend}) {
        EXPECT_EQ(Last(id)["type"], "hop");
        EXPECT_EQ(Last(id)["from"], 22);
        EXPECT_EQ(Last(id)["toMove"], "top");
    }
    Say(kFriend, Hop(1, 11, 15));
    EXPECT_EQ(Last(kCreator)["to"], 15);
    // No token ever reaches the log.
    for (const std::string& line : log_) {
        EXPECT_EQ(line.find(creatorToken_), std::string::npos) << line;
        EXPECT_EQ(line.find(friendToken_), std::string::npos) << line;
        EXPECT_EQ(line.find(code_), std::string::npos) << line;
    }
}

TEST_F(LobbyTest, EveryHopSurvivesARestartAndATokenTakesItsSeatBackAnywhere) {
    Seat();
    Say(kCreator, Hop(0, 22, 18));
    Say(kFriend, Hop(1, 11, 15));
    Restart();
    // Another device, the lower-case code with a dash.
    std::string typed = code_.substr(0, 4) + "-" + code_.substr(4);
    for (char& c : typed)
        c = static_cast<char>(std::tolower(c));
    Say(kStranger, {{"type", "resume"}, {"code", typed}, {"token", friendToken_}});
    EXPECT_EQ(outbox_.received[kStranger][0]["type"], "seated");
    // Whoever resumes has just shown the token, so the answer does not repeat it. A join repeated
    // with its key does return it, since that client may never have received it.
    EXPECT_FALSE(outbox_.received[kStranger][0].contains("token"));
    const json& state = Last(kStranger);
    EXPECT_EQ(state["side"], "top");
    EXPECT_EQ(state["hops"], (json{{22, 18}, {11, 15}}));
    EXPECT_EQ(state["toMove"], "bottom");
    // The creator has not resumed since the restart, so its seat is still counted as away.
    EXPECT_EQ(state["connected"], (json{{"bottom", false}, {"top", true}}));
    // The creator's first hop sent again after the restart is known as played already.
    Say(kCreator, {{"type", "resume"}, {"code", code_}, {"token", creatorToken_}});
    Say(kCreator, Hop(0, 22, 18));
    // Two hops are stored, so a hop sent with at 0 is refused as already played instead of being
    // tried on the board.
    EXPECT_EQ(Last(kCreator)["code"], "staleHop");
    // With at 2 the hop is new: the piece on 18 jumps the one that just went to 15 and lands on
    // 11, the square that piece left.
    Say(kCreator, Hop(2, 18, 11));
    EXPECT_EQ(Last(kStranger)["type"], "hop");
}

TEST_F(LobbyTest, TheSameSeatOnASecondDeviceLetsTheFirstGo) {
    Seat();
    Say(kStranger, {{"type", "resume"}, {"code", code_}, {"token", creatorToken_}});
    EXPECT_EQ(Last(kCreator)["code"], "seatTaken");
    EXPECT_TRUE(outbox_.closed.contains(kCreator));
    // The first device's connection is still known to the lobby but has lost its seat, so its hop
    // is refused and at 0 stays free for the second device.
    Say(kCreator, Hop(0, 22, 18));
    EXPECT_EQ(Last(kCreator)["code"], "notSeated");
    Say(kStranger, Hop(0, 22, 18));
    EXPECT_EQ(Last(kFriend)["type"], "hop");
}

// A join stored whose answer never reached the friend (the server was killed in between, or the
// link dropped): the same join again with the same request key gets the seat and token it was
// given, also from a server started again; another key, or none, is refused as a full room is.
TEST_F(LobbyTest, AJoinAskedAgainWithItsKeyGetsItsSeatBack) {
    Say(kCreator, {{"type", "create"},
                   {"rules", {{"mandatoryCapture", true}, {"backwardCapture", true}, {"flyingKings", true}}},
                   {"side", "bottom"}});
    code_ = outbox_.received.at(kCreator).at(0)["code"];
    const std::string key(64, 'k');
    const json join = {{"type", "join"}, {"code", code_}, {"key", key}};
    Say(kFriend, join);
    // A copy, not a reference, because later messages grow the list it comes from and a restart
    // empties it.
    const json lost = outbox_.received.at(kFriend).at(0);
    ASSERT_EQ(lost["type"], "seated");
    const std::string token = lost["token"];
    EXPECT_NE(token, key);
    // A hop played before the friend asks again shows that the repeated join returns to the match
    // under way rather than starting a new one.
    Say(kCreator, Hop(0, 22, 18));

    struct Case {
        const char* what;
        bool restart;
        json message;
        const char* answer;  // "seated", or the error's code
    };
    // The last key is the right one with a character added, so matching its beginning is not
    // enough. The two restart cases run last and show that the key is checked against what was
    // stored.
    const std::vector<Case> cases = {
        {"the same key", false, join, "seated"},
        {"another key",
         false,
         {{"type", "join"}, {"code", code_}, {"key", std::string(64, 'j')}},
         "roomFull"},
        {"no key", false, {{"type", "join"}, {"code", code_}}, "roomFull"},
        {"the same key after a restart", true, join, "seated"},
        {"another key after a restart",
         true,
         {{"type", "join"}, {"code", code_}, {"key", key + "x"}},
         "roomFull"},
    };
    // Ids from 101 up cannot collide with the three the fixture opens, so the first message on
    // each is the answer to that try.
    ConnectionId id = 100;
    for (const Case& c : cases) {
        if (c.restart) {
            Restart();
        }
        // Each try on a fresh connection, as a client coming back has.
        ++id;
        lobby_->Open(id, "10.0.0.1", "http://host:8080", now_);
        Say(id, c.message);
        const json& first = outbox_.received.at(id).at(0);
        if (std::string(c.answer) != "seated") {
            EXPECT_EQ(first["code"], c.answer) << c.what;
            EXPECT_EQ(Count(id), 1u) << c.what;
            continue;
        }
        ASSERT_EQ(first["type"], "seated") << c.what;
        EXPECT_EQ(first["side"], "top") << c.what;
        EXPECT_EQ(first["token"], token) << c.what;
        EXPECT_EQ(Last(id)["type"], "state") << c.what;
        EXPECT_EQ(Last(id)["hops"], (json{{22, 18}})) << c.what;
    }
    // The token given back is the seat's: it takes the seat back as any token does, and plays.
    Say(kStranger, {{"type", "resume"}, {"code", code_}, {"token", token}});
    EXPECT_EQ(outbox_.received.at(kStranger).at(0)["type"], "seated");
    Say(kStranger, Hop(1, 11, 15));
    EXPECT_EQ(Last(kStranger)["type"], "hop");
    // Neither the key nor the token reaches the log.
    for (const std::string& line : log_) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

// Each bad message gets one error, the sender's only answer; nobody else hears a thing and the
// room is as it was.
TEST_F(LobbyTest, BadInputGetsAnErrorAndNothingElse) {
    Seat();
    Say(kCreator, Hop(0, 22, 18));  // Top to move, one hop played
    // The messages are raw text rather than json values, so that broken JSON can be sent too.
    struct Case {
        const char* what;
        ConnectionId from;
        std::string text;
        const char* code;
    };
    // One hop is played, so at 1 is the current count and a hop carrying it gets past the stale
    // check. The same hop 21 to 17 then draws different errors: notYourTurn from the creator, who
    // is out of turn, and illegalHop from the friend, whose turn it is but whose piece it is not.
    const std::vector<Case> cases = {
        {"not JSON", kFriend, "{\"type\":", "malformed"},
        {"not an object", kFriend, "[1,2]", "malformed"},
        {"no type", kFriend, "{\"at\":1}", "malformed"},
        {"oversized", kFriend, "{\"type\":\"ping\",\"pad\":\"" + std::string(5000, 'x') + "\"}", "tooLarge"},
        {"unknown type", kFriend, R"({"type":"teleport"})", "unknownType"},
        {"square out of range", kFriend, R"({"type":"hop","at":1,"from":11,"to":99})", "badField"},
        {"square as text", kFriend, R"({"type":"hop","at":1,"from":"11","to":15})", "badField"},
        {"missing field", kFriend, R"({"type":"hop","from":11,"to":15})", "badField"},
        {"the other seat's piece", kFriend, R"({"type":"hop","at":1,"from":21,"to":17})", "illegalHop"},
        {"out of turn", kCreator, R"({"type":"hop","at":1,"from":21,"to":17})", "notYourTurn"},
        {"not a legal hop", kFriend, R"({"type":"hop","at":1,"from":12,"to":13})", "illegalHop"},
        {"a hop already played", kFriend, R"({"type":"hop","at":0,"from":11,"to":15})", "staleHop"},
        {"no seat", kStranger, R"({"type":"hop","at":1,"from":11,"to":15})", "notSeated"},
        {"wrong token", kStranger, json{{"type", "resume"}, {"code", code_}, {"token", "00"}}.dump(),
         "wrongToken"},
        {"unknown code", kStranger, R"({"type":"join","code":"ZZZZZZZZ"})", "noRoom"},
        {"full room", kStranger, json{{"type", "join"}, {"code", code_}}.dump(), "roomFull"},
        {"short key", kStranger, json{{"type", "join"}, {"code", code_}, {"key", "abc"}}.dump(), "badField"},
        {"key not text", kStranger, json{{"type", "join"}, {"code", code_}, {"key", 7}}.dump(), "badField"},
        {"second room", kCreator,
         R"({"type":"create","rules":{"mandatoryCapture":true,"backwardCapture":true,"flyingKings":true},"side":"top"})",
         "alreadySeated"},
        {"bad side", kStranger,
         R"({"type":"create","rules":{"mandatoryCapture":true,"backwardCapture":true,"flyingKings":true},"side":"left"})",
         "badField"},
        {"rematch mid-match", kFriend, R"({"type":"rematch"})", "matchNotOver"},
        {"answer to no offer", kFriend, R"({"type":"answerDraw","accept":true})", "noOffer"},
    };
    for (const Case& c : cases) {
        std::map<ConnectionId, std::size_t> before;
        for (ConnectionId id : {kCreator, kFriend, kStranger})
            before[id] = Count(id);
        lobby_->Receive(c.from, c.text, now_);
        for (ConnectionId id : {kCreator, kFriend, kStranger}) {
            // For a message from the friend, for example, the friend's count must rise by exactly
            // one while the creator's and the stranger's stay put. Checking this first also makes
            // sure that Last has a message to read.
            const std::size_t expected = before[id] + (id == c.from ? 1 : 0);
            ASSERT_EQ(Count(id), expected) << c.what;
        }
        EXPECT_EQ(Last(c.from)["type"], "error") << c.what;
        EXPECT_EQ(Last(c.from)["code"], c.code) << c.what;
        // A second between cases keeps them from reaching the per-second message limit as one
        // burst.
        now_ += 1000;
    }
    EXPECT_TRUE(outbox_.closed.empty());
    // The room plays on from where it was.
    Say(kFriend, Hop(1, 11, 15));
    EXPECT_EQ(Last(kCreator)["type"], "hop");
}

TEST_F(LobbyTest, TooManyMessagesASecondAreRefusedThenTheConnectionIsClosed) {
    Seat();
    const std::size_t creatorHeard = Count(kCreator);
    int refused = 0;
    // The clock stands still, so no allowance comes back during the loop. Once it is used up each
    // ping is refused, and the loop ends when the lobby closes the connection; 80 is a bound in
    // case it never does.
    for (int n = 0; n < 80 && !outbox_.closed.contains(kFriend); ++n) {
        Say(kFriend, {{"type", "ping"}});
        refused += Last(kFriend)["type"] == "error" ? 1 : 0;
    }
    EXPECT_EQ(refused, 20);
    EXPECT_EQ(Last(kFriend)["code"], "tooFast");
    EXPECT_TRUE(outbox_.closed.contains(kFriend));
    EXPECT_EQ(Count(kCreator), creatorHeard);
}

TEST_F(LobbyTest, WrongCodesFromOneAddressAreLimited) {
    Seat();
    Say(kCreator, Hop(0, 22, 18));
    for (int n = 0; n < 10; ++n) {
        Say(kStranger, {{"type", "join"}, {"code", "ZZZZZZZZ"}});
        ASSERT_EQ(Last(kStranger)["code"], "noRoom");
    }
    // Now even a right code waits, while another address is not held up.
    Say(kStranger, {{"type", "resume"}, {"code", code_}, {"token", friendToken_}});
    EXPECT_EQ(Last(kStranger)["code"], "tooManyGuesses");
    // Eleven seconds give back enough for one more try, and the right code and token are accepted.
    now_ += 11'000;
    Say(kStranger, {{"type", "resume"}, {"code", code_}, {"token", friendToken_}});
    EXPECT_EQ(Last(kStranger)["type"], "state");
}

// However many addresses guess wrong, the limit holds a bucket only for those that did lately.
TEST_F(LobbyTest, TheGuessLimitForgetsAddressesOnceTheirGuessesAreBack) {
    for (ConnectionId id = 100; id < 1100; ++id) {
        lobby_->Open(id, "10.1." + std::to_string(id / 256) + "." + std::to_string(id % 256),
                     "http://host:8080", now_);
        Say(id, {{"type", "join"}, {"code", "ZZZZZZZZ"}});
        lobby_->Closed(id, now_);
    }
    EXPECT_EQ(lobby_->GuessAddresses(), 1000u);
    // One address keeps guessing wrong; the rest get all their guesses back within a few minutes.
    for (int minute = 1; minute <= 3; ++minute) {
        now_ += 60'000;
        // Six fresh wrong guesses a minute keep the stranger's address from recovering in full, so
        // it is the one still held after the third Tick.
        for (int n = 0; n < 6; ++n) {
            Say(kStranger, {{"type", "join"}, {"code", "ZZZZZZZZ"}});
        }
        lobby_->Tick(now_);
    }
    EXPECT_EQ(lobby_->GuessAddresses(), 1u);
    // A forgotten address starts with all its guesses.
    lobby_->Open(5000, "10.1.0.100", "http://host:8080", now_);
    Say(5000, {{"type", "join"}, {"code", "ZZZZZZZZ"}});
    EXPECT_EQ(Last(5000)["code"], "noRoom");
}

TEST_F(LobbyTest, ASeatGoneMoreThanFiveMinutesLoses) {
    Seat();
    lobby_->Closed(kFriend, now_);
    EXPECT_EQ(Last(kCreator)["type"], "presence");
    EXPECT_EQ(Last(kCreator)["connected"]["top"], false);
    // Exactly five minutes is not yet too long: the creator's last message is still the presence
    // notice. The further second below ends the match.
    now_ += 5 * 60 * 1000;
    lobby_->Tick(now_);
    EXPECT_EQ(Last(kCreator)["type"], "presence");
    now_ += 1000;
    lobby_->Tick(now_);
    EXPECT_EQ(Last(kCreator)["type"], "ended");
    EXPECT_EQ(Last(kCreator)["winner"], "bottom");
    EXPECT_EQ(Last(kCreator)["reason"], "abandoned");
    // The result must come from the store, as the new lobby never saw the friend leave.
    Restart();
    Say(kFriend, {{"type", "resume"}, {"code", code_}, {"token", friendToken_}});
    EXPECT_EQ(Last(kFriend)["result"], (json{{"winner", "bottom"}, {"reason", "abandoned"}}));
}

TEST_F(LobbyTest, BothGoneAfterARestartLosesNobodyUntilOneComesBack) {
    Seat();
    Restart();
    // Twice the limit passes with both seats empty, and the match must stay open.
    now_ += 10 * 60 * 1000;
    lobby_->Tick(now_);
    Say(kCreator, {{"type", "resume"}, {"code", code_}, {"token", creatorToken_}});
    EXPECT_EQ(Last(kCreator)["result"], nullptr);
    // The friend's time away counts from the creator's return, so it takes another five minutes
    // and a second before the friend loses.
    now_ += 5 * 60 * 1000 + 1000;
    lobby_->Tick(now_);
    EXPECT_EQ(Last(kCreator)["reason"], "abandoned");
}

TEST_F(LobbyTest, ResignDrawOfferAndARematchThatSwapsSides) {
    Seat();
    Say(kCreator, {{"type", "offerDraw"}});
    EXPECT_EQ(Last(kFriend)["type"], "drawOffered");
    Say(kFriend, {{"type", "answerDraw"}, {"accept", false}});
    EXPECT_EQ(Last(kCreator)["type"], "drawDeclined");
    Say(kFriend, {{"type", "offerDraw"}});
    Say(kCreator, {{"type", "answerDraw"}, {"accept", true}});
    EXPECT_EQ(Last(kFriend)["type"], "ended");
    EXPECT_EQ(Last(kFriend)["winner"], nullptr);
    EXPECT_EQ(Last(kFriend)["reason"], "drawAgreed");
    Say(kCreator, Hop(0, 22, 18));
    EXPECT_EQ(Last(kCreator)["code"], "matchOver");

    Say(kCreator, {{"type", "rematch"}});
    EXPECT_EQ(Last(kFriend)["type"], "rematchAsked");
    // The first request is just passed on to the other seat; the second, from that seat, starts
    // the new match with the sides swapped.
    Say(kFriend, {{"type", "rematch"}});
    EXPECT_EQ(Last(kCreator)["type"], "state");
    EXPECT_EQ(Last(kCreator)["side"], "top");
    EXPECT_EQ(Last(kFriend)["side"], "bottom");
    EXPECT_EQ(Last(kFriend)["game"], 2);
    // Bottom, now the friend, opens.
    Say(kFriend, Hop(0, 22, 18));
    EXPECT_EQ(Last(kCreator)["type"], "hop");
    // The friend has just moved, so it is Top's turn: resigning does not wait for one's own. The
    // friend is Bottom in this match, which makes Top, the creator, the winner.
    Say(kFriend, {{"type", "resign"}});
    EXPECT_EQ(Last(kCreator)["winner"], "top");
    EXPECT_EQ(Last(kCreator)["reason"], "resigned");
    // The second match, with its side swap and its result, is what a restart finds.
    Restart();
    // A token belongs to the player and not to a side: the creator's first token now leads to Top.
    Say(kCreator, {{"type", "resume"}, {"code", code_}, {"token", creatorToken_}});
    EXPECT_EQ(Last(kCreator)["side"], "top");
    EXPECT_EQ(Last(kCreator)["hops"], (json{{22, 18}}));
    EXPECT_EQ(Last(kCreator)["result"]["reason"], "resigned");
}

TEST_F(LobbyTest, RoomsWithoutAMoveForSevenDaysAreRemoved) {
    Seat();
    const std::string oldCode = code_;
    now_ += 6LL * 24 * 3600 * 1000;
    Say(kCreator, Hop(0, 22, 18));  // a move keeps the room
    // The room is now eight days old, but its last move was two days ago, so this Tick keeps it.
    // After six more days the move is eight days old and the next Tick removes the room.
    now_ += 2LL * 24 * 3600 * 1000;
    lobby_->Tick(now_);
    EXPECT_EQ(lobby_->Rooms(), 1u);
    now_ += 6LL * 24 * 3600 * 1000;
    lobby_->Tick(now_);
    EXPECT_EQ(lobby_->Rooms(), 0u);
    EXPECT_EQ(Last(kFriend)["code"], "roomRemoved");
    // Rooms are loaded from the store, so a count of zero after a restart shows that the room was
    // deleted there and not just from memory.
    Restart();
    EXPECT_EQ(lobby_->Rooms(), 0u);
    Say(kStranger, {{"type", "resume"}, {"code", oldCode}, {"token", creatorToken_}});
    EXPECT_EQ(Last(kStranger)["code"], "noRoom");
}

}  // namespace
}  // namespace checkers::server
