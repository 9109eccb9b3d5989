// checkers-online-load: many friends playing at once against a real checkers-server on this
// computer. Each room has two clients on their own WebSockets; they create and join by code and play
// legal hops (chosen by the rules on their side too) until the room has played its hops, with a
// rematch when a match ends early. It reports hops a second, a hop's round trip (sent to echoed
// back to the sender) at the 50th and 99th percentile, the server's memory, and checks that no hop
// was lost or played twice: the clients' records agree with each other, with every message's hop
// number, and at the end with the server's database. --kill kills the server with SIGKILL halfway
// and starts it again; the clients come back by themselves with their seat tokens.
//
//   checkers-online-load --server build-test/src/server/checkers-server [--rooms 1000] [--hops 30]
//                        [--kill] [--seed N] [--server-threads N] [--client-threads N]

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/OnlineMatch.h"
#include "server/Protocol.h"
#include "server/SqliteRoomStore.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using checkers::PlayRules;
using checkers::Side;
using checkers::server::Hop;
using checkers::server::OnlineMatch;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

// The least time between two messages of one client: a little under the server's limit of 20 a
// second for each connection, so a fast round trip never turns into refusals.
constexpr auto kPace = std::chrono::milliseconds(60);

struct Options {
    std::string server;
    int rooms = 1000;
    int hops = 30;  // each client's share; a room plays twice as many
    bool kill = false;
    unsigned seed = 1;
    std::string serverThreads;  // passed on as --threads when set
    int clientThreads = 4;
};

// The server as a child process on a port of its own, over a database in a scratch folder.
class ServerProcess {
  public:
    ServerProcess(std::string binary, std::string db, std::uint16_t port, std::string threads)
        : binary_(std::move(binary)), db_(std::move(db)), port_(port), threads_(std::move(threads)) {}
    ~ServerProcess() { Stop(SIGTERM); }

    void Start() {
        pid_ = fork();
        if (pid_ == 0) {
            const std::string port = std::to_string(port_);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            if (threads_.empty()) {
                execl(binary_.c_str(), binary_.c_str(), "--port", port.c_str(), "--db", db_.c_str(), nullptr);
            } else {
                execl(binary_.c_str(), binary_.c_str(), "--port", port.c_str(), "--db", db_.c_str(),
                      "--threads", threads_.c_str(), nullptr);
            }
            _exit(127);
        }
        // Ready when it takes a connection.
        for (int n = 0; n < 200; ++n) {
            asio::io_context io;
            tcp::socket probe(io);
            beast::error_code error;
            probe.connect({asio::ip::make_address("127.0.0.1"), port_}, error);
            if (!error) {
                return;
            }
            usleep(25'000);
        }
        throw std::runtime_error("the server did not start");
    }
    void Stop(int signal) {
        if (pid_ > 0) {
            kill(pid_, signal);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }
    // Resident memory now and at its peak, in MiB.
    std::pair<double, double> Memory() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        double rss = 0, peak = 0;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0)
                rss = std::stod(line.substr(6)) / 1024;
            if (line.rfind("VmHWM:", 0) == 0)
                peak = std::stod(line.substr(6)) / 1024;
        }
        return {rss, peak};
    }

  private:
    std::string binary_;
    std::string db_;
    std::uint16_t port_;
    std::string threads_;
    pid_t pid_ = 0;
};

// Counted by every client thread.
struct Totals {
    std::atomic<long> hops{0};
    std::atomic<long> faults{0};
    std::atomic<long> reconnects{0};
    std::atomic<int> roomsDone{0};
    std::atomic<int> roomsPlaying{0};  // with both seats taken
    int rooms = 0;
    bool AllPlaying() const { return roomsPlaying.load() >= rooms; }
};

class Room;

// One player's device: a WebSocket, its seat token, and its own copy of the match.
class Client : public std::enable_shared_from_this<Client> {
  public:
    Client(asio::io_context& io, tcp::endpoint server, Room& room, int player)
        : io_(io), server_(server), room_(room), player_(player), timer_(io), paceTimer_(io) {}

    void Connect();
    void Send(const json& message);
    void Fault(const std::string& what);
    void PlayIfMyTurn();

