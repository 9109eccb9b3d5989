#include "server/ServerHub.h"

#include <boost/asio/dispatch.hpp>

#include <algorithm>
#include <chrono>

#include "server/WebSocketSession.h"

namespace checkers::server {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ServerHub::ServerHub(RoomStore& store, Lobby::LogLine log, LobbyLimits limits)
    : log_(std::move(log)),
      lobby_(
          store, *this, [this](const std::string& line) { Log(line); }, limits) {}

void ServerHub::Log(const std::string& line) {
    const std::lock_guard lock(logMutex_);
    log_(line);
}

template <class F>
void ServerHub::Locked(F&& f) {
    std::vector<std::shared_ptr<WebSocketSession>> touched;
    {
        const std::lock_guard lock(mutex_);
        f();
        touched.swap(touched_);
    }
    // Each session writes on its own thread; one that shares this thread writes at once.
    for (std::shared_ptr<WebSocketSession>& session : touched) {
        boost::asio::dispatch(session->Executor(), [session] { session->Flush(); });
    }
}

void ServerHub::Load() {
    Locked([&] { lobby_.Load(NowMs()); });
}

void ServerHub::Opened(const std::shared_ptr<WebSocketSession>& session, std::string address,
                       std::string linkBase) {
    Locked([&] {
        sessions_[session->Id()] = session;
        lobby_.Open(session->Id(), std::move(address), std::move(linkBase), NowMs());
    });
}

void ServerHub::Received(ConnectionId connection, std::string_view text) {
    Locked([&] { lobby_.Receive(connection, text, NowMs()); });
}

void ServerHub::Refused(ConnectionId connection, const Refusal& refusal) {
    Locked([&] { lobby_.RefuseAndClose(connection, refusal); });
}

void ServerHub::Closed(ConnectionId connection) {
    Locked([&] {
        sessions_.erase(connection);
        lobby_.Closed(connection, NowMs());
    });
}

void ServerHub::Tick() {
    Locked([&] { lobby_.Tick(NowMs()); });
}

WebSocketSession* ServerHub::Touch(ConnectionId connection) {
    const auto found = sessions_.find(connection);
    if (found == sessions_.end()) {
        return nullptr;
    }
    std::shared_ptr<WebSocketSession> session = found->second.lock();
    if (!session) {
        return nullptr;
    }
    WebSocketSession* raw = session.get();
    if (std::find(touched_.begin(), touched_.end(), session) == touched_.end()) {
        touched_.push_back(std::move(session));
    }
    return raw;
}

void ServerHub::Send(ConnectionId connection, std::string text) {
    if (WebSocketSession* session = Touch(connection)) {
        session->Queue(std::move(text));
    }
}

void ServerHub::Close(ConnectionId connection) {
    if (WebSocketSession* session = Touch(connection)) {
        session->QueueClose();
    }
}

}  // namespace checkers::server
