/*
 * Keeps one page socket at a time, known by a number where 0 means none, and carries text both
 * ways over it. Sending goes straight to the page, while what the socket hears reaches the
 * handlers only inside Poll.
 */
#include "web/BrowserOnlineLink.h"

#include <cstdlib>

#include "web/BrowserCalls.h"

namespace checkers {

BrowserOnlineLink::~BrowserOnlineLink() {
    DoClose();
}

// Closes the old socket first, which also drops its handlers, so the new ones are stored after
// that.
void BrowserOnlineLink::DoOpen(std::string_view url, Handlers handlers) {
    DoClose();
    handlers_ = std::move(handlers);
    socket_ = checkers_js_socket_open(std::string(url).c_str());
}

void BrowserOnlineLink::DoSend(std::string_view text) {
    if (socket_ != 0) {
        checkers_js_socket_send(socket_, std::string(text).c_str());
    }
}

void BrowserOnlineLink::DoClose() {
    if (socket_ != 0) {
        checkers_js_socket_close(socket_);
        socket_ = 0;
    }
    handlers_ = {};
}

void BrowserOnlineLink::Poll() {
    // A handler may close or open the link again: each event is read for the socket open at the time.
    while (socket_ != 0) {
        const int socket = socket_;
        int kind = 0;
        char* text = checkers_js_socket_take(socket, &kind);
        if (text == nullptr) {
            return;
        }
        std::string said(text);
        std::free(text);
        if (kind == 1 && handlers_.opened) {
            handlers_.opened();
        } else if (kind == 2 && handlers_.received) {
            handlers_.received(std::move(said));
        } else if (kind == 3) {
            // The handlers are moved out and socket_ is zeroed before closed runs, so a closed
            // handler can open the link again without its new socket being wiped.
            Handlers heard = std::move(handlers_);
            checkers_js_socket_close(socket);
            if (socket_ == socket) {
                socket_ = 0;
            }
            if (heard.closed) {
                heard.closed(std::move(said));
            }
        }
    }
}

}  // namespace checkers
