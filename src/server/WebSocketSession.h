#pragma once

// One WebSocket at /ws: what it reads goes to the hub, what the Lobby sends it is queued (from any
// thread) and written one frame at a time on the session's own thread. A peer that stops reading
// while the queue grows past its limit is cut off, so a client that never reads cannot hold the
// server's memory.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "server/Lobby.h"

namespace checkers::server {

class ServerHub;

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
  public:
    // sendLimit: the bytes queued and not yet taken by the peer before it is cut off.
    WebSocketSession(ServerHub& hub, boost::asio::ip::tcp::socket socket, ConnectionId id,
                     std::size_t sendLimit);

    void Start(boost::beast::http::request<boost::beast::http::string_body> request, std::string address,
               std::string linkBase);

    ConnectionId Id() const { return id_; }
    boost::asio::any_io_executor Executor() { return ws_.get_executor(); }

    // From any thread, under the hub's lock: a text to send; a close once what is queued has gone.
    void Queue(std::string text);
    void QueueClose();
    // On the session's thread: writes what is queued, closes when asked, or cuts a peer that reads
    // too little off.
    void Flush();

  private:
    void Accepted(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t);
    void OnWrite(boost::beast::error_code error, std::size_t);
    void CloseNow();
    void Finish(const std::string& why);

    ServerHub& hub_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    const ConnectionId id_;
    const std::size_t sendLimit_;
    std::string address_;
    std::string linkBase_;
    boost::beast::flat_buffer buffer_;
    std::chrono::steady_clock::time_point started_;
    std::size_t messages_ = 0;
    std::string writing_;  // the frame being written
    bool isWriting_ = false;
    bool opened_ = false;
    bool closing_ = false;
    bool finished_ = false;

    std::mutex queueMutex_;  // guards the four below, which other threads fill
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;  // in the queue and in the frame being written
    bool closeAsked_ = false;
    bool overflowed_ = false;
};

}  // namespace checkers::server
