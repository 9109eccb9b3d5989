#include "desktop/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "desktop/AtomicFile.h"
#include "desktop/UserFolders.h"

namespace checkers {
namespace {

constexpr std::size_t kMaxFileBytes = kMaxPreferenceFileBytes;
constexpr std::string_view kTempMark = ".tmp.";  // then mkstemp's six letters

FilePreferenceStore::WriteStepHook writeStepHook = nullptr;
long writeSteps = 0;

// Every change to the disk goes through here, so that a crash test can stop the process at each one.
void BeforeWriteStep() {
    ++writeSteps;
    if (writeStepHook != nullptr)
        writeStepHook(writeSteps);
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
        if (!WriteAll(to, piece, BeforeWriteStep)) {
            return false;
        }
        offset += static_cast<off_t>(piece.size());
    }
}

// The file as it is now: its bytes (one over the read limit at most, to tell a file over it) and the
// open descriptor, or the errno of the failure (ENOENT when there is no file).
struct FileRead {
    int error = 0;
    int fd = -1;
    std::string bytes;
};

FileRead ReadFile(const std::filesystem::path& file) {
    FileRead read;
    read.fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (read.fd < 0) {
        read.error = errno;
        return read;
    }
    // A folder in the file's place opens, and its read fails here.
    read.error = ReadAt(read.fd, 0, kMaxFileBytes, read.bytes);
    if (read.error != 0) {
        close(read.fd);
        read.fd = -1;
    }
    return read;
}

// No file at all, which is an empty store: none there, or a file in the place of a folder above it.
bool NoFile(int error) {
    return error == ENOENT || error == ENOTDIR;
}

std::optional<std::int32_t> Find(const PreferenceEntries& entries, std::string_view key) {
    auto found = entries.find(key);
    return found == entries.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

void FilePreferenceStore::SetWriteStepHook(WriteStepHook hook) {
    writeStepHook = hook;
}

FilePreferenceStore::FilePreferenceStore(Log& log, std::filesystem::path folder, std::string fileName,
                                         std::set<std::string, std::less<>> totals)
    : log_(log),
      folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      file_(folder_ / fileName_),
      totals_(std::move(totals)) {
    Load();
}

FilePreferenceStore::~FilePreferenceStore() {
    try {
        Save();
    } catch (...) {
        // Out of memory while closing: there is nothing better to do than to close.
    }
    if (damagedFile_ >= 0)
        close(damagedFile_);
    if (lockFile_ >= 0)
        close(lockFile_);  // which lets the lock go
}

std::int32_t FilePreferenceStore::DoGetInt(std::string_view key, std::int32_t fallback) const {
    return Find(values_, key).value_or(fallback);
}

void FilePreferenceStore::DoSetInt(std::string_view key, std::int32_t value) {
    if (!SetPreferenceEntry(values_, key, value, log_))
        return;
    unsaved_ = true;
    if (!inBatch())
        Save();
}

PreferenceStore::Trouble FilePreferenceStore::DoTrouble() const {
    const bool kept = !folder_.empty() && !unreadable_ && sharing_ != Sharing::InUse && !saveFailing_;
    return kept ? Trouble::None : Trouble::InMemoryOnly;
}

void FilePreferenceStore::TakeLock() {
    const auto lockFile = folder_ / (fileName_ + kLockSuffix);
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty()) {
        lockFile_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFile_ < 0)
            failure = "cannot open " + lockFile.string() + " (" + ErrnoText(errno) + ")";
    }
    if (failure.empty()) {
        if (flock(lockFile_, LOCK_EX | LOCK_NB) == 0) {
            sharing_ = Sharing::Alone;
            return;
        }
        if (errno == EWOULDBLOCK) {
            sharing_ = Sharing::InUse;
            log_.Warning("The preferences in " + file_.string() +
                         " are in use by another copy of the game; this one will not write them");
            return;
        }
        failure = "cannot lock " + lockFile.string() + " (" + ErrnoText(errno) + ")";
    }
    sharing_ = Sharing::Unguarded;
    log_.Warning("No lock on the preferences: " + failure +
                 "; every save merges with what the file holds by then");
}

