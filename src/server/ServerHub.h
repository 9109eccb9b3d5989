#pragma once

// What the network threads share: the Lobby behind one lock, the open WebSockets by connection, and
// the log. Each session's socket lives on one thread; a session calls in here with what it read.
// The messages a thread has read in one turn of its loop go to the Lobby together, under one lock
// and one batch of the store (a group commit): what the Lobby sends is held until the batch is
// durable, then queued on the sessions it names while the lock is still held (so every connection
// hears its messages in the Lobby's order), and written by each session's own thread once the lock
// is let go. A batch the store cannot keep is never told: the Lobby goes back to what is stored.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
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
    // Taken in with the rest of this turn of the session's loop.
    void Received(WebSocketSession& session, std::string text);
    void Refused(ConnectionId connection, const Refusal& refusal);
    void Closed(ConnectionId connection);
    void Tick();

    // A whole line at a time, from any thread.
    void Log(const std::string& line);

  private:
    // Outbox: only ever called by the Lobby, so with mutex_ held; held back until the batch is kept.
    void Send(ConnectionId connection, std::string text) override;
    void Close(ConnectionId connection) override;
    WebSocketSession* Touch(ConnectionId connection);
    void Deliver();
    // What this thread has read and not yet handed to the Lobby.
    void TakeInbox();

    // Runs f on the Lobby under the lock, then has each session it queued text on write it.
    template <class F>
    void Locked(F&& f);

    std::mutex logMutex_;
    Lobby::LogLine log_;
    std::atomic<ConnectionId> nextConnection_{1};

    std::mutex mutex_;  // guards everything below
    RoomStore& store_;
    Lobby lobby_;
    std::vector<std::pair<ConnectionId, std::optional<std::string>>> held_;  // none: a close
    std::unordered_map<ConnectionId, std::weak_ptr<WebSocketSession>> sessions_;
    std::vector<std::shared_ptr<WebSocketSession>> touched_;
};

std::int64_t NowMs();

}  // namespace checkers::server
