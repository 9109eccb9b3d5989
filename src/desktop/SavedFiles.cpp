#include "desktop/SavedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include "desktop/AtomicFile.h"
#include "desktop/UserFolders.h"

namespace checkers {
namespace {

// A saved match is a few hundred bytes; anything much bigger is not one of ours.
constexpr std::size_t kMaxMatchBytes = 1 << 16;

// Writes text into fd, made durable, and closes it; "" or the reason it failed.
std::string Fill(int fd, std::string_view text, const std::string& path) {
    std::string failure;
    if (!WriteAll(fd, text))
        failure = "cannot write " + path + " (" + ErrnoText(errno) + ")";
    else if (fsync(fd) != 0)
        failure = "cannot sync " + path + " (" + ErrnoText(errno) + ")";
    // The descriptor is closed whatever happened before, and an earlier failure is kept as the
    // reason because it came first.
    if (close(fd) != 0 && failure.empty())
        failure = "cannot close " + path + " (" + ErrnoText(errno) + ")";
    return failure;
}

}  // namespace

FileMatchStore::FileMatchStore(Log& log, std::filesystem::path folder, std::string fileName)
    : log_(log), folder_(std::move(folder)), fileName_(std::move(fileName)) {
    // A save cut short by a kill leaves its temporary file; the one copy of the game running now
    // owns them all.
    std::error_code error;
    // For "match" this is "match.tmp.", which neither the match itself nor "match.unreadable"
    // starts with.
    const std::string prefix = fileName_ + ".tmp.";
    // A folder that is not there yet sets `error`, so the loop ends before its first step and
    // nothing is logged.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix))
            std::filesystem::remove(it->path(), error);
    }
}

std::optional<std::string> FileMatchStore::DoLoad() {
    if (folder_.empty())
        return std::nullopt;
    const std::filesystem::path file = folder_ / fileName_;
    int error = 0;
    const int fd = OpenRegularFile(file, error);
    if (fd < 0) {
        if (error != ENOENT && error != ENOTDIR)
            log_.Error("Cannot read the saved match " + file.string() + " (" + ErrnoText(error) + ")");
        return std::nullopt;
    }
    std::string text;
    error = ReadAt(fd, 0, kMaxMatchBytes, text);
    close(fd);
    if (error != 0) {
        log_.Error("Cannot read the saved match " + file.string() + " (" + ErrnoText(error) + ")");
        return std::nullopt;
    }
    return text;
}

// The folder must exist before the temporary file can be written in it; if making it fails, the
// write is skipped and that reason is logged.
bool FileMatchStore::DoSave(std::string_view text) {
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty())
        failure = WriteAtomically(folder_, fileName_, [text](int fd) { return WriteAll(fd, text); });
    if (!failure.empty()) {
        log_.Error("Cannot save the match in progress: " + failure);
        return false;
    }
    return true;
}

void FileMatchStore::DoRemove() {
    if (folder_.empty())
        return;
    const std::filesystem::path file = folder_ / fileName_;
    // A file already gone counts as removed.
    if (unlink(file.c_str()) != 0 && errno != ENOENT)
        log_.Error("Cannot remove the saved match " + file.string() + " (" + ErrnoText(errno) + ")");
}

void FileMatchStore::DoSetAside() {
    const std::filesystem::path file = folder_ / fileName_;
    // Each one kept under a name of its own, as the preference file's damaged copies are.
    const std::filesystem::path aside = folder_ / AsideName(folder_, fileName_, kAsideSuffix, kAsideCopies);
    if (rename(file.c_str(), aside.c_str()) != 0) {
        log_.Error("Cannot set the saved match " + file.string() + " aside (" + ErrnoText(errno) + ")");
        DoRemove();
    }
}

Documents::LocalTime FolderDocuments::DoNow() const {
    if (fixedTime_)
        return *fixedTime_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so January arrives as 0 and leaves as 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Documents::Saved FolderDocuments::DoSave(std::string_view name, std::string_view text) {
    if (folder_.empty())
        return {"", "no folder to save into (no home folder found)"};
    // Never over a file of the player's: a second save within the same second gets a number.
    const std::string file(name);
    const std::size_t dot = file.rfind('.');
    for (int copy = 1; copy <= 99; ++copy) {
        // "game.txt" is tried first, then "game-2.txt", and so on up to "game-99.txt".
        const std::string chosen =
            copy == 1 ? file : file.substr(0, dot) + "-" + std::to_string(copy) + file.substr(dot);
        const std::filesystem::path path = folder_ / chosen;
        // O_EXCL makes the test for an existing file and the creation one step, so no file can
        // appear between them and be overwritten.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        // Only a taken name is worth another number; any other error ends the search.
        if (fd < 0)
            return {"", "cannot create " + path.string() + " (" + ErrnoText(errno) + ")"};
        if (std::string failure = Fill(fd, text, path.string()); !failure.empty()) {
            // A file only partly written must not stay among the player's games.
            unlink(path.c_str());
            return {"", failure};
        }
        return {path.string(), ""};
    }
    return {"", "too many games saved in the same second"};
}

}  // namespace checkers
