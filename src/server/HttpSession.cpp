/*
 * Serves one connection as a loop: Read parses a request, OnRead passes it to Answer or Upgrade,
 * and Reply writes the response and calls Read again while the connection is kept alive. One
 * request is handled at a time, so replies leave in order. The session is kept alive by the
 * shared_ptr in its pending handler, so it ends once no further read or write is started.
 */
#include "server/HttpSession.h"

#include <boost/beast/websocket.hpp>

#include "server/Protocol.h"
#include "server/ServerHub.h"
#include "server/WebSocketSession.h"

namespace checkers::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Whether a Host header is a plain host[:port] we can put into a link.
bool PlainHost(std::string_view host) {
    // A request without a Host header arrives here as an empty string. "localhost:8080" and
    // "[::1]:8080" pass; "a/b" and "u@h" do not.
    if (host.empty() || host.size() > 255) {
        return false;
    }
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

void HttpSession::Read() {
    // A Beast parser takes a single message, so each request gets a new one; buffer_ stays, since
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(8 * 1024);
    parser_->body_limit(kMaxMessageBytes);
    // Covers the idle wait on a kept-alive connection as well as the reading itself.
    stream_.expires_after(std::chrono::seconds(30));
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
}

void HttpSession::OnRead(beast::error_code error, std::size_t) {
    if (error) {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
    }
    Request request = parser_->release();
    if (websocket::is_upgrade(request)) {
        Upgrade(std::move(request));
        return;
    }
    Reply(Answer(request));
}

void HttpSession::Upgrade(Request request) {
    // The whole target is compared, so "/ws?x=1" gets the 404 too, and the connection goes on as
    // plain HTTP.
    if (request.target() != "/ws") {
        Reply(Plain(request, http::status::not_found, "the game's socket is at /ws\n"));
        return;
    }
    beast::error_code ignored;
    // Must be read while this stream still owns the socket. On failure the endpoint is a default
    // one, whose address reads 0.0.0.0.
    const tcp::endpoint peer = stream_.socket().remote_endpoint(ignored);
    const auto field = request[http::field::host];
    const std::string_view host(field.data(), field.size());
    std::string linkBase = "http://" + (PlainHost(host) ? std::string(host) : shared_.listening);
    stream_.expires_never();
    // The socket moves to the new session; no handler is left on this one, so it ends.
    std::make_shared<WebSocketSession>(shared_.hub, stream_.release_socket(), shared_.hub.NewConnectionId(),
                                       shared_.sendLimit)
        ->Start(std::move(request), peer.address().to_string(), std::move(linkBase));
}

HttpSession::Response HttpSession::Plain(const Request& request, http::status status, std::string text) {
    Response response{status, request.version()};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(request.keep_alive());
    response.body() = std::move(text);
    response.prepare_payload();
    return response;
}

HttpSession::Response HttpSession::Answer(const Request& request) const {
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
        return Plain(request, http::status::method_not_allowed, "only GET and HEAD\n");
    }
    const auto target = request.target();
    const SiteFile* file = shared_.site.Find(std::string_view(target.data(), target.size()));
    if (file == nullptr) {
        return Plain(request, http::status::not_found, "not found\n");
    }
    Response response{http::status::ok, request.version()};
    response.set(http::field::content_type, file->type);
    response.set(http::field::cache_control, file->cacheControl);
    response.set(http::field::etag, file->etag);
    // One URL can answer with two bodies, gzipped or plain, and caches must keep them apart.
    response.set(http::field::vary, "Accept-Encoding");
    response.set("X-Content-Type-Options", "nosniff");
    response.keep_alive(request.keep_alive());
    // The comparison is exact: a header that lists several tags does not match and gets the full
    // file.
    if (request[http::field::if_none_match] == file->etag) {
        response.result(http::status::not_modified);
        return response;
    }
    const auto accepts = request[http::field::accept_encoding];
    const bool gzip = !file->gzipped.empty() &&
                      std::string_view(accepts.data(), accepts.size()).find("gzip") != std::string_view::npos;
    if (gzip) {
        response.set(http::field::content_encoding, "gzip");
    }
    const std::string& body = gzip ? file->gzipped : file->body;
    if (request.method() == http::verb::head) {
        // HEAD announces the length that GET would send, but carries no body.
        response.content_length(body.size());
    } else {
        response.body() = body;
        response.prepare_payload();
    }
    return response;
}

void HttpSession::Reply(Response response) {
    // async_write only refers to the message, so the handler holds this pointer to keep it alive
    // until the write is done.
    auto shared = std::make_shared<Response>(std::move(response));
    http::async_write(stream_, *shared,
                      [self = shared_from_this(), shared](beast::error_code error, std::size_t) {
                          if (error || !shared->keep_alive()) {
                              beast::error_code ignored;
                              self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                              return;
                          }
                          self->Read();
                      });
}

}  // namespace checkers::server
