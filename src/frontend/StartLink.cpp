/*
 * Checks the text supplied for online play and turns it into a room code or a WebSocket address.
 * The functions are independent and keep no state. Text that does not fit gives an empty string or
 * nothing, and no connection is made here.
 */
#include "frontend/StartLink.h"

#include <charconv>

namespace checkers {
namespace {

// Longer than any code the server hands out, short enough that nothing else passes for one.
constexpr std::size_t kLongestCode = 16;

bool HostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::string StartJoinCode(std::string_view given) {
    std::string code;
    for (const char c : given) {
        if (c == ' ' || c == '-')
            continue;
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        // The length is tested before the letter is added, so 16 letters pass and a 17th empties
        // the result; skipped spaces and dashes do not count.
        if (upper < 'A' || upper > 'Z' || code.size() == kLongestCode)
            return {};
        code += upper;
    }
    return code;
}

std::string PageServerSocket(std::string_view protocol, std::string_view host) {
    if (host.empty())
        return {};
    if (protocol == "http:")
        return "ws://" + std::string(host) + "/ws";
    if (protocol == "https:")
        return "wss://" + std::string(host) + "/ws";
    return {};
}

std::optional<std::string> ServerSocket(std::string_view hostPort) {
    const std::size_t colon = hostPort.find(':');
    const std::string_view host = hostPort.substr(0, colon);
    std::string_view port = colon == std::string_view::npos
                                ? kDefaultServer.substr(kDefaultServer.find(':') + 1)
                                : hostPort.substr(colon + 1);
    if (host.empty() || host.front() == '-' || host.front() == '.')
        return std::nullopt;
    for (const char c : host)
        if (!HostCharacter(c))
            return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // Parsing ends at the first character that is no digit, so "80:1" fails on `end`, while
    // "70000" fails on the range. A leading zero, as in "080", is refused, and so is a colon with
    // nothing after it.
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 1 ||
        number > 65535 || port.front() == '0')
        return std::nullopt;
    return "ws://" + std::string(host) + ":" + std::to_string(number) + "/ws";
}

}  // namespace checkers
