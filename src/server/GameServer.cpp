#include "server/GameServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <ctime>
#include <deque>
#include <optional>
#include <unordered_map>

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

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Whether a Host header is a plain host[:port] we can put into a link.
bool PlainHost(std::string_view host) {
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

std::string LogTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

class WsSession;

struct GameServer::Impl final : Outbox {
    Impl(const ServerOptions& o, RoomStore& store, const SiteFiles& s, Lobby::LogLine l)
        : options(o), site(s), log(l), lobby(store, *this, l), acceptor(io), ticker(io), signals(io) {}

    void Send(ConnectionId connection, std::string text) override;
    void Close(ConnectionId connection) override;

    void Accept();
    void Tick();

    ServerOptions options;
    const SiteFiles& site;
    Lobby::LogLine log;
    asio::io_context io{1};
    Lobby lobby;
    tcp::acceptor acceptor;
    asio::steady_timer ticker;
    asio::signal_set signals;
    ConnectionId nextConnection = 1;
    std::unordered_map<ConnectionId, std::weak_ptr<WsSession>> sessions;
};

// One WebSocket: reads text into the Lobby, writes what the Lobby sends, one frame at a time.
class WsSession : public std::enable_shared_from_this<WsSession> {
  public:
    WsSession(GameServer::Impl& server, tcp::socket socket, ConnectionId id)
        : server_(server), ws_(std::move(socket)), id_(id) {}

    void Start(http::request<http::string_body> request, std::string address) {
        address_ = std::move(address);
        const auto field = request[http::field::host];
        const std::string_view host(field.data(), field.size());
        linkBase_ =
            "http://" + (PlainHost(host) ? std::string(host)
                                         : server_.options.host + ":" + std::to_string(server_.options.port));
        websocket::stream_base::timeout timeouts =
            websocket::stream_base::timeout::suggested(beast::role_type::server);
        // A silent peer is pinged after 30 s and dropped 30 s later, so a vanished phone frees
        // its seat (and its clock starts) within a minute.
        timeouts.idle_timeout = std::chrono::seconds(60);
        timeouts.keep_alive_pings = true;
        ws_.set_option(timeouts);
        ws_.read_message_max(kReadLimit);
        ws_.async_accept(request, beast::bind_front_handler(&WsSession::Accepted, shared_from_this()));
    }

    void Send(std::string text) {
        if (closing_) {
            return;
        }
        queue_.push_back(std::move(text));
        if (queue_.size() == 1) {
            WriteNext();
        }
    }

    void CloseAfterSending() {
        closeAfter_ = true;
        if (queue_.empty()) {
            CloseNow();
        }
    }

  private:
    void Accepted(beast::error_code error) {
        if (error) {
            Finish("handshake failed: " + error.message());
            return;
        }
        started_ = std::chrono::steady_clock::now();
        server_.sessions[id_] = weak_from_this();
        server_.lobby.Open(id_, address_, linkBase_, NowMs());
        opened_ = true;
        Read();
    }

    void Read() {
        ws_.async_read(buffer_, beast::bind_front_handler(&WsSession::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code error, std::size_t) {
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
            server_.lobby.RefuseAndClose(id_, {"binary", "messages are JSON text"});
            return;
        }
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        server_.lobby.Receive(id_, text, NowMs());
        if (!closing_) {
            Read();
        }
    }

    void WriteNext() {
        ws_.text(true);
        ws_.async_write(asio::buffer(queue_.front()),
                        beast::bind_front_handler(&WsSession::OnWrite, shared_from_this()));
    }

    void OnWrite(beast::error_code error, std::size_t) {
        if (error) {
            Finish(error.message());
            return;
        }
        queue_.pop_front();
        if (!queue_.empty()) {
            WriteNext();
        } else if (closeAfter_) {
            CloseNow();
        }
    }

    void CloseNow() {
        if (closing_) {
            return;
        }
        closing_ = true;
        ws_.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {
            self->Finish("closed by the server");
        });
    }

    void Finish(const std::string& why) {
        if (finished_) {
            return;
        }
        finished_ = true;
        closing_ = true;
        if (!opened_) {
            return;
        }
        server_.sessions.erase(id_);
        server_.lobby.Closed(id_, NowMs());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        char length[32];
        std::snprintf(length, sizeof length, "%.1f", seconds);
        server_.log("connection " + std::to_string(id_) + " from " + address_ + ": " +
                    std::to_string(messages_) + " messages in " + length + " s, " + why);
    }

    GameServer::Impl& server_;
    websocket::stream<beast::tcp_stream> ws_;
    ConnectionId id_;
    std::string address_;
    std::string linkBase_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::chrono::steady_clock::time_point started_;
    std::size_t messages_ = 0;
    bool opened_ = false;
    bool closing_ = false;
    bool closeAfter_ = false;
    bool finished_ = false;
};

// One HTTP connection: files of the site, or the upgrade to the game's socket at /ws.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(GameServer::Impl& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {}

    void Start() { Read(); }

  private:
    void Read() {
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        parser_->body_limit(kMaxMessageBytes);
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code error, std::size_t) {
        if (error) {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            return;
        }
        http::request<http::string_body> request = parser_->release();
        if (websocket::is_upgrade(request)) {
            if (request.target() != "/ws") {
                Reply(Plain(request, http::status::not_found, "the game's socket is at /ws\n"));
                return;
            }
            beast::error_code ignored;
            const tcp::endpoint peer = stream_.socket().remote_endpoint(ignored);
            stream_.expires_never();
            const ConnectionId id = server_.nextConnection++;
            std::make_shared<WsSession>(server_, stream_.release_socket(), id)
                ->Start(std::move(request), peer.address().to_string());
            return;
        }
        Reply(Answer(request));
    }

    static http::response<http::string_body> Plain(const http::request<http::string_body>& request,
                                                   http::status status, std::string text) {
        http::response<http::string_body> response{status, request.version()};
        response.set(http::field::content_type, "text/plain; charset=utf-8");
        response.keep_alive(request.keep_alive());
        response.body() = std::move(text);
        response.prepare_payload();
        return response;
    }

    http::response<http::string_body> Answer(const http::request<http::string_body>& request) const {
        if (request.method() != http::verb::get && request.method() != http::verb::head) {
            return Plain(request, http::status::method_not_allowed, "only GET and HEAD\n");
        }
        const auto target = request.target();
        const SiteFile* file = server_.site.Find(std::string_view(target.data(), target.size()));
        if (file == nullptr) {
            return Plain(request, http::status::not_found, "not found\n");
        }
        http::response<http::string_body> response{http::status::ok, request.version()};
        response.set(http::field::content_type, file->type);
        response.set(http::field::cache_control, file->cacheControl);
        response.set(http::field::etag, file->etag);
        response.set(http::field::vary, "Accept-Encoding");
        response.set("X-Content-Type-Options", "nosniff");
        response.keep_alive(request.keep_alive());
        if (request[http::field::if_none_match] == file->etag) {
            response.result(http::status::not_modified);
            return response;
        }
        const auto accepts = request[http::field::accept_encoding];
        const bool gzip =
            !file->gzipped.empty() &&
            std::string_view(accepts.data(), accepts.size()).find("gzip") != std::string_view::npos;
        if (gzip) {
            response.set(http::field::content_encoding, "gzip");
        }
        const std::string& body = gzip ? file->gzipped : file->body;
        if (request.method() == http::verb::head) {
            response.content_length(body.size());
        } else {
            response.body() = body;
            response.prepare_payload();
        }
        return response;
    }

    void Reply(http::response<http::string_body> response) {
        auto shared = std::make_shared<http::response<http::string_body>>(std::move(response));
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

    GameServer::Impl& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

void GameServer::Impl::Send(ConnectionId connection, std::string text) {
    const auto found = sessions.find(connection);
    if (found != sessions.end()) {
        if (auto session = found->second.lock()) {
            session->Send(std::move(text));
        }
    }
}

void GameServer::Impl::Close(ConnectionId connection) {
    const auto found = sessions.find(connection);
    if (found != sessions.end()) {
        if (auto session = found->second.lock()) {
            session->CloseAfterSending();
        }
    }
}

void GameServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error) {
            if (error == asio::error::operation_aborted) {
                return;
            }
            log("cannot accept a connection: " + error.message());
        } else {
            std::make_shared<HttpSession>(*this, std::move(socket))->Start();
        }
        Accept();
    });
}