    std::string token;
    std::optional<Side> side;
    OnlineMatch mirror{PlayRules{}};
    int game = 1;
    bool friendJoined = false;
    std::optional<std::int64_t> pending;  // the hop number sent and not yet echoed
    Clock::time_point sentAt;
    bool sentOnceAllPlayed = false;  // sent after every room had both seats
    bool online = false;
    int rematchAskedFor = 0;  // the match whose rematch this device asked for

  private:
    void OnMessage(const json& message);
    void Read();
    void WriteNext();
    void Dropped();

    asio::io_context& io_;
    tcp::endpoint server_;
    Room& room_;
    int player_;
    std::unique_ptr<websocket::stream<beast::tcp_stream>> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> out_;
    asio::steady_timer timer_;
    int backoff_ = 0;
    asio::steady_timer paceTimer_;
    bool paceWaiting_ = false;
    Clock::time_point lastSend_;
};

class Room {
  public:
    Room(asio::io_context& io, tcp::endpoint server, int at, int hops, Totals& all,
         std::vector<double>& trips, std::vector<double>& steadyTrips, unsigned seed)
        : index(at),
          target(hops),
          totals(all),
          roundTripsMs(trips),
          steadyTripsMs(steadyTrips),
          random(seed * 7919u + static_cast<unsigned>(at)) {
        players[0] = std::make_shared<Client>(io, server, *this, 0);
        players[1] = std::make_shared<Client>(io, server, *this, 1);
    }

    int index;
    int target;  // hops the room plays in all
    Totals& totals;
    std::vector<double>& roundTripsMs;   // of the thread the room's clients run on
    std::vector<double>& steadyTripsMs;  // those of hops sent once every room was playing
    std::mt19937 random;
    std::string code;
    std::shared_ptr<Client> players[2];
    int played = 0;  // hops of earlier matches
    bool done = false;

    int Played() const { return played + static_cast<int>(players[0]->mirror.Hops().size()); }
};

void Client::Connect() {
    ws_ = std::make_unique<websocket::stream<beast::tcp_stream>>(io_);
    buffer_.clear();
    out_.clear();
    online = false;
    beast::get_lowest_layer(*ws_).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(*ws_).async_connect(server_, [self =
                                                              shared_from_this()](beast::error_code error) {
        if (error) {
            self->Dropped();
            return;
        }
        beast::get_lowest_layer(*self->ws_).expires_never();
        beast::error_code ignored;
        beast::get_lowest_layer(*self->ws_).socket().set_option(tcp::no_delay(true), ignored);
        self->ws_->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
        self->ws_->async_handshake("127.0.0.1", "/ws", [self](beast::error_code shake) {
            if (shake) {
                self->Dropped();
                return;
            }
            self->online = true;
            self->backoff_ = 0;
            if (!self->token.empty()) {
                self->Send({{"type", "resume"}, {"code", self->room_.code}, {"token", self->token}});
            } else if (self->player_ == 0) {
                self->Send({{"type", "create"},
                            {"rules",
                             {{"mandatoryCapture", true}, {"backwardCapture", true}, {"flyingKings", true}}},
                            {"side", "bottom"}});
            } else {
                self->Send({{"type", "join"}, {"code", self->room_.code}});
            }
            self->Read();
        });
    });
}

void Client::Dropped() {
    if (room_.done) {
        return;
    }
    online = false;
    pending.reset();
    ++room_.totals.reconnects;
    // Back off: 50 ms, doubling to 2 s, with a little spread so the clients do not come back in step.
    const int delay = std::min(2000, 50 << std::min(backoff_, 6)) + static_cast<int>(room_.random() % 50);
    ++backoff_;
    timer_.expires_after(std::chrono::milliseconds(delay));
    timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error) {
            self->Connect();
        }
    });
}

void Client::Read() {
    ws_->async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) {
            self->Dropped();
            return;
        }
        const std::string text = beast::buffers_to_string(self->buffer_.data());
        self->buffer_.consume(self->buffer_.size());
        self->OnMessage(json::parse(text));
        if (self->online) {
            self->Read();
        }
    });
}

void Client::Send(const json& message) {
    lastSend_ = Clock::now();
    out_.push_back(message.dump());
    if (out_.size() == 1) {
        WriteNext();
    }
}