// Each kill while saving leaves its temporary file behind; with the lock held, none of them can be a
// save still going on.
void FilePreferenceStore::RemoveLeftTemporaries() {
    std::error_code error;
    std::vector<std::filesystem::path> left;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto mark = name.rfind(kTempMark);
        if ((name.starts_with(fileName_ + std::string(kTempMark)) ||
             name.starts_with(fileName_ + kDamagedSuffix)) &&
            mark != std::string::npos && mark + kTempMark.size() + 6 == name.size() &&
            it->is_regular_file(error))
            left.push_back(it->path());
    }
    for (const auto& path : left)
        std::filesystem::remove(path, error);
}

void FilePreferenceStore::Load() {
    if (folder_.empty()) {
        log_.Error(
            "No folder for the preferences (no home folder found); they will not be kept after this run");
        return;
    }
    TakeLock();
    if (sharing_ == Sharing::Alone)
        RemoveLeftTemporaries();
    FileRead read = ReadFile(file_);
    if (NoFile(read.error))
        return;
    if (read.error != 0) {
        unreadable_ = true;
        log_.Error("Cannot read the preference file " + file_.string() + " (" + ErrnoText(read.error) +
                   "); the game goes on with what it holds in memory and leaves the file as it is");
        return;
    }
    const bool too_big = read.bytes.size() > kMaxFileBytes;
    if (too_big)
        read.bytes.resize(kMaxFileBytes);
    ParsedPreferences parsed = ParsePreferences(read.bytes);
    values_ = std::move(parsed.entries);
    saved_ = values_;
    if (parsed.intact && !too_big) {
        close(read.fd);
        return;
    }
    log_.Error("The preference file " + file_.string() + " is damaged: kept " +
               std::to_string(values_.size()) + " entries, dropped " + std::to_string(parsed.dropped_lines) +
               " lines; before it is replaced, a copy of it is kept beside it as " + fileName_ +
               kDamagedSuffix + " (or that name numbered)");
    // Kept open, so that what is copied aside is the whole file as found, also past the read limit
    // and also if something replaces the file meanwhile.
    damagedFile_ = read.fd;
    // Rewrite a clean file at the next save even if nothing changes in this run.
    unsaved_ = true;
}

// The first free name of the few kept, else the oldest of them.
std::string FilePreferenceStore::KeepDamagedCopy() {
    std::string chosen;
    std::filesystem::file_time_type oldest = std::filesystem::file_time_type::max();
    for (int n = 1; n <= kDamagedCopies; ++n) {
        std::string name = fileName_ + kDamagedSuffix + (n == 1 ? "" : "." + std::to_string(n));
        std::error_code error;
        const auto when = std::filesystem::last_write_time(folder_ / name, error);
        if (error) {
            chosen = name;
            break;
        }
        if (when < oldest) {
            oldest = when;
            chosen = name;
        }
    }
    return WriteAtomically(
        folder_, chosen, [this](int fd) { return CopyAll(damagedFile_, fd); }, BeforeWriteStep);
}

std::string FilePreferenceStore::TextToSave(std::string& failure) const {
    if (sharing_ != Sharing::Unguarded)
        return FormatPreferences(values_);
    FileRead read = ReadFile(file_);
    if (read.fd >= 0)
        close(read.fd);
    if (read.error != 0 && !NoFile(read.error)) {
        failure = "cannot read " + file_.string() + " again to merge with it (" + ErrnoText(read.error) + ")";
        return "";
    }
    if (read.bytes.size() > kMaxFileBytes)
        read.bytes.resize(kMaxFileBytes);
    const PreferenceEntries merged =
        MergePreferences(ParsePreferences(read.bytes).entries, values_, saved_, totals_);
    return FormatPreferences(merged);
}

void FilePreferenceStore::Save() {
    if (!unsaved_ || folder_.empty() || unreadable_ || sharing_ == Sharing::InUse)
        return;
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty() && damagedFile_ >= 0) {
        // The damaged file must be kept before anything replaces it.
        failure = KeepDamagedCopy();
        if (failure.empty()) {
            close(damagedFile_);
            damagedFile_ = -1;
        }
    }
    std::string text;
    if (failure.empty())
        text = TextToSave(failure);
    if (failure.empty())
        failure = WriteAtomically(
            folder_, fileName_, [&text](int fd) { return WriteAll(fd, text, BeforeWriteStep); },
            BeforeWriteStep);
    if (!failure.empty()) {
        if (!saveFailing_)
            log_.Error("Cannot save the preferences to " + file_.string() + ": " + failure +
                       "; the values stay in memory for this run");
        saveFailing_ = true;
        return;
    }
    saveFailing_ = false;
    saved_ = values_;
    unsaved_ = false;
}

}  // namespace checkers
