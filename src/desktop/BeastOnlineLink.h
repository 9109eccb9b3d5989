#pragma once

// The window's way to the game server: Beast's WebSocket client on a worker thread of its own. What
// it hears is handed to the game's main thread through the post function (the engine's work queue),
// so the game never waits on the network and never sees another thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/OnlineLink.h"

namespace checkers {

class BeastOnlineLink final : public OnlineLink {
  public:
    // post runs work on the game's main thread, later; it may be called from the worker.
    using Post = std::function<void(std::function<void()>)>;

    explicit BeastOnlineLink(Post post);
    ~BeastOnlineLink() override;
    BeastOnlineLink(const BeastOnlineLink&) = delete;
    BeastOnlineLink& operator=(const BeastOnlineLink&) = delete;

    struct Worker;

  private:
    void DoOpen(std::string_view url, Handlers handlers) override;
    void DoSend(std::string_view text) override;
    void DoClose() override;

    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

}  // namespace checkers
