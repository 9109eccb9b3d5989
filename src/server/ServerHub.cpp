/*
 * Carries messages between the sessions' threads and the one Lobby. What a thread reads gathers in
 * its own inbox, and TakeInbox hands it over through Locked, which wraps the Lobby's work in a
 * store batch. The Lobby's answers come back through Send and Close into held_, and Deliver queues
 * them on the sessions once the batch has ended. The sessions are flushed after the lock is
 * released.
 */
#include "server/ServerHub.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <chrono>

#include "server/WebSocketSession.h"

namespace checkers::server {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

namespace {

// The messages this thread's loop has read in its turn, by connection, in the order read. A
// thread runs the loop of one server only.
thread_local std::vector<std::pair<ConnectionId, std::string>> t_inbox;

}  // namespace

ServerHub::ServerHub(RoomStore& store, Lobby::LogLine log, LobbyLimits limits)
    : log_(std::move(log)),
      store_(store),
      lobby_(
          store, *this, [this](const std::string& line) { Log(line); }, limits) {}

void ServerHub::Log(const std::string& line) {
    const std::lock_guard lock(logMutex_);
    log_(line);
}

template <class F>
void ServerHub::Locked(F&& f) {
    // Filled from touched_ by a swap, so the flushing below needs no lock, and the shared pointers
    // keep the sessions alive until their handlers have run.
    std::vector<std::shared_ptr<WebSocketSession>> touched;
    {
        const std::lock_guard lock(mutex_);
        store_.BeginBatch();
        f();
        try {
            store_.EndBatch();
        } catch (const StoreError& error) {
            // These answers tell of changes that were not kept. They go before Reload runs, so
            // whatever Reload itself sends is still delivered.
            held_.clear();
            Log(std::string("cannot keep a batch of changes: ") + error.what());
            try {
                lobby_.Reload(NowMs());
            } catch (const StoreError& again) {
                Log(std::string("cannot read the rooms back: ") + again.what());
            }
        }
        Deliver();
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

void ServerHub::Received(WebSocketSession& session, std::string text) {
    // Only the first message of a turn posts the handler; later ones find the inbox filled and
    // just join it.
    if (t_inbox.empty()) {
        // After the other handlers this turn has ready, so what they read joins the batch.
        boost::asio::post(session.Executor(), [this] { TakeInbox(); });
    }
    t_inbox.emplace_back(session.Id(), std::move(text));
}

void ServerHub::TakeInbox() {
    // Refused and Closed may have emptied the inbox before the posted handler gets here.
    if (t_inbox.empty()) {
        return;
    }
    std::vector<std::pair<ConnectionId, std::string>> inbox;
    inbox.swap(t_inbox);
    Locked([&] {
        const std::int64_t nowMs = NowMs();
        for (const auto& [connection, text] : inbox) {
            lobby_.Receive(connection, text, nowMs);
        }
    });
}

void ServerHub::Refused(ConnectionId connection, const Refusal& refusal) {
    // What the connection sent before comes first.
    TakeInbox();
    Locked([&] { lobby_.RefuseAndClose(connection, refusal); });
}

void ServerHub::Closed(ConnectionId connection) {
    // Comes before the session is erased, so its last messages still reach the Lobby as from an
    // open connection. It must stay outside the Locked call below, since TakeInbox takes the same
    // non-recursive mutex.
    TakeInbox();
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
    // The map holds weak pointers, so a session may be gone before Closed was called for it; text
    // for it is then dropped.
    std::shared_ptr<WebSocketSession> session = found->second.lock();
    if (!session) {
        return nullptr;
    }
    WebSocketSession* raw = session.get();
    // A session with several messages is listed once and so flushed once.
    if (std::find(touched_.begin(), touched_.end(), session) == touched_.end()) {
        touched_.push_back(std::move(session));
    }
    return raw;
}

void ServerHub::Send(ConnectionId connection, std::string text) {
    held_.emplace_back(connection, std::move(text));
}

void ServerHub::Close(ConnectionId connection) {
    held_.emplace_back(connection, std::nullopt);
}

void ServerHub::Deliver() {
    for (auto& [connection, text] : held_) {
        if (WebSocketSession* session = Touch(connection)) {
            if (text) {
                session->Queue(std::move(*text));
            } else {
                session->QueueClose();
            }
        }
    }
    held_.clear();
}

}  // namespace checkers::server
