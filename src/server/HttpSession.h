#pragma once

// One HTTP connection: the site's files from memory, or the upgrade to the game's socket at /ws.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <memory>
#include <optional>
#include <string>

#include "server/SiteFiles.h"

namespace checkers::server {

class ServerHub;

// What every HTTP connection reads.
struct HttpShared {
    ServerHub& hub;
    const SiteFiles& site;
    std::string listening;  // "host:port", for links when a request's Host cannot be used
    std::size_t sendLimit;  // of each WebSocket's queue
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(const HttpShared& shared, boost::asio::ip::tcp::socket socket)
        : shared_(shared), stream_(std::move(socket)) {}

    void Start() { Read(); }

  private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void Read();
    void OnRead(boost::beast::error_code error, std::size_t);
    void Upgrade(Request request);
    static Response Plain(const Request& request, boost::beast::http::status status, std::string text);
    Response Answer(const Request& request) const;
    void Reply(Response response);

    const HttpShared& shared_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
};

}  // namespace checkers::server
