#pragma once

// What the network threads share: the Lobby behind one lock, the open WebSockets by connection, and
// the log. Each session's socket lives on one thread; a session calls in here with what it read,
// and what the Lobby sends is queued on the sessions it names while the lock is held (so every
// connection hears its messages in the Lobby's order) and written by each session's own thread
// once the lock is let go.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/Lobby.h"

namespace checkers::server {

class WebSocketSession;

class ServerHub final : public Outbox {
  public:
    ServerHub(RoomStore& store, Lobby::LogLine log, LobbyLimits limits);

    // Takes the stored rooms in (before any thread runs).
    void Load();

    ConnectionId NewConnectionId() { return nextConnection_++; }

    // From a session's own thread, with no lock of the session held.
    void Opened(const std::shared_ptr<WebSocketSession>& session, std::string address, std::string linkBase);
    void Received(ConnectionId connection, std::string_view text);
    void Refused(ConnectionId connection, const Refusal& refusal);
    void Closed(ConnectionId connection);
    void Tick();

    // A whole line at a time, from any thread.
    void Log(const std::string& line);

  private:
    // Outbox: only ever called by the Lobby, so with mutex_ held.
    void Send(ConnectionId connection, std::string text) override;
    void Close(ConnectionId connection) override;
    WebSocketSession* Touch(ConnectionId connection);

    // Runs f on the Lobby under the lock, then has each session it queued text on write it.
    template <class F>
    void Locked(F&& f);

    std::mutex logMutex_;
    Lobby::LogLine log_;
    std::atomic<ConnectionId> nextConnection_{1};

    std::mutex mutex_;  // guards everything below
    Lobby lobby_;
    std::unordered_map<ConnectionId, std::weak_ptr<WebSocketSession>> sessions_;
    std::vector<std::shared_ptr<WebSocketSession>> touched_;
};

std::int64_t NowMs();

}  // namespace checkers::server
