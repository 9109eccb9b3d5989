#pragma once

#include <optional>
#include <string>
#include <vector>

namespace checkers {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullScreen = false;
    // Pieces jump to their squares instead of gliding.
    bool reduceMotion = false;
    // A window size asked for with --size=WIDTHxHEIGHT, in window points.
    std::optional<std::pair<int, int>> size;
    // The game server's socket, from --server HOST:PORT ("ws://HOST:PORT/ws").
    std::string server;
    // A friend's room to join at start (--join CODE), in the code's letters; empty for none.
    std::string joinCode;
    // Empty when the arguments were understood; otherwise what was wrong, for one line on stderr.
    std::string error;
};

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText(const std::string& program);
std::string VersionText();

}  // namespace checkers
