#include "desktop/CommandLine.h"

#include <charconv>

#ifndef CHECKERS_VERSION
#define CHECKERS_VERSION "0"
#endif

namespace checkers {
namespace {

// "WIDTHxHEIGHT" with both between 200 and 10000.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int w = 0;
    int h = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
    if (wError != std::errc() || hError != std::errc() || wEnd != begin + x || hEnd != end)
        return std::nullopt;
    if (w < 200 || h < 200 || w > 10000 || h > 10000)
        return std::nullopt;
    return std::pair{w, h};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--fullscreen") {
            line.fullScreen = true;
        } else if (arg == "--reduce-motion") {
            line.reduceMotion = true;
        } else if (arg.rfind("--size=", 0) == 0) {
            line.size = ParseSize(arg.substr(7));
            if (!line.size)
                line.error = "--size wants WIDTHxHEIGHT between 200 and 10000, as in --size=540x960";
        } else {
            line.error = "unknown option " + arg + " (try --help)";
        }
        if (!line.error.empty())
            break;
    }
    return line;
}

std::string HelpText(const std::string& program) {
    return "Usage: " + program +
           " [--fullscreen] [--size=WIDTHxHEIGHT] [--reduce-motion]\n"
           "Checkers against the computer or a friend.\n"
           "\n"
           "  --fullscreen          start in full screen (F11 switches at any time)\n"
           "  --size=WIDTHxHEIGHT   open the window at this size instead of a phone's shape\n"
           "  --reduce-motion       pieces jump to their squares instead of gliding\n"
           "  --help                show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "Keys: the arrows move the focus over the board and the controls, Enter or Space taps\n"
           "what it is on; F11 full screen; Escape goes back (closes a panel, or leaves a match).\n"
           "Preferences live in $XDG_CONFIG_HOME/checkers, the log in $XDG_STATE_HOME/checkers.\n";
}

std::string VersionText() {
    return std::string("checkers ") + CHECKERS_VERSION + "\n";
}

}  // namespace checkers
