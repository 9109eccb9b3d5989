#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace checkers {

// The device's way to the game server: one WebSocket of text messages at a time. Each front end has
// its own (the browser's WebSocket in the page; Beast's client on a worker thread in the window).
// Whatever it hears reaches the game on the main thread, through the handlers given to Open.
class OnlineLink {
  public:
    struct Handlers {
        std::function<void()> opened;
        std::function<void(std::string text)> received;
        // The link is gone (refused, dropped, or closed by the server); why, for the log.
        std::function<void(std::string why)> closed;
    };

    virtual ~OnlineLink() = default;

    // Opens url ("ws://host:port/ws"). A link still open is closed first, and its handlers hear
    // nothing more.
    void Open(std::string_view url, Handlers handlers) { DoOpen(url, std::move(handlers)); }
    // Sends text: at once when the link is open, when it opens if it is opening; after it closed
    // the text is dropped.
    void Send(std::string_view text) { DoSend(text); }
    // Closes the link; its handlers hear nothing more.
    void Close() { DoClose(); }

  private:
    virtual void DoOpen(std::string_view url, Handlers handlers) = 0;
    virtual void DoSend(std::string_view text) = 0;
    virtual void DoClose() = 0;
};

}  // namespace checkers
