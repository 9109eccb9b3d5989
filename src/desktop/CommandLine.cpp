/*
 * Turns the program's arguments into a CommandLine and builds the help and version texts.
 * ParseCommandLine walks the arguments once, using Names to recognise an option and ValueOf to
 * fetch its value, which may move the index on. Nothing is printed here: a mistake ends the walk
 * and is left as text in `error` for the caller.
 */
#include "desktop/CommandLine.h"

#include <charconv>

#include "frontend/StartLink.h"

#ifndef CHECKERS_VERSION
// Used when the build defines no version; a definition has to be a string, since VersionText
// appends it to one.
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
    // Both numbers must fill their side completely. "540x960" gives 540 and 960, but "540x960x2"
    // is refused because the second number stops at the next x, short of the end. An empty side or
    // a number too large for int is an error of from_chars.
    if (wError != std::errc() || hError != std::errc() || wEnd != begin + x || hEnd != end)
        return std::nullopt;
    if (w < 200 || h < 200 || w > 10000 || h > 10000)
        return std::nullopt;
    return std::pair{w, h};
}

// Whether arg is the option `name`, as "--name VALUE" or "--name=VALUE".
bool Names(const std::string& arg, const std::string& name) {
    // The "=" is part of the prefix, so "--joined" is not taken for "--join".
    return arg == name || arg.rfind(name + "=", 0) == 0;
}

// The value of the option at args[i] (moving i past a value given as the next argument); nothing
// when it has none (the next argument being another option).
std::optional<std::string> ValueOf(const std::vector<std::string>& args, std::size_t& i,
                                   const std::string& name) {
    // Names has already matched, so anything but the bare name is the "=" form: "--join=ABC" is
    // cut after 7 characters, giving "ABC". "--join=" gives an empty string, not nothing.
    if (args[i] != name)
        return args[i].substr(name.size() + 1);
    if (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0)
        return std::nullopt;
    // Leaves i on the value, so the caller's own ++i goes on to the argument after it.
    return args[++i];
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Dereferenced unchecked: kDefaultServer must be an address that ServerSocket accepts.
    line.server = *ServerSocket(kDefaultServer);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (Names(arg, "--server")) {
            const std::optional<std::string> value = ValueOf(args, i, "--server");
            const std::optional<std::string> socket = value ? ServerSocket(*value) : std::nullopt;
            if (socket)
                line.server = *socket;
            else
                line.error = "--server wants HOST:PORT, as in --server " + std::string(kDefaultServer);
        } else if (Names(arg, "--join")) {
            const std::optional<std::string> value = ValueOf(args, i, "--join");
            // A missing value and a code that StartJoinCode turns into an empty string end in the
            // same error.
            line.joinCode = value ? StartJoinCode(*value) : std::string();
            if (line.joinCode.empty())
                line.error = "--join wants the code of a friend's room, as in --join ABCDEFGH";
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--fullscreen") {
            line.fullScreen = true;
        } else if (arg == "--reduce-motion") {
            line.reduceMotion = true;
        } else if (arg.rfind("--size=", 0) == 0) {
            // The 7 is the length of "--size=". Only this form is known, so "--size 540x960" ends
            // as an unknown option.
            line.size = ParseSize(arg.substr(7));
            if (!line.size)
                line.error = "--size wants WIDTHxHEIGHT between 200 and 10000, as in --size=540x960";
        } else {
            line.error = "unknown option " + arg + " (try --help)";
        }
        // The first mistake is the one reported. Options read before it keep their effect, so
        // `help` or `version` can be set together with `error`.
        if (!line.error.empty())
            break;
    }
    return line;
}

// The default server comes from the constant the parser uses, so the two cannot disagree.
std::string HelpText(const std::string& program) {
    return "Usage: " + program +
           " [--fullscreen] [--size=WIDTHxHEIGHT] [--reduce-motion] [--server HOST:PORT] [--join CODE]\n"
           "Checkers against the computer or a friend, here or online.\n"
           "\n"
           "  --fullscreen          start in full screen (F11 switches at any time)\n"
           "  --size=WIDTHxHEIGHT   open the window at this size instead of a phone's shape\n"
           "  --reduce-motion       pieces jump to their squares instead of gliding\n"
           "  --server HOST:PORT    the game server to play friends online on (default " +
           std::string(kDefaultServer) +
           ")\n"
           "  --join CODE           join a friend's room at start, by the code they gave you\n"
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
