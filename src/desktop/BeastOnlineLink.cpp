/*
 * Carries WebSocket traffic between the game's thread and one io_context run by a single worker
 * thread. Open, send and close only queue lambdas on that io_context, so a connection's message
 * queue and flags are touched on the worker thread and need no lock. A connection goes through
 * resolve, connect and handshake, each completion handler starting the next step, and then keeps
 * one read waiting. Events travel back through the post function, tagged with the connection's
 * generation, which is compared with the newest one when the work runs.
 */
#include "desktop/BeastOnlineLink.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

namespace checkers {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct Address {
    std::string host;
    std::string port;
    std::string path;
};

// "ws://host:port/path"; false for anything else.
bool ReadUrl(std::string_view url, Address& out) {
    constexpr std::string_view scheme = "ws://";
    if (!url.starts_with(scheme)) {
        return false;
    }
    url.remove_prefix(scheme.size());
    const std::size_t slash = url.find('/');
    const std::string_view authority = url.substr(0, slash);
    out.path = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
    const std::size_t colon = authority.rfind(':');
    if (colon == std::string_view::npos) {
        out.host = authority;
        out.port = "80";
    } else {
        out.host = authority.substr(0, colon);
        out.port = authority.substr(colon + 1);
    }
    return !out.host.empty() && !out.port.empty();
}

}  // namespace

// Lives on while the worker's handlers or the game's posted work may still reach it.
struct BeastOnlineLink::Worker : std::enable_shared_from_this<Worker> {
    // Has to be held by a shared_ptr, since Tell calls shared_from_this on it.
    explicit Worker(Post p) : post(std::move(p)) {}

    // One connection; a newer Open or a Close makes its generation old, and then the game hears
    // nothing more of it.
    struct Connection : std::enable_shared_from_this<Connection> {
        // The worker is held by plain reference, while each pending operation's handler holds the
        // connection itself through `self`. That keeps buffers and strings alive until the
        // operation ends, even after `current` has let go.
        Connection(Worker& w, std::uint64_t g, Handlers h)
            : worker(w), generation(g), handlers(std::move(h)), resolver(w.io), ws(w.io) {}

