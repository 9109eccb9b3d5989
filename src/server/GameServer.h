#pragma once

// The network side of the server: HTTP connections for the site's files, upgraded to WebSockets at
// /ws whose text goes to the Lobby. The connections are spread over a few threads, each running an
// Asio loop of its own; the Lobby sits behind one lock in the hub (see ServerHub.h), so the rooms
// need no locks of their own and a hop is still stored before anyone hears of it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/Lobby.h"
#include "server/SiteFiles.h"

namespace checkers::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    // Network threads. The Lobby takes one at a time, so past two they mostly wait for it (and on
    // a machine whose cores are all busy, each wait is a wake-up that may cost a time slice).
    int threads = 2;
    // What one connection may leave unread before it is cut off; a state message is well under
    // 2 KiB, so only a peer that stops reading comes near.
    std::size_t sendLimit = 1 << 20;
    LobbyLimits limits;
};

class GameServer {
  public:
    // Binds at once; throws std::runtime_error when the address cannot be had.
    GameServer(const ServerOptions& options, RoomStore& store, const SiteFiles& site, Lobby::LogLine log);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // The port it listens on (the one asked for, or the one the system gave for 0).
    std::uint16_t Port() const;
    int Threads() const;
    // Runs until Stop or SIGINT/SIGTERM, on this thread and the other network threads.
    void Run();
    // From any thread.
    void Stop();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "2027-01-01T16:40:00Z": the moment a log line is written.
std::string LogTime();

}  // namespace checkers::server
