// The server over real sockets, its connections spread over several threads: a match between two
// clients on different threads arrives whole and in order at both, and clients that misbehave at
// the socket (binary frames, huge frames, never reading what they are sent, a wrong path) are cut
// off on their own while the room next to them plays on.

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "MemoryRoomStore.h"
#include "server/GameServer.h"
#include "server/SqliteRoomStore.h"

namespace checkers::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;

// A client that reads and writes one message at a time, blocking.
class TestClient {
  public:
    // receiveBuffer: the socket's receive buffer in bytes (0: the system's), set before connecting.
    explicit TestClient(std::uint16_t port, const std::string& path = "/ws", int receiveBuffer = 0)
        : ws_(io_) {
        tcp::socket& socket = ws_.next_layer();
        socket.open(tcp::v4());
        if (receiveBuffer > 0) {
            socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        }
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
        ws_.handshake("127.0.0.1", path, error_);
    }

    bool Handshaken() const { return !error_; }
    bool Say(const json& message) { return SayText(message.dump()); }
    bool SayText(const std::string& text, bool binary = false) {
        ws_.binary(binary);
        ws_.write(asio::buffer(text), error_);
        return !error_;
    }
    // The next message, or none once the connection has ended.
    std::optional<json> Hear() {
        beast::flat_buffer buffer;
        ws_.read(buffer, error_);
        if (error_) {
            return std::nullopt;
        }
        return json::parse(beast::buffers_to_string(buffer.data()));
    }
    // The next message of a type, skipping the others.
    json HearA(const std::string& type) {
        while (std::optional<json> message = Hear()) {
            if ((*message)["type"] == type) {
                return *message;
            }
        }
        ADD_FAILURE() << "the connection ended before a " << type << " came";
        return {};
    }

  private:
    asio::io_context io_;
    websocket::stream<tcp::socket> ws_;
    beast::error_code error_;
};

class GameServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("game-server-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        store_ = std::make_unique<SqliteRoomStore>((folder_ / "rooms.db").string());
        RoomStore& store = inMemory_ ? static_cast<RoomStore&>(memory_) : *store_;
        ServerOptions options;
        options.port = 0;
        options.threads = 3;
        // Small enough for a client that never reads to reach it soon, far above what a client
        // that reads ever leaves waiting.
        options.sendLimit = 16 * 1024;
        // The flood of the client that never reads must not be stopped by the rate limit first.
        options.limits.messagesPerSecond = 1e9;
        options.limits.messageBurst = 1e9;
        server_ = std::make_unique<GameServer>(options, store, site_, [this](const std::string& line) {
            const std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
        running_ = std::thread([this] { server_->Run(); });
    }
    void TearDown() override {
        server_->Stop();
        running_.join();
        server_.reset();
        store_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Whether a log line holding text is written within a few seconds.
    bool Logged(const std::string& text) {
        for (int n = 0; n < 500; ++n) {
            {
                const std::lock_guard lock(logMutex_);
                for (const std::string& line : log_) {
                    if (line.find(text) != std::string::npos) {
                        return true;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // A room with both seats taken, the creator Bottom.
    std::string Seat(TestClient& creator, TestClient& friendly) {
        creator.Say(
            {{"type", "create"},
             {"rules", {{"mandatoryCapture", true}, {"backwardCapture", true}, {"flyingKings", true}}},
             {"side", "bottom"}});
        const std::string code = creator.HearA("seated")["code"];
        friendly.Say({{"type", "join"}, {"code", code}});
        EXPECT_EQ(friendly.HearA("seated")["side"], "top");
        EXPECT_EQ(creator.HearA("state")["friendJoined"], false);
        EXPECT_EQ(creator.HearA("state")["friendJoined"], true);
        EXPECT_EQ(friendly.HearA("state")["friendJoined"], true);
        return code;
    }

    bool inMemory_ = false;  // the server over memory_ instead of a file
    std::filesystem::path folder_;
    SiteFiles site_;
    MemoryRoomStore memory_;
    std::unique_ptr<SqliteRoomStore> store_;
    std::unique_ptr<GameServer> server_;
    std::thread running_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST_F(GameServerTest, AMatchAcrossThreadsReachesBothSeatsWholeAndInOrder) {
    // Connections go to the threads in turn, so these two sit on different ones.
    TestClient creator(server_->Port());
    TestClient friendly(server_->Port());
    Seat(creator, friendly);
    OnlineMatch mirror{PlayRules{true, true, true}};
    TestClient* seats[2] = {&creator, &friendly};  // Bottom, Top
    for (int n = 0; n < 40 && !mirror.Result(); ++n) {
        TestClient& mover = *seats[mirror.ToMove() == Side::PlayerBottom ? 0 : 1];
        const Hop hop = mirror.LegalHops()[static_cast<std::size_t>(n) % mirror.LegalHops().size()];
        ASSERT_TRUE(mover.Say({{"type", "hop"}, {"at", n}, {"from", hop.from}, {"to", hop.to}}));
        for (TestClient* seat : seats) {
            const json heard = seat->HearA("hop");
            ASSERT_EQ(heard["n"], n);
            ASSERT_EQ(heard["from"], hop.from);
            ASSERT_EQ(heard["to"], hop.to);
        }
        ASSERT_TRUE(mirror.Play(mirror.ToMove(), hop).outcome);
    }
    // The store holds what both were told.
    creator.Say({{"type", "sync"}});
    EXPECT_EQ(creator.HearA("state")["hops"].size(), mirror.Hops().size());
}

TEST_F(GameServerTest, ABadClientIsCutOffAloneAndTheRoomBesideItPlaysOn) {
    TestClient creator(server_->Port());
    TestClient friendly(server_->Port());
    Seat(creator, friendly);

    struct Case {
        const char* what;
        // What the bad client does; true when it was answered as expected.
        std::function<bool(TestClient&)> act;
        const char* logged;  // the end of its connection's log line, or none
        const char* path = "/ws";
        int receiveBuffer = 0;
    };
    const std::vector<Case> cases = {
        {"a binary frame: an error, then the close",
         [](TestClient& c) {
             c.SayText("\x01\x02", true);
             const std::optional<json> heard = c.Hear();
             return heard && (*heard)["code"] == "binary" && !c.Hear();
         },
         "closed by the server"},
        {"a message over 4 KiB: an error, and it may go on",
         [](TestClient& c) {
             c.Say({{"type", "ping"}, {"pad", std::string(5000, 'x')}});
             const std::optional<json> refused = c.Hear();
             c.Say({{"type", "ping"}});
             const std::optional<json> pong = c.Hear();
             return refused && (*refused)["code"] == "tooLarge" && pong && (*pong)["type"] == "pong";
         },
         nullptr},
        {"a frame far over the limit: the socket's end",
         [](TestClient& c) {
             c.SayText(std::string(64 * 1024, ' '));
             return !c.Hear();
         },
         "a message was far too large"},
        {"asking without ever reading: cut off once its answers pile up",
         [](TestClient& c) {
             // A room of its own, whose whole state it asks for again and again until the server
             // hangs up (a slow build of the server may take a while to get through them).
             c.Say({{"type", "create"},
                    {"rules", {{"mandatoryCapture", true}, {"backwardCapture", true}, {"flyingKings", true}}},
                    {"side", "bottom"}});
             const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
             while (std::chrono::steady_clock::now() < deadline) {
                 if (!c.Say({{"type", "sync"}})) {
                     return true;
                 }
             }
             return false;
         },
         "it read too little of what was sent", "/ws", 4096},
        {"another path than the game's socket: no WebSocket", [](TestClient& c) { return !c.Handshaken(); },
         nullptr, "/other"},
    };
    int hops = 0;
    const int moves[][2] = {{22, 18}, {11, 15}, {18, 11}, {8, 15}, {21, 17}, {15, 22}};
    for (const Case& c : cases) {
        {
            TestClient bad(server_->Port(), c.path, c.receiveBuffer);
            EXPECT_TRUE(c.act(bad)) << c.what;
            if (c.logged != nullptr) {
                EXPECT_TRUE(Logged(c.logged)) << c.what;
            }
        }
        // The room beside it heard nothing of it and plays on.
        TestClient& mover = hops % 2 == 0 ? creator : friendly;
        ASSERT_TRUE(
            mover.Say({{"type", "hop"}, {"at", hops}, {"from", moves[hops][0]}, {"to", moves[hops][1]}}))
            << c.what;
        for (TestClient* seat : {&creator, &friendly}) {
            const std::optional<json> heard = seat->Hear();
            ASSERT_TRUE(heard) << c.what;
            EXPECT_EQ((*heard)["type"], "hop") << c.what << ": " << heard->dump();
            EXPECT_EQ((*heard)["n"], hops) << c.what;
        }
        ++hops;
    }
}

class GameServerOverAFailingStoreTest : public GameServerTest {
  protected:
    GameServerOverAFailingStoreTest() { inMemory_ = true; }
};

// What the store could not keep is told to nobody: the seats get the state as it is kept, and a
// room whose creation was lost is no seat.
TEST_F(GameServerOverAFailingStoreTest, ChangesTheStoreCouldNotKeepAreNeverTold) {
    TestClient creator(server_->Port());
    TestClient friendly(server_->Port());
    Seat(creator, friendly);
    memory_.failNextBatch = true;
    creator.Say({{"type", "hop"}, {"at", 0}, {"from", 22}, {"to", 18}});
    for (TestClient* seat : {&creator, &friendly}) {
        const std::optional<json> heard = seat->Hear();
        ASSERT_TRUE(heard);
        EXPECT_EQ((*heard)["type"], "state") << heard->dump();
        EXPECT_TRUE((*heard)["hops"].empty()) << heard->dump();
        EXPECT_EQ((*heard)["toMove"], "bottom");
    }
    // The same hop again is the match's first.
    creator.Say({{"type", "hop"}, {"at", 0}, {"from", 22}, {"to", 18}});
    EXPECT_EQ(creator.HearA("hop")["n"], 0);
    EXPECT_EQ(friendly.HearA("hop")["n"], 0);

    TestClient third(server_->Port());
    memory_.failNextBatch = true;
    third.Say({{"type", "create"},
               {"rules", {{"mandatoryCapture", true}, {"backwardCapture", true}, {"flyingKings", true}}},
               {"side", "top"}});
    const std::optional<json> heard = third.Hear();
    ASSERT_TRUE(heard);
    EXPECT_EQ((*heard)["code"], "storage") << heard->dump();
    third.Say({{"type", "sync"}});
    EXPECT_EQ(third.Hear().value_or(json{})["code"], "notSeated");
}

}  // namespace
}  // namespace checkers::server
