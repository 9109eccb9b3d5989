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

// Copies the file open as `from` into `to`, a piece at a time, up to the reader's limit: what is past
// it was never read, and a file that grows for ever must not fill the disk.
bool CopyHead(int from, int to) {
    off_t offset = 0;
    std::string piece;
    while (static_cast<std::size_t>(offset) < kMaxFileBytes) {
        piece.clear();
        const std::size_t want =
            std::min<std::size_t>(kMaxFileBytes - static_cast<std::size_t>(offset), 1 << 16);
        if (int error = ReadAt(from, offset, want - 1, piece); error != 0) {
            errno = error;
            return false;
        }
        if (piece.empty())
            return true;
        piece.resize(std::min(piece.size(), want));
        if (!WriteAll(to, piece, BeforeWriteStep))
            return false;
        offset += static_cast<off_t>(piece.size());
    }
    return true;
}

// The file as it is now: its bytes (one over the read limit at most, to tell a file over it) and the
// open descriptor, or the error of the failure (ENOENT when there is no file, kNotRegularFile for a
// FIFO, a device or a folder in its place).
struct FileRead {
    int error = 0;
    int fd = -1;
    std::string bytes;
};

FileRead ReadFile(const std::filesystem::path& file) {
    FileRead read;
    read.fd = OpenRegularFile(file, read.error);
    if (read.fd < 0)
        return read;
    read.error = ReadAt(read.fd, 0, kMaxFileBytes, read.bytes);
    if (read.error != 0) {
        close(read.fd);
        read.fd = -1;
    }
    return read;
}

using FileId = FilePreferenceStore::FileId;

std::optional<FileId> IdOf(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

std::optional<FileId> IdOf(const std::filesystem::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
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

// Locks the lock file that is there: one removed between its open and its lock is not one another
// copy of the game would see, so the open is tried again.
bool FilePreferenceStore::LockFileThere(std::string& failure) {
    const auto lockFile = folder_ / (fileName_ + kLockSuffix);
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (lockFile_ >= 0)
            close(lockFile_);
        lockFile_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
        if (lockFile_ < 0) {
            failure = "cannot open " + lockFile.string() + " (" + ErrnoText(errno) + ")";
            return false;
        }
        if (flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            failure = error == EWOULDBLOCK
                          ? ""
                          : "cannot lock " + lockFile.string() + " (" + ErrnoText(error) + ")";
            return false;
        }
        lockId_ = IdOf(lockFile_);
        if (lockId_ && lockId_ == IdOf(lockFile))
            return true;
    }
    failure = "cannot lock " + lockFile.string() + " (it keeps being replaced)";
    return false;
}

void FilePreferenceStore::TakeLock() {
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty() && LockFileThere(failure)) {
        sharing_ = Sharing::Alone;
        return;
    }
    if (failure.empty()) {
        sharing_ = Sharing::InUse;
        log_.Warning("The preferences in " + file_.string() +
                     " are in use by another copy of the game; this one will not write them");
        return;
    }
    sharing_ = Sharing::Unguarded;
    log_.Warning("No lock on the preferences: " + failure +
                 "; every save merges with what the file holds by then");
}

// The lock file removed or replaced while the game runs would let a second copy start: before each
// save the lock is checked, and taken again on the file that is there. Where another copy holds that
// one by now, this copy's saves merge with the file from then on, so that neither loses the other's
// coins.
void FilePreferenceStore::CheckLock() {
    const auto lockFile = folder_ / (fileName_ + kLockSuffix);
    if (sharing_ != Sharing::Alone || (lockId_ && lockId_ == IdOf(lockFile)))
        return;
    std::string failure;
    if (LockFileThere(failure)) {
        log_.Warning("The lock on the preferences (" + lockFile.string() +
                     ") was removed or replaced; taken again");
        return;
    }
    sharing_ = Sharing::Unguarded;
    log_.Warning(
        "The lock on the preferences (" + lockFile.string() + ") was removed or replaced" +
        (failure.empty() ? std::string(" and another copy of the game holds it now") : "; " + failure) +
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
    if (read.fd >= 0)
        fileId_ = IdOf(read.fd);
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
    // Kept open, so that what is copied aside is the file as found (up to the read limit), also if
    // something replaces it meanwhile.
    damagedFile_ = read.fd;
    // Rewrite a clean file at the next save even if nothing changes in this run.
    unsaved_ = true;
}

std::string FilePreferenceStore::KeepDamagedCopy() {
    const std::string chosen = AsideName(folder_, fileName_, kDamagedSuffix, kDamagedCopies);
    return WriteAtomically(
        folder_, chosen, [this](int fd) { return CopyHead(damagedFile_, fd); }, BeforeWriteStep);
}

std::optional<PreferenceEntries> FilePreferenceStore::EntriesToSave(std::string& failure,
                                                                    PreferenceEntries& stored) {
    // Alone, the file is this copy's own, unless something replaced it since this copy last read or
    // wrote it (another copy, while the lock was lost): then this save and every later one merge with
    // it, as where no lock is.
    if (sharing_ == Sharing::Alone && fileId_ && fileId_ != IdOf(file_)) {
        sharing_ = Sharing::Unguarded;
        log_.Warning("The preference file " + file_.string() +
                     " was replaced by something else; every save merges with what the file holds by then");
    }
    if (sharing_ != Sharing::Unguarded)
        return values_;
    FileRead read = ReadFile(file_);
    if (read.fd >= 0)
        close(read.fd);
    if (read.error != 0 && !NoFile(read.error)) {
        failure = "cannot read " + file_.string() + " again to merge with it (" + ErrnoText(read.error) + ")";
        return values_;
    }
    if (read.bytes.size() > kMaxFileBytes)
        read.bytes.resize(kMaxFileBytes);
    stored = ParsePreferences(read.bytes).entries;
    return MergePreferences(stored, values_, saved_, totals_);
}

bool FilePreferenceStore::Save() {
    if (!unsaved_ || folder_.empty() || unreadable_ || sharing_ == Sharing::InUse)
        return true;
    std::string failure = MakePrivateFolder(folder_);
    if (failure.empty())
        CheckLock();
    if (failure.empty() && damagedFile_ >= 0) {
        // The damaged file must be kept before anything replaces it.
        failure = KeepDamagedCopy();
        if (failure.empty()) {
            close(damagedFile_);
            damagedFile_ = -1;
        }
    }
    std::optional<PreferenceEntries> entries;
    PreferenceEntries stored;
    if (failure.empty())
        entries = EntriesToSave(failure, stored);
    if (failure.empty() && !entries) {
        // Another copy spent the coins first: what this copy was saving (a purchase) is dropped, and
        // it goes on with what the file holds.
        log_.Warning(
            "Another copy of the game spent the coins first; this save is refused and the "
            "preferences are taken from " +
            file_.string());
        values_ = stored;
        saved_ = std::move(stored);
        unsaved_ = false;
        return false;
    }
    const std::string text = failure.empty() ? FormatPreferences(*entries) : "";
    if (failure.empty())
        failure = WriteAtomically(
            folder_, fileName_, [&text](int fd) { return WriteAll(fd, text, BeforeWriteStep); },
            BeforeWriteStep);
    if (!failure.empty()) {
        if (!saveFailing_)
            log_.Error("Cannot save the preferences to " + file_.string() + ": " + failure +
                       "; the values stay in memory for this run");
        saveFailing_ = true;
        return true;
    }
    saveFailing_ = false;
    fileId_ = IdOf(file_);
    saved_ = values_;
    unsaved_ = false;
    return true;
}

}  // namespace checkers
