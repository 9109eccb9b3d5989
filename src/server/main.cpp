// checkers-server: rooms for matches between friends on different devices, the referee of those
// matches, and the web page they play in.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "server/GameServer.h"
#include "server/SiteFiles.h"
#include "server/SqliteRoomStore.h"

namespace {

constexpr const char* kHelp = R"(Usage: checkers-server [options]

Serves the web page and the game's socket (/ws) for matches between friends: a player creates a
room, gets a code and a link, and a friend joins with either. The server checks every move with the
game's rules and keeps rooms and moves in a database, so a restart loses nothing.

Options:
  --host ADDRESS  the address to listen on (default 127.0.0.1; 0.0.0.0 for every network)
  --port N        the port (default 8080; 0 lets the system pick one, which is logged)
  --db FILE       the database (default $XDG_STATE_HOME/checkers/server.db, else
                  ~/.local/state/checkers/server.db)
  --site FOLDER   the built web page to serve (build-web/site); without it only /ws is served
  --threads N     network threads (default 2)
  --help          this text
)";

// An empty variable counts as unset. With XDG_STATE_HOME=/data the result is
// /data/checkers/server.db; with neither variable it is checkers/server.db under the working
// directory.
std::string DefaultDatabase() {
    std::filesystem::path folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state != '\0') {
        folder = state;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "state";
    } else {
        folder = ".";
    }
    return (folder / "checkers" / "server.db").string();
}

// std::endl flushes each line, so the log shows up at once even when it goes to a pipe or a file.
void Log(const std::string& line) {
    std::cout << checkers::server::LogTime() << ' ' << line << std::endl;
}

// Returns the exit code for a bad command line, 2, for main to pass on; a failure while starting
// or running gives 1.
int Usage(const std::string& why) {
    std::cerr << "checkers-server: " << why << "\n(--help lists the options)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    checkers::server::ServerOptions options;
    std::string database = DefaultDatabase();
    std::string siteFolder;
    for (int n = 1; n < argc; ++n) {
        const std::string_view arg = argv[n];
        if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        }
        // Names are checked before values, so an unknown option is reported as such even when it
        // comes last. It also means the final else below can only be --port.
        if (arg != "--host" && arg != "--port" && arg != "--db" && arg != "--site" && arg != "--threads") {
            return Usage("unknown option " + std::string(arg));
        }
        if (n + 1 >= argc) {
            return Usage(std::string(arg) + " needs a value");
        }
        // The next argument is taken as the value whatever it looks like: "--db --help" names a
        // file called --help. When an option is repeated, the last one wins.
        const std::string value = argv[++n];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--db") {
            database = value;
        } else if (arg == "--site") {
            siteFolder = value;
        } else if (arg == "--threads") {
            int threads = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), threads);
            // from_chars stops at the first character that is not part of the number, so "8x"
            // parses as 8; comparing end with the end of the text is what refuses it. An empty
            // value fails with an error.
            if (error != std::errc() || end != value.data() + value.size() || threads < 1 || threads > 64) {
                return Usage("--threads takes a number from 1 to 64");
            }
            options.threads = threads;
        } else {
            // Being unsigned makes from_chars refuse "-1", and the range check below turns away
            // 65536, so the cast to 16 bits loses nothing.
            unsigned port = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (error != std::errc() || end != value.data() + value.size() || port > 65535) {
                return Usage("--port takes a number from 0 to 65535");
            }
            options.port = static_cast<std::uint16_t>(port);
        }
    }
    try {
        const std::filesystem::path dbPath(database);
        // A bare name such as "server.db" has no parent folder, and there is nothing to create for
        // it.
        if (dbPath.has_parent_path()) {
            std::filesystem::create_directories(dbPath.parent_path());
        }
        // The store and the site are declared before the server, so they are destroyed after it,
        // also when an exception leaves this block.
        checkers::server::SqliteRoomStore store(database);
        checkers::server::SiteFiles site;
        if (!siteFolder.empty()) {
            site = checkers::server::SiteFiles(siteFolder);
        }
        checkers::server::GameServer server(options, store, site, Log);
        // The port is asked of the server, not taken from the options, because with --port 0 the
        // number is known only once the system has picked it.
        Log("serving on http://" + options.host + ":" + std::to_string(server.Port()) +
            "/ (the socket at /ws; " + std::to_string(site.Count()) + " site files; rooms in " + database +
            "; " + std::to_string(server.Threads()) + " threads)");
        server.Run();
        Log("stopped");
    } catch (const std::exception& error) {
        std::cerr << "checkers-server: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