void Client::WriteNext() {
    ws_->async_write(asio::buffer(out_.front()),
                     [self = shared_from_this()](beast::error_code error, std::size_t) {
                         if (error) {
                             return;  // the read side sees the drop and reconnects
                         }
                         self->out_.pop_front();
                         if (!self->out_.empty()) {
                             self->WriteNext();
                         }
                     });
}

void Client::Fault(const std::string& what) {
    ++room_.totals.faults;
    if (room_.totals.faults <= 10) {
        std::cerr << "room " << room_.index << " player " << player_ << ": " << what << "\n";
    }
}

void Client::PlayIfMyTurn() {
    if (!online || !side || !friendJoined || pending || room_.Played() >= room_.target || paceWaiting_) {
        return;
    }
    if (Clock::now() < lastSend_ + kPace) {
        paceWaiting_ = true;
        paceTimer_.expires_at(lastSend_ + kPace);
        paceTimer_.async_wait([self = shared_from_this()](beast::error_code error) {
            self->paceWaiting_ = false;
            if (!error) {
                self->PlayIfMyTurn();
            }
        });
        return;
    }
    if (mirror.Result()) {
        if (rematchAskedFor != game) {
            rematchAskedFor = game;
            Send({{"type", "rematch"}});
        }
        return;
    }
    if (mirror.ToMove() != *side) {
        return;
    }
    const std::vector<Hop> legal = mirror.LegalHops();
    const Hop hop = legal[room_.random() % legal.size()];
    pending = static_cast<std::int64_t>(mirror.Hops().size());
    sentAt = Clock::now();
    sentOnceAllPlayed = room_.totals.AllPlaying();
    Send({{"type", "hop"}, {"at", *pending}, {"from", hop.from}, {"to", hop.to}});
}

void Client::OnMessage(const json& message) {
    const std::string type = message.value("type", "");
    if (type == "seated") {
        side = checkers::server::SideFromName(message.value("side", ""));
        if (message.contains("token")) {
            token = message["token"];
            if (player_ == 1) {
                ++room_.totals.roomsPlaying;
            }
        }
        if (player_ == 0 && room_.code.empty()) {
            room_.code = message["code"];
            room_.players[1]->Connect();
        }
    } else if (type == "state") {
        side = checkers::server::SideFromName(message.value("side", ""));
        friendJoined = message.value("friendJoined", false);
        const int newGame = message.value("game", 1);
        if (newGame != game) {
            room_.played += newGame > game && player_ == 0 ? static_cast<int>(mirror.Hops().size()) : 0;
            game = newGame;
            mirror = OnlineMatch(PlayRules{});
        }
        // A rematch asked for before a restart is asked for again (the server keeps only moves).
        if (side && message.contains("rematch") &&
            !message["rematch"].value(std::string(checkers::server::SideName(*side)), false)) {
            rematchAskedFor = 0;
        }
        // Coming back: every hop this device saw must be there, in the same order; the ones it
        // missed while away are played into its copy.
        const std::vector<Hop> seen = mirror.Hops();
        const json& hops = message["hops"];
        if (hops.size() < seen.size()) {
            Fault("the server has fewer hops than were acknowledged");
            return;
        }
        for (std::size_t n = 0; n < hops.size(); ++n) {
            const Hop hop{hops[n][0], hops[n][1]};
            if (n < seen.size()) {
                if (!(seen[n] == hop))
                    Fault("a hop changed");
                continue;
            }
            if (!mirror.Play(mirror.ToMove(), hop).outcome) {
                Fault("the server's hop is not legal here");
                return;
            }
        }
        PlayIfMyTurn();
    } else if (type == "hop") {
        const std::int64_t n = message["n"];
        if (n != static_cast<std::int64_t>(mirror.Hops().size())) {
            Fault("hop " + std::to_string(n) + " came when " + std::to_string(mirror.Hops().size()) +
                  " were known");
            return;
        }
        const Hop hop{message["from"], message["to"]};
        if (!mirror.Play(mirror.ToMove(), hop).outcome) {
            Fault("the server's hop is not legal here");
            return;
        }
        if (pending && *pending == n) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sentAt).count();
            room_.roundTripsMs.push_back(ms);
            if (sentOnceAllPlayed) {
                room_.steadyTripsMs.push_back(ms);
            }
            ++room_.totals.hops;
            pending.reset();
        }
        if (room_.Played() >= room_.target && !room_.done && player_ == 0) {
            room_.done = true;
            ++room_.totals.roomsDone;
        }
        PlayIfMyTurn();
    } else if (type == "ended" || type == "rematchAsked" || type == "presence") {
        if (type == "presence") {
            friendJoined = message.value("friendJoined", friendJoined);
        }
        PlayIfMyTurn();
    } else if (type == "error") {
        Fault("error " + message.value("code", "") + ": " + message.value("message", ""));
    }
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) {
        return 0;
    }
    const std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

