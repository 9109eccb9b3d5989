#include "desktop/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Reads at most `limit` + 1 bytes, so that the caller can tell a file over the limit.
// Gives 0 or the errno of the failure (ENOENT for a missing file).
int ReadFile(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    bytes.clear();
    char buffer[8192];
    int error = 0;
    while (bytes.size() <= limit) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return error;
}

bool WriteAll(int fd, const std::string& bytes) {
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

// Writes a temporary file next to the target, makes it durable, then renames it over the target:
// a reader (or the next run after a crash) sees the old file or the new one, never a part.
// Gives "" on success, else the reason.
std::string WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                            const std::string& bytes) {
    std::string temp = (folder / (name + ".tmp.XXXXXX")).string();
    int fd = mkstemp(temp.data());  // made with mode 0600
    if (fd < 0) {
        return "cannot create a file in " + folder.string() + " (" + ErrnoText(errno) + ")";
    }
    std::string failure;
    if (!WriteAll(fd, bytes)) {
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
    : log_(log), folder_(std::move(folder)), file_(folder_ / kFileName) {
    Load();
}

FilePreferenceStore::~FilePreferenceStore() {
    try {
        Save();
    } catch (...) {
        // Out of memory while closing: there is nothing better to do than to close.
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
    std::string bytes;
    if (int error = ReadFile(file_, kMaxFileBytes, bytes); error != 0) {
        if (error != ENOENT) {
            log_.Error("Cannot read the preference file " + file_.string() + " (" + ErrnoText(error) +
                       "); starting with empty preferences");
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
        return;
    }
    log_.Error("The preference file " + file_.string() + " is damaged: kept " +
               std::to_string(values_.size()) + " entries, dropped " + std::to_string(parsed.dropped_lines) +
               " lines; it is kept as " + file_.string() + kDamagedSuffix);
    damaged_ = std::move(bytes);
    // Rewrite a clean file at the next save even if nothing changes in this run.
    unsaved_ = true;
}

void FilePreferenceStore::Save() {
    if (!unsaved_) {
        return;
    }
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty() && damaged_) {
        // The damaged file must be kept before anything replaces it.
        failure = WriteAtomically(folder_, std::string(kFileName) + kDamagedSuffix, *damaged_);
        if (failure.empty()) {
            damaged_.reset();
        }
    }
    if (failure.empty()) {
        failure = WriteAtomically(folder_, kFileName, FormatPreferences(values_));
    }
    if (!failure.empty()) {
        log_.Error("Cannot save the preferences to " + file_.string() + ": " + failure +
                   "; the values stay in memory for this run");
        return;
    }
    unsaved_ = false;
}

}  // namespace checkers
