#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "frontend/PreferenceFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace checkers {

// The preference store of a computer: one small text file in a folder of the game's own.
//
// Every change is written through at once (the changes of one batch together), so a kill at any
// moment, which is how a phone ends a game in the background, loses nothing that was set. A save
// replaces the file atomically: a crash or a kill at any moment leaves either the old file or the new
// one. The temporary files that kills leave behind are removed at the next start.
//
// The store takes a lock on a file beside its file ("preferences.lock") for as long as it lives, so
// that two copies of the game cannot each overwrite what the other saved. When another copy holds the
// lock the store only reads and never writes (sharing() says so; the game then tells the player and
// ends). Where no lock can be taken at all (a file system without locks), every save reads the file
// again and merges: keys this copy changed take its value, except the running totals named at
// construction (the coin balance), to which this copy's change since its last save is added; keys it
// did not change keep what the file holds. A merged save that would spend coins the file no longer
// holds (the other copy spent them first) is refused whole: nothing of it is kept and the store takes
// up what the file holds (PreferenceStore::Batch::Commit says so to the purchase). The lock is checked
// at each save: a lock file removed or replaced meanwhile is locked again, and where another copy has
// it by then, or the preference file was replaced by something else, saves merge from then on.
//
// Only a regular file is read (a FIFO, a device or a folder in its place counts as a file that cannot
// be read), and it is opened without waiting on it.
//
// A file that exists but cannot be read (no permission, a folder in its place) is never written over:
// the game plays on with what it holds in memory, the trouble is reported once and trouble() says so,
// and the file stays as it was found. A damaged file keeps its valid entries (those within the first
// MiB, which is all that is read), has that first MiB copied aside under a name of its own before it
// is first replaced ("preferences.corrupt", then ".corrupt.2" and ".corrupt.3"; past those the oldest copy
// gives way), and is reported once. The store holds at most kMaxPreferenceEntries keys, so what it
// writes is always within what it reads. A save that cannot write is reported (once until a save
// works again) and the values stay in memory, to be tried again at the next save.
//
// `log` must outlive the store: the closing save may report through it.
class FilePreferenceStore final : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences";
    static constexpr const char* kDamagedSuffix = ".corrupt";
    static constexpr const char* kLockSuffix = ".lock";
    static constexpr int kDamagedCopies = 3;

    enum class Sharing {
        Alone,      // this store holds the lock on its file
        InUse,      // another copy of the game holds it: this store never writes
        Unguarded,  // no lock can be had here: every save merges with the file
    };

    // The store in the file `fileName` of `folder` (made owner-only at start, for the lock). Use
    // GameConfigFolder() for the real one; tools may point it at a file of their choice. `totals` are
    // the keys that hold running totals, for merging where no lock can be taken.
    FilePreferenceStore(Log& log, std::filesystem::path folder, std::string fileName = kFileName,
                        std::set<std::string, std::less<>> totals = {});
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    Sharing sharing() const { return sharing_; }
    const std::filesystem::path& file() const { return file_; }

    // For crash tests: `hook` runs before every step by which the store changes what is on disk (each
    // write into a file, each rename), with the step's number counted from 1 over the process.
    using WriteStepHook = void (*)(long step);
    static void SetWriteStepHook(WriteStepHook hook);

  private:
    std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const override;
    void DoSetInt(std::string_view key, std::int32_t value) override;
    void DoFlush() override { Save(); }
    Trouble DoTrouble() const override;

  public:
    // Which file a path or a descriptor names, to tell when one was replaced or removed.
    struct FileId {
        dev_t dev = 0;
        ino_t ino = 0;
        bool operator==(const FileId&) const = default;
    };

  private:
    bool DoCommit() override { return Save(); }

    bool LockFileThere(std::string& failure);
    void TakeLock();
    void CheckLock();
    void RemoveLeftTemporaries();
    void Load();
    // False only when the save was refused (a spend the file's balance cannot pay).
    bool Save();
    std::string KeepDamagedCopy();
    // What this copy's save writes: its values, merged with the file's where no lock guards it (stored
    // is then what the file holds); nothing when the merge refuses this copy's spend.
    std::optional<PreferenceEntries> EntriesToSave(std::string& failure, PreferenceEntries& stored);

    Log& log_;
    std::filesystem::path folder_;
    std::string fileName_;
    std::filesystem::path file_;
    std::set<std::string, std::less<>> totals_;
    PreferenceEntries values_;
    PreferenceEntries saved_;  // the values as of this copy's last load or save
    bool unsaved_ = false;
    bool unreadable_ = false;   // the file is there but could not be read: never written over
    bool saveFailing_ = false;  // the last save failed (reported once)
    Sharing sharing_ = Sharing::Unguarded;
    int lockFile_ = -1;
    std::optional<FileId> lockId_;  // the lock file this copy locked
    std::optional<FileId> fileId_;  // the file as this copy last read or wrote it
    int damagedFile_ = -1;          // open on a damaged file until it is copied aside whole
};

}  // namespace checkers
