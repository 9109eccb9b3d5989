// Two devices play a friend's match through a real checkers-server: the window's WebSocket client on
// its worker thread, the shared session over it. The server is killed with SIGKILL in the middle and
// started again; both devices come back by themselves and the match goes on where it was.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "desktop/BeastOnlineLink.h"
#include "match/online/OnlineSession.h"

namespace checkers {
namespace {

class Server {
  public:
    explicit Server(std::filesystem::path db) : db_(std::move(db)) {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port_ = probe.local_endpoint().port();
    }
    ~Server() { Stop(SIGTERM); }
    void Start() {
        pid_ = fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            const std::string port = std::to_string(port_);
            execl(CHECKERS_SERVER_PATH, "checkers-server", "--port", port.c_str(), "--db", db_.c_str(),
                  nullptr);
            _exit(127);
        }
    }
    void Stop(int signal) {
        if (pid_ > 0) {
            kill(pid_, signal);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/ws"; }

  private:
    std::filesystem::path db_;
    std::uint16_t port_ = 0;
    pid_t pid_ = 0;
};

// The game's main thread: what the links post runs here, between the test's steps.
class MainThread {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    void RunPosted() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(work_);
        }
        for (auto& work : now) {
            work();
        }
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

// The joiner's link: as the window's, except that it can lose the next "seated" on its way, as a
// server killed just after keeping a join would. The lost answer's token is kept for the test.
class LosingLink final : public OnlineLink {
  public:
    explicit LosingLink(OnlineLink& inner) : inner_(inner) {}

    bool loseSeated = false;
    std::function<void()> lost;  // runs when it lost one, before the session hears of the drop
    std::string lostToken;

  private:
    void DoOpen(std::string_view url, Handlers handlers) override {
        Handlers mine = handlers;
        mine.received = [this, handlers](std::string text) {
            const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
            if (!loseSeated || !message.is_object() || message.value("type", "") != "seated") {
                handlers.received(std::move(text));
                return;
            }
            loseSeated = false;
            lostToken = message.value("token", "");
            inner_.Close();
            lost();
            handlers.closed("the answer was lost");
        };
        inner_.Open(url, std::move(mine));
    }
    void DoSend(std::string_view text) override { inner_.Send(text); }
    void DoClose() override { inner_.Close(); }

    OnlineLink& inner_;
};

class OnlineSessionTest : public ::testing::Test {
  protected:
    OnlineSessionTest()
        : folder_(std::filesystem::temp_directory_path() / ("online-session-" + std::to_string(getpid()))),
          server_((std::filesystem::create_directories(folder_), folder_ / "rooms.db")),
          start_(std::chrono::steady_clock::now()) {}
    ~OnlineSessionTest() override { std::filesystem::remove_all(folder_); }

    double Now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    // Runs the main thread until done holds, at most 20 s.
    bool RunUntil(const std::function<bool()>& done) {
        const double until = Now() + 20;
        while (Now() < until) {
            main_.RunPosted();
            for (OnlineSession* session : {&creator_, &joiner_}) {
                session->Tick(Now());
            }
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The side to move plays its first legal hop; both devices then know of it.
    void PlayOneHop() {
        OnlineSession& mover = creator_.MySide() == creator_.CurrentMatch().ToMove() ? creator_ : joiner_;
        OnlineSession& other = &mover == &creator_ ? joiner_ : creator_;
        const Movement hop = mover.CurrentMatch().LegalHops().front();
        ASSERT_TRUE(mover.PlayHop({hop._fromI, hop._fromJ}, {hop._toI, hop._toJ}));
        ASSERT_TRUE(RunUntil([&] { return other.HopCount() == mover.HopCount(); }));
        ASSERT_EQ(other.CurrentMatch().Position(), mover.CurrentMatch().Position());
    }

    std::filesystem::path folder_;
    Server server_;
    std::chrono::steady_clock::time_point start_;
    MainThread main_;
    BeastOnlineLink creatorLink_{[this](std::function<void()> work) { main_.Post(std::move(work)); }};
    BeastOnlineLink joinerLink_{[this](std::function<void()> work) { main_.Post(std::move(work)); }};
    std::size_t friendHops_ = 0;
    std::vector<std::string> refusals_;
    OnlineSession::Handlers handlers_{
        {},
        [this](const std::vector<MatchEvent>&) { ++friendHops_; },
        [this](const std::string& code, const std::string&) { refusals_.push_back(code); }};
    OnlineSession creator_{creatorLink_, server_.Url(), handlers_};
    LosingLink losingLink_{joinerLink_};
    OnlineSession joiner_{losingLink_, server_.Url(), handlers_};
};

TEST_F(OnlineSessionTest, FriendsPlayThroughAServerKilledAndStartedAgain) {
    // The server is not up yet: the creator keeps trying, waiting longer each time.
    creator_.Create(PlayRules{}, Side::PlayerBottom, Now());
    ASSERT_TRUE(RunUntil([&] { return creator_.Retries() >= 2; }));
    server_.Start();
    ASSERT_TRUE(RunUntil([&] { return creator_.CurrentPhase() == OnlineSession::Phase::WaitingForFriend; }));
    EXPECT_EQ(creator_.Code().size(), 8u);
    EXPECT_NE(creator_.JoinLink().find("/?join=" + creator_.Code()), std::string::npos);

    joiner_.Join(creator_.Code(), Now());
    ASSERT_TRUE(RunUntil([&] {
        return joiner_.CurrentPhase() == OnlineSession::Phase::Playing &&
               creator_.CurrentPhase() == OnlineSession::Phase::Playing &&
               creator_.Connected(Side::PlayerTop);
    }));
    EXPECT_EQ(joiner_.MySide(), Side::PlayerTop);
    for (int n = 0; n < 8; ++n) {
        PlayOneHop();
    }

    server_.Stop(SIGKILL);
    ASSERT_TRUE(RunUntil([&] { return !creator_.LinkUp() && !joiner_.LinkUp(); }));
    // A hop made while the server is away goes when the link is back.
    OnlineSession& mover = creator_.CurrentMatch().ToMove() == *creator_.MySide() ? creator_ : joiner_;
    OnlineSession& waiting = &mover == &creator_ ? joiner_ : creator_;
    const Movement hop = mover.CurrentMatch().LegalHops().front();
    ASSERT_TRUE(mover.PlayHop({hop._fromI, hop._fromJ}, {hop._toI, hop._toJ}));
    const std::size_t friendHopsBefore = friendHops_;
    server_.Start();
    ASSERT_TRUE(RunUntil([&] {
        return creator_.LinkUp() && joiner_.LinkUp() && creator_.Connected(Side::PlayerTop) &&
               joiner_.Connected(Side::PlayerBottom) && waiting.HopCount() == mover.HopCount();
    }));
    EXPECT_EQ(waiting.CurrentMatch().Position(), mover.CurrentMatch().Position());
    EXPECT_EQ(friendHops_, friendHopsBefore + 1);  // it came to the friend as a move, to glide
    for (int n = 0; n < 6; ++n) {
        PlayOneHop();
    }

    joiner_.Resign();
    ASSERT_TRUE(RunUntil([&] {
        return creator_.CurrentPhase() == OnlineSession::Phase::Over &&
               joiner_.CurrentPhase() == OnlineSession::Phase::Over;
    }));
    EXPECT_EQ(creator_.Winner(), Side::PlayerBottom);
    EXPECT_EQ(creator_.EndReason(), "resigned");
    EXPECT_TRUE(refusals_.empty()) << refusals_.front();
}

// The server keeps the friend's join and is killed before its answer goes out: the friend's device
// asks again (with the same request key) once the server is back and is seated, with the token the
// lost answer held, and the match begins for both.
TEST_F(OnlineSessionTest, AFriendWhoseJoinAnswerWasLostComesBackSeated) {
    server_.Start();
    creator_.Create(PlayRules{}, Side::PlayerBottom, Now());
    ASSERT_TRUE(RunUntil([&] { return creator_.CurrentPhase() == OnlineSession::Phase::WaitingForFriend; }));
    losingLink_.loseSeated = true;
    losingLink_.lost = [this] {
        server_.Stop(SIGKILL);
        server_.Start();
    };
    joiner_.Join(creator_.Code(), Now());
    ASSERT_TRUE(RunUntil([&] {
        return joiner_.CurrentPhase() == OnlineSession::Phase::Playing &&
               creator_.CurrentPhase() == OnlineSession::Phase::Playing &&
               creator_.Connected(Side::PlayerTop);
    })) << (refusals_.empty() ? "" : refusals_.back());
    EXPECT_FALSE(losingLink_.loseSeated);  // an answer was lost indeed
    EXPECT_FALSE(losingLink_.lostToken.empty());
    EXPECT_EQ(joiner_.Token(), losingLink_.lostToken);
    EXPECT_EQ(joiner_.MySide(), Side::PlayerTop);
    PlayOneHop();
    PlayOneHop();
    EXPECT_TRUE(refusals_.empty()) << refusals_.front();
}

}  // namespace
}  // namespace checkers