std::uint16_t FreePort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int n = 1; n < argc; ++n) {
        const std::string arg = argv[n];
        const auto value = [&]() -> std::string {
            if (n + 1 >= argc) {
                std::cerr << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++n];
        };
        if (arg == "--server")
            options.server = value();
        else if (arg == "--rooms")
            options.rooms = std::stoi(value());
        else if (arg == "--hops")
            options.hops = std::stoi(value());
        else if (arg == "--seed")
            options.seed = static_cast<unsigned>(std::stoul(value()));
        else if (arg == "--client-threads")
            options.clientThreads = std::stoi(value());
        else if (arg == "--server-threads")
            options.serverThreads = value();
        else if (arg == "--kill")
            options.kill = true;
        else {
            std::cerr
                << "usage: checkers-online-load --server PATH [--rooms N] [--hops N] [--kill] [--seed N] "
                   "[--server-threads N] [--client-threads N]\n";
            return 2;
        }
    }
    if (options.server.empty()) {
        std::cerr << "checkers-online-load: --server names the checkers-server to start\n";
        return 2;
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("checkers-online-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    const std::string db = (scratch / "rooms.db").string();
    const std::uint16_t port = FreePort();
    ServerProcess server(options.server, db, port, options.serverThreads);
    server.Start();

    // The clients on a few threads, each with its own rooms, so the clients are not what is measured.
    struct Lane {
        asio::io_context io{1};
        std::vector<double> roundTripsMs;
        std::vector<double> steadyTripsMs;
        std::vector<Room*> rooms;
        std::thread thread;
    };
    const int laneCount = std::max(1, std::min(options.clientThreads, options.rooms));
    std::vector<std::unique_ptr<Lane>> lanes;
    for (int n = 0; n < laneCount; ++n) {
        lanes.push_back(std::make_unique<Lane>());
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    Totals totals;
    totals.rooms = options.rooms;
    std::vector<std::unique_ptr<Room>> rooms;
    for (int r = 0; r < options.rooms; ++r) {
        Lane& lane = *lanes[static_cast<std::size_t>(r % laneCount)];
        rooms.push_back(std::make_unique<Room>(lane.io, endpoint, r, 2 * options.hops, totals,
                                               lane.roundTripsMs, lane.steadyTripsMs, options.seed));
        lane.rooms.push_back(rooms.back().get());
    }
    const Clock::time_point start = Clock::now();
    for (auto& lane : lanes) {
        Lane* self = lane.get();
        lane->thread = std::thread([self] {
            auto guard = asio::make_work_guard(self->io);
            for (Room* room : self->rooms) {
                room->players[0]->Connect();
            }
            self->io.run();
        });
    }
    const long total = static_cast<long>(options.rooms) * 2 * options.hops;
    bool killed = false;
    double peakMemory = 0, memoryAtHalf = 0;
    double allPlayingAfter = -1;  // seconds from the start until every room had both seats
    // A run that stops moving for 15 s is over: its unfinished rooms are reported below.
    long lastHops = -1;
    Clock::time_point lastMove = Clock::now();
    while (totals.roomsDone < options.rooms && Clock::now() - lastMove < std::chrono::seconds(15)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (allPlayingAfter < 0 && totals.AllPlaying()) {
            allPlayingAfter = std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (totals.hops != lastHops) {
            lastHops = totals.hops;
            lastMove = Clock::now();
        }
        // Halfway, once every friend holds its seat: a join stored but not yet answered when the
        // server dies leaves a seat whose token nobody has (the protocol cannot hand it out again).
        if (options.kill && !killed && totals.hops * 2 >= total && totals.AllPlaying()) {
            killed = true;
            memoryAtHalf = server.Memory().first;
            peakMemory = std::max(peakMemory, server.Memory().second);
            server.Stop(SIGKILL);
            server.Start();
        }
    }
    for (auto& lane : lanes) {
        Lane* self = lane.get();
        asio::post(lane->io, [self] {
            for (Room* room : self->rooms) {
                room->done = true;
            }
            self->io.stop();
        });
        lane->thread.join();
    }
    std::vector<double> roundTripsMs, steadyTripsMs;
    for (auto& lane : lanes) {
        roundTripsMs.insert(roundTripsMs.end(), lane->roundTripsMs.begin(), lane->roundTripsMs.end());
        steadyTripsMs.insert(steadyTripsMs.end(), lane->steadyTripsMs.begin(), lane->steadyTripsMs.end());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const auto [rss, peak] = server.Memory();
    peakMemory = std::max(peakMemory, peak);
    server.Stop(SIGTERM);

    // The database after the server is gone: each room's match as its clients saw it.
    long lost = 0, extra = 0, unfinished = 0;
    {
        checkers::server::SqliteRoomStore store(db);
        std::map<std::string, checkers::server::StoredRoom> stored;
        for (auto& room : store.LoadAll()) {
            stored[room.code] = std::move(room);
        }
        for (const auto& room : rooms) {
            const auto found = stored.find(room->code);
            const std::vector<Hop>& a = room->players[0]->mirror.Hops();
            const std::vector<Hop>& b = room->players[1]->mirror.Hops();
            if (room->Played() < room->target && ++unfinished <= 5) {
                for (const auto& p : room->players) {
                    std::fprintf(
                        stderr,
                        "unfinished room %d: %s, online %d, seated %d, joined %d, pending %d, hops %zu, "
                        "to move %s, over %d\n",
                        room->index, &p == &room->players[0] ? "creator" : "friend", p->online,
                        p->side.has_value(), p->friendJoined, p->pending.has_value(), p->mirror.Hops().size(),
                        checkers::server::SideName(p->mirror.ToMove()).data(),
                        p->mirror.Result().has_value());
                }
            }
            if (found == stored.end()) {
                lost += static_cast<long>(a.size());
                continue;
            }
            const std::vector<Hop>& kept = found->second.hops;
            const std::size_t seen = std::max(a.size(), b.size());
            if (kept.size() < seen)
                lost += static_cast<long>(seen - kept.size());
            if (kept.size() > seen)
                extra += static_cast<long>(kept.size() - seen);
            if (!std::equal(a.begin(), a.end(), kept.begin()) ||
                !std::equal(b.begin(), b.end(), kept.begin())) {
                ++totals.faults;
            }
        }
    }
    std::filesystem::remove_all(scratch);

    long played = 0;
    for (const auto& room : rooms) {
        played += room->Played();
    }
    std::printf("rooms %d, clients %d, hops %ld in %.2f s: %.0f hops/s\n", options.rooms, 2 * options.rooms,
                played, seconds, static_cast<double>(played) / seconds);
    std::printf("round trip of a hop: p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms\n",
                Percentile(roundTripsMs, 0.50), Percentile(roundTripsMs, 0.99),
                Percentile(roundTripsMs, 0.999));
    std::printf(
        "  of the %zu hops sent once every room was playing (after %.2f s): p50 %.2f ms, p99 %.2f ms\n",
        steadyTripsMs.size(), allPlayingAfter, Percentile(steadyTripsMs, 0.50),
        Percentile(steadyTripsMs, 0.99));
    std::printf("server memory: %.1f MiB resident at the end, %.1f MiB at its peak", rss, peakMemory);
    if (options.kill) {
        std::printf(" (%.1f MiB when it was killed)", memoryAtHalf);
    }
    std::printf("\n");
    std::printf("killed and restarted: %s; reconnections %ld\n",
                options.kill ? (killed ? "yes" : "not reached") : "no", totals.reconnects.load());
    std::printf("hops lost %ld, played twice %ld, rooms unfinished %ld, faults %ld\n", lost, extra,
                unfinished, totals.faults.load());
    return (lost == 0 && extra == 0 && unfinished == 0 && totals.faults == 0) ? 0 : 1;
}
