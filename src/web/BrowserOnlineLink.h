#pragma once

// The page's way to the game server: the browser's WebSocket. Its events wait in the page until the
// game's next frame takes them (Poll), as the search worker's answers do, so the game hears them on
// its one thread.

#include <string>

#include "platform/OnlineLink.h"

namespace checkers {

class BrowserOnlineLink final : public OnlineLink {
  public:
    ~BrowserOnlineLink() override;
    // Hands what the socket heard since the last frame to the handlers.
    void Poll();

  private:
    void DoOpen(std::string_view url, Handlers handlers) override;
    void DoSend(std::string_view text) override;
    void DoClose() override;

    int socket_ = 0;
    Handlers handlers_;
};

}  // namespace checkers
