#pragma once

#include <filesystem>
#include <string>

#include "desktop/PreferenceFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace checkers {

// The preference store of a computer: one small text file in a folder of the game's own.
//
// The file is read once, at construction; a missing file is an empty store. Changes stay in memory
// and are saved by Flush() and when the store is destroyed, which is how the game closing saves
// what was never flushed. A save replaces the file atomically, so a crash or a kill at any moment
// leaves either the old file or the new one. A damaged file keeps its valid entries (those within
// the first MiB, which is all that is read), is copied aside whole as "preferences.corrupt" before it
// is first replaced, and is reported once. A save that
// cannot write is reported and the values stay in memory, to be tried again at the next save.
//
// `log` must outlive the store: the closing save may report through it.
class FilePreferenceStore final : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences";
    static constexpr const char* kDamagedSuffix = ".corrupt";

    // `folder` is made (owner-only) at the first save. Use GameConfigFolder() for the real one.
    FilePreferenceStore(Log& log, std::filesystem::path folder);
    // The same store in the file `fileName` of `folder` (the damaged copy beside it as
    // `fileName` + kDamagedSuffix), for tools that are pointed at a preference file of their choice.
    FilePreferenceStore(Log& log, std::filesystem::path folder, std::string fileName);
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

  private:
    std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const override;
    void DoSetInt(std::string_view key, std::int32_t value) override;
    void DoFlush() override { Save(); }

    void Load();
    void Save();

    Log& log_;
    std::filesystem::path folder_;
    std::string fileName_;
    std::filesystem::path file_;
    PreferenceEntries values_;
    bool unsaved_ = false;
    int damagedFile_ = -1;  // open on a damaged file until it is copied aside whole
};

}  // namespace checkers
