/*
 * Owns the listening socket and a set of Asio loops, and drives the hub's clock. Construction
 * binds the port and loads the rooms; Run then starts two chains on the first loop, one accepting
 * connections and one ticking the hub, each re-arming itself from its own handler. Accepted
 * sockets are dealt out over the loops. Stop ends both chains by posting to the first loop.
 */
#include "server/GameServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <ctime>
#include <thread>
#include <vector>

#include "server/HttpSession.h"
#include "server/ServerHub.h"

namespace checkers::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::string LogTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

namespace {

std::vector<std::unique_ptr<asio::io_context>> Loops(int asked) {
    // Zero or a negative number still gives one loop, which the acceptor, timer and signals need
    // as loops.front().
    const int count = std::max(1, asked);
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (int n = 0; n < count; ++n) {
        // One thread runs each loop, which lets Asio leave out its own locking.
        loops.push_back(std::make_unique<asio::io_context>(1));
    }
    return loops;
}

}  // namespace

// Members are built in the order declared: loops before the acceptor, timer and signals that run
// on the first one, and hub before shared, which keeps a reference to it.
struct GameServer::Impl {
    Impl(const ServerOptions& o, RoomStore& store, const SiteFiles& site, Lobby::LogLine log)
        : options(o),
          loops(Loops(o.threads)),
          hub(store, std::move(log), o.limits),
          shared{hub, site, "", o.sendLimit},
          acceptor(*loops.front()),
          ticker(*loops.front()),
          signals(*loops.front()) {}

    void Listen();
    void Accept();
    void Tick();

    ServerOptions options;
    std::vector<std::unique_ptr<asio::io_context>> loops;  // one a thread; the first also accepts
    ServerHub hub;
    HttpShared shared;
    tcp::acceptor acceptor;
    asio::steady_timer ticker;
    asio::signal_set signals;
    std::size_t nextLoop = 0;
};

void GameServer::Impl::Listen() {
    boost::system::error_code error;
    const auto address = asio::ip::make_address(options.host, error);
    if (error) {
        throw std::runtime_error("--host " + options.host + " is not an address: " + error.message());
    }
    const tcp::endpoint endpoint(address, options.port);
    // Each step runs only if the one before succeeded, so error still holds the first failure at
    // the final test.
    acceptor.open(endpoint.protocol(), error);
    if (!error) {
        acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        acceptor.bind(endpoint, error);
    }
    if (!error) {
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port) +
                                 ": " + error.message());
    }
    options.port = acceptor.local_endpoint().port();
    shared.listening = options.host + ":" + std::to_string(options.port);
}

void GameServer::Impl::Accept() {
    // Each connection lives on the next thread's loop, round the threads.
    asio::io_context& loop = *loops[nextLoop];
    nextLoop = (nextLoop + 1) % loops.size();
    // The new socket belongs to the chosen loop, but this handler runs on the acceptor's, the
    // first, so one thread alone advances nextLoop.
    acceptor.async_accept(loop, [this](boost::system::error_code error, tcp::socket socket) {
        if (error) {
            // Closing the acceptor in Stop ends the chain here; other errors are logged and
            // accepting goes on.
            if (error == asio::error::operation_aborted) {
                return;
            }
            hub.Log("cannot accept a connection: " + error.message());
        } else {
            // Small messages go out at once, not held back waiting for the peer's acknowledgement.
            boost::system::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<HttpSession>(shared, std::move(socket))->Start();
        }
        Accept();
    });
}

void GameServer::Impl::Tick() {
    // Armed again only after the hub's tick has returned, so a slow tick delays the next one
    // instead of overlapping it.
    ticker.expires_after(std::chrono::seconds(1));
    ticker.async_wait([this](boost::system::error_code error) {
        if (error) {
            return;
        }
        hub.Tick();
        Tick();
    });
}

GameServer::GameServer(const ServerOptions& options, RoomStore& store, const SiteFiles& site,
                       Lobby::LogLine log)
    : impl_(std::make_unique<Impl>(options, store, site, std::move(log))) {
    // Listening comes first, so an address that cannot be had throws before the rooms are loaded.
    impl_->Listen();
    impl_->hub.Load();
}

GameServer::~GameServer() = default;

std::uint16_t GameServer::Port() const {
    return impl_->options.port;
}

int GameServer::Threads() const {
    return static_cast<int>(impl_->loops.size());
}

void GameServer::Run() {
    impl_->signals.add(SIGINT);
    impl_->signals.add(SIGTERM);
    impl_->signals.async_wait([this](boost::system::error_code, int) { Stop(); });
    impl_->Accept();
    impl_->Tick();
    std::vector<std::thread> others;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
    for (std::size_t n = 1; n < impl_->loops.size(); ++n) {
        asio::io_context& loop = *impl_->loops[n];
        // run() returns at once on a loop without work, and these have none until a connection is
        // dealt to them; the guard keeps them waiting.
        busy.push_back(asio::make_work_guard(loop));
        others.emplace_back([&loop] { loop.run(); });
    }
    impl_->loops.front()->run();
    for (std::thread& thread : others) {
        thread.join();
    }
}

void GameServer::Stop() {
    // Posted because the acceptor, timer and signal set must not be used from two threads at once;
    // here they are touched on the first loop's thread.
    asio::post(*impl_->loops.front(), [this] {
        boost::system::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->ticker.cancel();
        impl_->signals.cancel();
        for (auto& loop : impl_->loops) {
            // Makes run() return without waiting for open connections, which lets Run join its
            // threads.
            loop->stop();
        }
    });
}

}  // namespace checkers::server