        void Start(const Address& address) {
            path = address.path;
            // The Host header names the port too (unless it is the default), as a browser's does: the
            // server builds the room's link for the friend from it.
            host = address.port == "80" ? address.host : address.host + ":" + address.port;
            resolver.async_resolve(
                address.host, address.port,
                [self = shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
                    if (error) {
                        self->Fail("cannot find the server: " + error.message());
                        return;
                    }
                    self->Connect(found);
                });
        }
        void Connect(const tcp::resolver::results_type& found) {
            // The ten seconds cover the connect. The timer must be turned off again once
            // connected, or it would later cut a healthy connection; from there the WebSocket
            // stream's own timeouts take over.
            beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(10));
            beast::get_lowest_layer(ws).async_connect(
                found, [self = shared_from_this()](beast::error_code error, const tcp::endpoint&) {
                    if (error) {
                        self->Fail("cannot reach the server: " + error.message());
                        return;
                    }
                    beast::get_lowest_layer(self->ws).expires_never();
                    // A hop is one small message: sent at once, not held for the server's acknowledgement.
                    beast::error_code ignored;
                    beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), ignored);
                    self->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
                    self->ws.async_handshake(self->host, self->path, [self](beast::error_code shake) {
                        if (shake) {
                            self->Fail("the server did not open the game's socket: " + shake.message());
                            return;
                        }
                        // From here Send may write. The game is told of the opening before the
                        // first read starts, so `opened` is posted ahead of any `received`, and
                        // WriteNext then sends what was queued during the handshake.
                        self->open = true;
                        self->Tell([h = self->handlers] {
                            if (h.opened)
                                h.opened();
                        });
                        self->Read();
                        self->WriteNext();
                    });
                });
        }
        void Read() {
            ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error) {
                    self->Fail(error == websocket::error::closed ? "closed by the server" : error.message());
                    return;
                }
                std::string text = beast::buffers_to_string(self->buffer.data());
                // async_read appends to the buffer, so the message just copied out is removed
                // first; otherwise the next one would arrive with this one in front of it.
                self->buffer.consume(self->buffer.size());
                self->Tell([h = self->handlers, text = std::move(text)]() mutable {
                    if (h.received)
                        h.received(std::move(text));
                });
                self->Read();
            });
        }
        // Before the handshake is done the text just waits in the queue. Afterwards a write starts
        // only when this text is alone there: a message being written stays at the front until it
        // is finished, so a size above one means its handler will get to this text.
        void Send(std::string text) {
            out.push_back(std::move(text));
            if (open && out.size() == 1) {
                WriteNext();
            }
        }
        // Only one write may be under way on the stream, which `writing` ensures. The buffer given
        // to async_write points into the front string, so that string is popped only in the
        // handler; adding to the back of a deque does not move it.
        void WriteNext() {
            if (!open || out.empty() || writing) {
                return;
            }
            writing = true;
            ws.text(true);
            ws.async_write(asio::buffer(out.front()),
                           [self = shared_from_this()](beast::error_code error, std::size_t) {
                               self->writing = false;
                               if (error) {
                                   return;  // the read sees the drop
                               }
                               self->out.pop_front();
                               self->WriteNext();
                           });
        }
        // Ends the connection at the game's wish. Setting `done` first makes the cancelled
        // operations' errors end quietly in Fail. An open socket gets a closing handshake, whose
        // empty handler keeps the connection alive until it ends.
        void Stop() {
            done = true;
            resolver.cancel();
            if (open) {
                ws.async_close(websocket::close_code::normal,
                               [self = shared_from_this()](beast::error_code) {});
            } else {
                beast::get_lowest_layer(ws).cancel();
            }
        }
        // Reports the end of the connection at most once: `done` is set by the first failure or by
        // Stop, and DoSend then drops further texts.
        void Fail(std::string why) {
            if (done) {
                return;
            }
            done = true;
            open = false;
            Tell([h = handlers, why = std::move(why)] {
                if (h.closed)
                    h.closed(why);
            });
        }
        // Work for the game's main thread, dropped there if this connection is old by then.
        void Tell(std::function<void()> work) {
            // The check runs when the posted work does, so events already queued are dropped too:
            // with generation 1 open, a close raises the counter to 2 and work tagged 1 does
            // nothing. The shared pointer keeps the counter readable after the link itself is
            // gone.
            worker.post([w = worker.shared_from_this(), g = generation, work = std::move(work)] {
                if (w->generation.load() == g) {
                    work();
                }
            });
        }

        Worker& worker;
        std::uint64_t generation;
        Handlers handlers;
        tcp::resolver resolver;
        websocket::stream<beast::tcp_stream> ws;
        beast::flat_buffer buffer;
        std::deque<std::string> out;
        std::string host;
        std::string path;
        bool open = false;
        bool writing = false;
        bool done = false;
    };

    Post post;
    asio::io_context io{1};
    // Keeps run() from returning while there is no connection, as before the first open.
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(io);
    std::atomic<std::uint64_t> generation{0};
    std::shared_ptr<Connection> current;  // on the worker only
};

BeastOnlineLink::BeastOnlineLink(Post post) : worker_(std::make_shared<Worker>(std::move(post))) {
    thread_ = std::thread([worker = worker_] { worker->io.run(); });
}

BeastOnlineLink::~BeastOnlineLink() {
    DoClose();
    // The stop is queued behind the close posted by DoClose, so the connection's Stop gets its
    // turn first. Without it, operations still pending could keep run() going and the join
    // waiting.
    worker_->guard.reset();
    asio::post(worker_->io, [worker = worker_] { worker->io.stop(); });
    thread_.join();
}

void BeastOnlineLink::DoOpen(std::string_view url, Handlers handlers) {
    // Raised at once on the calling thread, not in the queued work, so the old connection falls
    // silent from this call on.
    const std::uint64_t generation = ++worker_->generation;
    Address address;
    const bool readable = ReadUrl(url, address);
    asio::post(worker_->io, [worker = worker_, generation, handlers = std::move(handlers), address, readable,
                             url = std::string(url)]() mutable {
        if (worker->current) {
            worker->current->Stop();
        }
        worker->current = std::make_shared<Worker::Connection>(*worker, generation, std::move(handlers));
        // A connection is made even for an unreadable address, because Fail needs its handlers and
        // generation. The game thus hears of it through `closed`, like any other failure.
        if (!readable) {
            worker->current->Fail("not a ws:// address: " + url);
            return;
        }
        worker->current->Start(address);
    });
}

void BeastOnlineLink::DoSend(std::string_view text) {
    // The text is copied because the view may not last until the worker runs this.
    asio::post(worker_->io, [worker = worker_, text = std::string(text)]() mutable {
        if (worker->current && !worker->current->done) {
            worker->current->Send(std::move(text));
        }
    });
}

void BeastOnlineLink::DoClose() {
    ++worker_->generation;
    asio::post(worker_->io, [worker = worker_] {
        if (worker->current) {
            worker->current->Stop();
            worker->current.reset();
        }
    });
}

}  // namespace checkers
