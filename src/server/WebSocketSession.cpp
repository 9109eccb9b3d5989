/*
 * Carries one WebSocket connection from its handshake to its closing log line, between the network
 * and the hub. Reads form a chain: accepting starts the first, and handling a text message starts
 * the next unless the session is closing. Sending runs the other way: texts and the wish to close
 * are left under a mutex, then Flush picks one action, and a finished write calls it again.
 * Pending socket operations hold a shared pointer to the session, so a shared_ptr must own it
 * before Start. Finish acts once, so the first cause to end the session is the one logged.
 */
#include "server/WebSocketSession.h"

#include <cstdio>

#include "server/ServerHub.h"

namespace checkers::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// A little above the largest message the Lobby reads, so an oversized one still gets its clear
// error; anything far larger is cut off by the WebSocket layer itself.
constexpr std::size_t kReadLimit = 4 * kMaxMessageBytes;

}  // namespace

WebSocketSession::WebSocketSession(ServerHub& hub, tcp::socket socket, ConnectionId id, std::size_t sendLimit)
    : hub_(hub), ws_(std::move(socket)), id_(id), sendLimit_(sendLimit) {}

void WebSocketSession::Start(http::request<http::string_body> request, std::string address,
                             std::string linkBase) {
    address_ = std::move(address);
    linkBase_ = std::move(linkBase);
    websocket::stream_base::timeout timeouts =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    // A silent peer is pinged after 30 s and dropped 30 s later, so a vanished phone frees its seat
    // (and its clock starts) within a minute.
    timeouts.idle_timeout = std::chrono::seconds(60);
    // With pings off, a healthy player who thinks for a minute without sending would be dropped
    // like a vanished one.
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.read_message_max(kReadLimit);
    ws_.async_accept(request, beast::bind_front_handler(&WebSocketSession::Accepted, shared_from_this()));
}

void WebSocketSession::Accepted(beast::error_code error) {
    if (error) {
        Finish("handshake failed: " + error.message());
        return;
    }
    started_ = std::chrono::steady_clock::now();
    opened_ = true;
    hub_.Opened(shared_from_this(), address_, linkBase_);
    Read();
}

void WebSocketSession::Read() {
    ws_.async_read(buffer_, beast::bind_front_handler(&WebSocketSession::OnRead, shared_from_this()));
}

void WebSocketSession::OnRead(beast::error_code error, std::size_t) {
    if (error == websocket::error::message_too_big) {
        Finish("a message was far too large");
        return;
    }
    if (error) {
        Finish(error == websocket::error::closed ? "closed by the client" : error.message());
        return;
    }
    ++messages_;
    if (!ws_.got_text()) {
        buffer_.consume(buffer_.size());
        hub_.Refused(id_, {"binary", "messages are JSON text"});
        return;
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    // The buffer keeps its bytes until they are consumed; left there, the next message would be
    // appended to this one.
    buffer_.consume(buffer_.size());
    hub_.Received(*this, std::move(text));
    if (!closing_) {
        Read();
    }
}

// The limit counts the frame being written too: with a limit of 1000, 600 in flight and 300
// waiting, a text of 100 still fits, but one of 101 sets overflowed_ and later texts are dropped.
// Nothing is sent here; that takes a Flush.
void WebSocketSession::Queue(std::string text) {
    const std::lock_guard lock(queueMutex_);
    if (closeAsked_ || overflowed_) {
        return;
    }
    if (queuedBytes_ + text.size() > sendLimit_) {
        overflowed_ = true;
        return;
    }
    queuedBytes_ += text.size();
    queue_.push_back(std::move(text));
}

void WebSocketSession::QueueClose() {
    const std::lock_guard lock(queueMutex_);
    closeAsked_ = true;
}

void WebSocketSession::Flush() {
    if (finished_) {
        return;
    }
    bool cut = false;
    bool write = false;
    bool close = false;
    {
        // The lock covers the choice, not the socket calls. Overflow comes first, then a waiting
        // frame; a close needs an empty queue and no write under way, so texts queued before it go
        // out first.
        const std::lock_guard lock(queueMutex_);
        cut = overflowed_;
        if (cut) {
            queue_.clear();
        } else if (!isWriting_ && !queue_.empty()) {
            writing_ = std::move(queue_.front());
            queue_.pop_front();
            write = isWriting_ = true;
        } else {
            close = closeAsked_ && !isWriting_;
        }
    }
    if (cut) {
        // It reads nothing, so neither the frame under way nor a closing handshake would ever end:
        // the socket goes at once.
        Finish("it read too little of what was sent");
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).close();
    } else if (write) {
        ws_.text(true);
        // The buffer only points into writing_, which must stay unchanged until OnWrite.
        ws_.async_write(asio::buffer(writing_),
                        beast::bind_front_handler(&WebSocketSession::OnWrite, shared_from_this()));
    } else if (close) {
        CloseNow();
    }
}

void WebSocketSession::OnWrite(beast::error_code error, std::size_t) {
    isWriting_ = false;
    {
        const std::lock_guard lock(queueMutex_);
        queuedBytes_ -= writing_.size();
    }
    writing_.clear();
    if (error) {
        Finish(error.message());
        return;
    }
    Flush();
}

void WebSocketSession::CloseNow() {
    // Flush can come here again while the closing handshake runs, and a second one must not start.
    if (closing_) {
        return;
    }
    closing_ = true;
    ws_.async_close(websocket::close_code::policy_error,
                    [self = shared_from_this()](beast::error_code) { self->Finish("closed by the server"); });
}

void WebSocketSession::Finish(const std::string& why) {
    if (finished_) {
        return;
    }
    finished_ = true;
    closing_ = true;
    // The hub hears of a session only after its handshake, so a failed one has nothing to take
    // back.
    if (!opened_) {
        return;
    }
    hub_.Closed(id_);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    char length[32];
    std::snprintf(length, sizeof length, "%.1f", seconds);
    hub_.Log("connection " + std::to_string(id_) + " from " + address_ + ": " + std::to_string(messages_) +
             " messages in " + length + " s, " + why);
}

}  // namespace checkers::server
