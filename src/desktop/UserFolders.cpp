/*
 * Works out where the game keeps its own files and where the user keeps documents, and creates
 * folders on request. The lookups try the environment first, then the password database or the
 * desktop's user-dirs.dirs, and an empty path means "not found" at each step, so the next source
 * is tried. Looking a folder up creates nothing on disk; that is left to MakePrivateFolder.
 */
#include "desktop/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace checkers {
namespace {

constexpr const char* kGameFolder = "checkers";

// The first character decides: an empty value has only its terminator there, so it is refused
// along with relative paths, which would depend on the working directory.
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnv("HOME"); !home.empty()) {
        return home;
    }
    // No HOME in the environment (started from a service, say): ask the password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size. The strings of
    // `entry` point into this buffer, so the folder is copied into a path before the buffer goes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error: the call returns 0 and leaves `found` null, so both
    // are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// With XDG_STATE_HOME unset and the home folder /home/user, ".local/state" leads to
// /home/user/.local/state/checkers.
std::filesystem::path GameFolderUnder(const char* variable, const char* home_relative) {
    auto base = AbsoluteFromEnv(variable);
    if (base.empty()) {
        auto home = HomeFolder();
        if (home.empty()) {
            return {};
        }
        base = home / home_relative;
    }
    return base / kGameFolder;
}

// The XDG_DOCUMENTS_DIR="$HOME/Documents" line of user-dirs.dirs, as the desktop's own tools write it.
std::filesystem::path DocumentsFromUserDirs(const std::filesystem::path& home) {
    auto config = AbsoluteFromEnv("XDG_CONFIG_HOME");
    if (config.empty()) {
        config = home / ".config";
    }
    // A file that cannot be opened fails the first getline, so the result is empty.
    std::ifstream file(config / "user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(file, line)) {
        // The key ends in the opening quote, so a line holding just the key would pass the closing
        // quote test; the size test stops it before the length below wraps round.
        if (!line.starts_with(kKey) || line.size() <= kKey.size() || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.starts_with("$HOME/")) {
            // "$HOME/Papers" becomes "Papers": the slash goes too, because joining an absolute
            // path would replace `home`.
            return home / value.substr(6);
        }
        if (value.starts_with("/")) {
            return value;
        }
    }
    return {};
}

}  // namespace

std::filesystem::path DocumentsFolder() {
    const auto home = HomeFolder();
    auto documents = AbsoluteFromEnv("XDG_DOCUMENTS_DIR");
    if (documents.empty() && !home.empty()) {
        documents = DocumentsFromUserDirs(home);
    }
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (!documents.empty() && std::filesystem::is_directory(documents, error)) {
        return documents;
    }
    return home;
}

std::filesystem::path GameConfigFolder() {
    return GameFolderUnder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path GameStateFolder() {
    return GameFolderUnder("XDG_STATE_HOME", ".local/state");
}

std::string MakePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return "no folder to write to";
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0) {
        return S_ISDIR(info.st_mode) ? "" : folder.string() + " is not a folder";
    }
    // Only ENOENT means there is something to create; a parent that may not be searched, for
    // instance, is reported.
    if (errno != ENOENT) {
        return folder.string() + ": " + std::generic_category().message(errno);
    }
    // Parents come first, since mkdir makes one level. The recursion ends at a folder that exists,
    // at the root, which is its own parent, or at a bare relative name, whose parent is empty.
    if (auto parent = folder.parent_path(); !parent.empty() && parent != folder) {
        if (auto reason = MakePrivateFolder(parent); !reason.empty()) {
            return reason;
        }
    }
    // EEXIST: another process made it between the stat and here, which is as good.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return "cannot create " + folder.string() + ": " + std::generic_category().message(errno);
    }
    return "";
}

}  // namespace checkers
