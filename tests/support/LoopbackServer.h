#pragma once

// A friend's match on one machine: the server's own rooms (Lobby over a SQLite file) in the test's
// process, and links that carry each device's messages to it and back. Nothing is delivered until the
// test pumps, so every step is the test's own and no thread is involved.

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/OnlineLink.h"
#include "server/Lobby.h"
#include "server/SqliteRoomStore.h"

namespace checkers::testing {

class LoopbackServer;

class LoopbackLink final : public OnlineLink {
  public:
    explicit LoopbackLink(LoopbackServer& server);
    ~LoopbackLink() override;

    bool open() const { return connection_ != 0; }
    // Whether the server is refusing connections (as when it is down).
    static constexpr const char* kRefused = "refused";

  private:
    friend class LoopbackServer;
    void DoOpen(std::string_view url, Handlers handlers) override;
    void DoSend(std::string_view text) override;
    void DoClose() override;

    LoopbackServer& server_;
    Handlers handlers_;
    server::ConnectionId connection_ = 0;
    int generation_ = 0;  // each open and close: what was queued for an older one is not heard
};

class LoopbackServer final : public server::Outbox {
  public:
    LoopbackServer()
        : folder_(std::filesystem::temp_directory_path() /
                  ("loopback-rooms-" + std::to_string(getpid()) + "-" + std::to_string(++Count()))),
          store_((std::filesystem::create_directories(folder_), (folder_ / "rooms.db").string())),
          lobby_(store_, *this, [](const std::string&) {}) {
        lobby_.Load(nowMs_);
    }
    ~LoopbackServer() override {
        for (auto& [id, link] : links_)
            link->connection_ = 0;
        for (LoopbackLink* link : all_)
            link->connection_ = 0;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Delivers everything waiting, both ways, until nothing is left.
    void Pump() {
        while (!work_.empty()) {
            std::function<void()> next = std::move(work_.front());
            work_.pop_front();
            next();
        }
    }
    // While down, every connection is dropped and none is taken.
    void SetDown(bool down) {
        down_ = down;
        if (!down)
            return;
        while (!links_.empty())
            Drop(*links_.begin()->second, "server gone");
    }
    // One device's connection is cut (the server notices it too).
    void Drop(LoopbackLink& link, const std::string& why = "dropped") {
        if (link.connection_ == 0)
            return;
        const server::ConnectionId id = link.connection_;
        links_.erase(id);
        link.connection_ = 0;
        lobby_.Closed(id, nowMs_);
        Deliver(link, [why](LoopbackLink& l) {
            if (l.handlers_.closed)
                l.handlers_.closed(why);
        });
    }
    void AdvanceMs(std::int64_t ms) {
        nowMs_ += ms;
        lobby_.Tick(nowMs_);
    }

    // --- Outbox: what the rooms send to a connection --------------------------------------------
    void Send(server::ConnectionId connection, std::string text) override {
        const auto at = links_.find(connection);
        if (at == links_.end())
            return;
        Deliver(*at->second, [text = std::move(text)](LoopbackLink& l) {
            if (l.handlers_.received)
                l.handlers_.received(text);
        });
    }
    void Close(server::ConnectionId connection) override {
        const auto at = links_.find(connection);
        if (at != links_.end())
            Drop(*at->second, "closed by the server");
    }

  private:
    friend class LoopbackLink;
    static int& Count() {
        static int count = 0;
        return count;
    }
    // Runs `hear` on the link later, unless it has been opened again, closed or destroyed by then.
    void Deliver(LoopbackLink& link, std::function<void(LoopbackLink&)> hear) {
        LoopbackLink* target = &link;
        const int generation = link.generation_;
        work_.emplace_back([this, target, generation, hear = std::move(hear)] {
            if (all_.count(target) != 0 && target->generation_ == generation)
                hear(*target);
        });
    }
    void Open(LoopbackLink& link) {
        if (down_) {
            Deliver(link, [](LoopbackLink& l) {
                if (l.handlers_.closed)
                    l.handlers_.closed(LoopbackLink::kRefused);
            });
            return;
        }
        const server::ConnectionId id = ++lastId_;
        link.connection_ = id;
        links_[id] = &link;
        lobby_.Open(id, "127.0.0.1", "http://127.0.0.1:8080", nowMs_);
        Deliver(link, [](LoopbackLink& l) {
            if (l.handlers_.opened)
                l.handlers_.opened();
        });
    }
    void Receive(LoopbackLink& link, std::string text) {
        const server::ConnectionId id = link.connection_;
        work_.emplace_back([this, id, text = std::move(text)] {
            if (links_.count(id) != 0)
                lobby_.Receive(id, text, nowMs_);
        });
    }
    void Forget(LoopbackLink& link) {
        if (link.connection_ == 0)
            return;
        const server::ConnectionId id = link.connection_;
        links_.erase(id);
        link.connection_ = 0;
        lobby_.Closed(id, nowMs_);
    }

    std::filesystem::path folder_;
    server::SqliteRoomStore store_;
    server::Lobby lobby_;
    std::map<server::ConnectionId, LoopbackLink*> links_;
    std::set<LoopbackLink*> all_;
    std::deque<std::function<void()>> work_;
    server::ConnectionId lastId_ = 0;
    std::int64_t nowMs_ = 1'800'000'000'000;
    bool down_ = false;
};

inline LoopbackLink::LoopbackLink(LoopbackServer& server) : server_(server) {
    server_.all_.insert(this);
}
inline LoopbackLink::~LoopbackLink() {
    server_.Forget(*this);
    server_.all_.erase(this);
}
inline void LoopbackLink::DoOpen(std::string_view, Handlers handlers) {
    server_.Forget(*this);
    ++generation_;
    handlers_ = std::move(handlers);
    server_.Open(*this);
}
inline void LoopbackLink::DoSend(std::string_view text) {
    if (connection_ != 0)
        server_.Receive(*this, std::string(text));
}
inline void LoopbackLink::DoClose() {
    server_.Forget(*this);
    ++generation_;
    handlers_ = {};
}

}  // namespace checkers::testing
