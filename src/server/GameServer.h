#pragma once

// The network side of the server: one thread runs an Asio loop that takes HTTP connections, serves
// the site's files from memory, and upgrades requests for /ws to WebSockets whose text goes to the
// Lobby. Everything happens on that one thread, so the Lobby needs no locks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/Lobby.h"
#include "server/SiteFiles.h"

namespace checkers::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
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
    // Runs until Stop or SIGINT/SIGTERM.
    void Run();
    void Stop();

    // The loop and its sessions, in GameServer.cpp only.
    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

// "2027-01-01T16:40:00Z": the moment a log line is written.
std::string LogTime();

}  // namespace checkers::server