void GameServer::Impl::Tick() {
    ticker.expires_after(std::chrono::seconds(1));
    ticker.async_wait([this](beast::error_code error) {
        if (error) {
            return;
        }
        lobby.Tick(NowMs());
        Tick();
    });
}

GameServer::GameServer(const ServerOptions& options, RoomStore& store, const SiteFiles& site,
                       Lobby::LogLine log)
    : impl_(std::make_unique<Impl>(options, store, site, std::move(log))) {
    beast::error_code error;
    const auto address = asio::ip::make_address(options.host, error);
    if (error) {
        throw std::runtime_error("--host " + options.host + " is not an address: " + error.message());
    }
    const tcp::endpoint endpoint(address, options.port);
    impl_->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        impl_->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        impl_->acceptor.bind(endpoint, error);
    }
    if (!error) {
        impl_->acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port) +
                                 ": " + error.message());
    }
    impl_->options.port = impl_->acceptor.local_endpoint().port();
    impl_->lobby.Load(NowMs());
}

GameServer::~GameServer() = default;

std::uint16_t GameServer::Port() const {
    return impl_->options.port;
}

void GameServer::Run() {
    impl_->signals.add(SIGINT);
    impl_->signals.add(SIGTERM);
    impl_->signals.async_wait([this](beast::error_code, int) { Stop(); });
    impl_->Accept();
    impl_->Tick();
    impl_->io.run();
}

void GameServer::Stop() {
    asio::post(impl_->io, [this] {
        beast::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->ticker.cancel();
        impl_->signals.cancel();
        impl_->io.stop();
    });
}

}  // namespace checkers::server
