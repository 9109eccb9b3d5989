#pragma once

// What the game is started with to play a friend online, read the same way by both front ends: a
// room code to join (the page's ?join=CODE, the window's --join CODE) and the game server's socket
// (the page's own origin, the window's --server HOST:PORT).

#include <optional>
#include <string>
#include <string_view>

namespace checkers {

// The server the window reaches when none is named.
inline constexpr std::string_view kDefaultServer = "127.0.0.1:8080";

// A room code as handed in: upper-cased, spaces and dashes dropped. Empty when it holds anything but
// letters or is too long to be a code (a link that was cut or tampered with): the menu then opens no
// room. Whether the room exists is the server's to say.
std::string StartJoinCode(std::string_view given);

// The socket of the server that served the page, from its address's protocol ("http:", "https:") and
// host ("host" or "host:port"): "ws://host:port/ws", or wss under https. Empty for a page that no
// web server served (a file), where there is no server to play on.
std::string PageServerSocket(std::string_view protocol, std::string_view host);

// "HOST" or "HOST:PORT" (a name or an IPv4 address; port 1 to 65535, 8080 when left out) as the
// server's socket "ws://HOST:PORT/ws"; nothing when it is neither.
std::optional<std::string> ServerSocket(std::string_view hostPort);

}  // namespace checkers
