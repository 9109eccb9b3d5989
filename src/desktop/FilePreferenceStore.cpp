#include "desktop/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <system_error>
#include <utility>

#include "desktop/UserFolders.h"

namespace checkers {
namespace {

// Far more than the game's handful of keys will ever take; a bigger file is damaged, and reading
// no more than this keeps a stray huge file from costing the game its memory.
constexpr std::size_t kMaxFileBytes = 1 << 20;

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Reads from `fd`, starting at `offset`, until `bytes` holds more than `limit` bytes or the file
// ends. Gives 0 or the errno of the failure.
int ReadAt(int fd, off_t offset, std::size_t limit, std::string& bytes) {
    char buffer[8192];
    while (bytes.size() <= limit) {
        ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
    return 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Copies the whole of the file open as `from` into `to`, whatever its size, a piece at a time.
bool CopyAll(int from, int to) {
    off_t offset = 0;
    std::string piece;
    for (;;) {
        piece.clear();
        if (int error = ReadAt(from, offset, 1 << 16, piece); error != 0) {
            errno = error;
            return false;
        }
        if (piece.empty()) {
            return true;
        }
        if (!WriteAll(to, piece)) {
            return false;
        }
        offset += static_cast<off_t>(piece.size());
    }
}

// Writes a temporary file next to the target (`fill` writes its content and leaves errno set when
// it fails), makes it durable, then renames it over the target: a reader (or the next run after a
// crash) sees the old file or the new one, never a part. Gives "" on success, else the reason.
std::string WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                            const std::function<bool(int fd)>& fill) {
    std::string temp = (folder / (name + ".tmp.XXXXXX")).string();
    int fd = mkstemp(temp.data());  // made with mode 0600
    if (fd < 0) {
        return "cannot create a file in " + folder.string() + " (" + ErrnoText(errno) + ")";
    }
    std::string failure;
    if (!fill(fd)) {
        failure = "cannot write " + temp + " (" + ErrnoText(errno) + ")";
    } else if (fsync(fd) != 0) {
        failure = "cannot sync " + temp + " (" + ErrnoText(errno) + ")";
    }
    if (close(fd) != 0 && failure.empty()) {
        failure = "cannot close " + temp + " (" + ErrnoText(errno) + ")";
    }
    const auto target = folder / name;
    if (failure.empty() && rename(temp.c_str(), target.c_str()) != 0) {
        failure = "cannot rename " + temp + " to " + target.string() + " (" + ErrnoText(errno) + ")";
    }
    if (!failure.empty()) {
        unlink(temp.c_str());
        return failure;
    }
    // Makes the rename itself durable. The new file is in place whatever this gives, and some file
    // systems cannot sync a folder at all, so a failure here is not a failed save.
    if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return "";
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(Log& log, std::filesystem::path folder)
    : FilePreferenceStore(log, std::move(folder), kFileName) {}

FilePreferenceStore::FilePreferenceStore(Log& log, std::filesystem::path folder, std::string fileName)
    : log_(log), folder_(std::move(folder)), fileName_(std::move(fileName)), file_(folder_ / fileName_) {
    Load();
}

FilePreferenceStore::~FilePreferenceStore() {
    try {
        Save();
    } catch (...) {
        // Out of memory while closing: there is nothing better to do than to close.
    }
    if (damagedFile_ >= 0) {
        close(damagedFile_);
    }
}

std::int32_t FilePreferenceStore::DoGetInt(std::string_view key, std::int32_t fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void FilePreferenceStore::DoSetInt(std::string_view key, std::int32_t value) {
    if (!IsStorableKey(key)) {
        log_.Error("Preference not stored: the key \"" + std::string(key) + "\" is not a plain word");
        return;
    }
    auto [where, added] = values_.try_emplace(std::string(key), value);
    if (added || where->second != value) {
        where->second = value;
        unsaved_ = true;
    }
}

void FilePreferenceStore::Load() {
    if (folder_.empty()) {
        log_.Error(
            "No folder for the preferences (no home folder found); they will not be kept after this run");
        return;
    }
    int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    std::string bytes;
    if (fd >= 0) {
        // At most one byte over the limit: enough to tell a file over it.
        error = ReadAt(fd, 0, kMaxFileBytes, bytes);
    }
    if (error != 0) {
        if (error != ENOENT) {
            log_.Error("Cannot read the preference file " + file_.string() + " (" + ErrnoText(error) +
                       "); starting with empty preferences");
        }
        if (fd >= 0) {
            close(fd);
        }
        return;
    }
    bool too_big = bytes.size() > kMaxFileBytes;
    if (too_big) {
        bytes.resize(kMaxFileBytes);
    }
    ParsedPreferences parsed = ParsePreferences(bytes);
    values_ = std::move(parsed.entries);
    if (parsed.intact && !too_big) {
        close(fd);
        return;
    }
    log_.Error("The preference file " + file_.string() + " is damaged: kept " +
               std::to_string(values_.size()) + " entries, dropped " + std::to_string(parsed.dropped_lines) +
               " lines; it is kept as " + file_.string() + kDamagedSuffix);
    // Kept open, so that what is copied aside is the whole file as found, also past the read limit
    // and also if something replaces the file meanwhile.
    damagedFile_ = fd;
    // Rewrite a clean file at the next save even if nothing changes in this run.
    unsaved_ = true;
}

void FilePreferenceStore::Save() {
    if (!unsaved_) {
        return;
    }
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty() && damagedFile_ >= 0) {
        // The damaged file must be kept before anything replaces it.
        failure = WriteAtomically(folder_, fileName_ + kDamagedSuffix,
                                  [this](int fd) { return CopyAll(damagedFile_, fd); });
        if (failure.empty()) {
            close(damagedFile_);
            damagedFile_ = -1;
        }
    }
    if (failure.empty()) {
        const std::string text = FormatPreferences(values_);
        failure = WriteAtomically(folder_, fileName_, [&text](int fd) { return WriteAll(fd, text); });
    }
    if (!failure.empty()) {
        log_.Error("Cannot save the preferences to " + file_.string() + ": " + failure +
                   "; the values stay in memory for this run");
        return;
    }
    unsaved_ = false;
}

}  // namespace checkers
