#pragma once

// One run of the game without a window: the device services a script needs, the engine with the
// game's two scenes, and a headless driver over it. A run starts the menu scene when it is first asked
// to (so that preferences written before that are what the menu reads) and saves the preferences when
// it ends.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/ErrorEchoLog.h"
#include "desktop/FilePreferenceStore.h"
#include "desktop/SavedFiles.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "housead/HouseAdNetwork.h"
#include "platform/Platform.h"

namespace checkers {

struct ScriptOptions {
    // The preference file; empty for a fresh one in a temporary folder.
    std::filesystem::path prefsFile;
    // The system language the device reports.
    std::string language = "en";
    // The device's default seed, the same at every call; none for the machine's own seeds.
    std::optional<std::uint64_t> seed;
    // Engine seconds an ad takes to load, and whether every load fails instead.
    double adLoadSeconds = 1.0;
    bool adFail = false;
    // Every diagnostic line also goes to stderr as it is written (the `log` command still sees it).
    bool echoLog = false;
};

// Every diagnostic line of every run, kept until read.
class CapturedLog final : public Log {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    // The lines written since the last call.
    std::vector<Line> TakeNew();
    void EchoTo(std::ostream* echo) { echo_ = echo; }
    bool echoing() const { return echo_ != nullptr; }

    // "info: ", "warning: " or "error: ".
    static const char* Prefix(LogLevel level);

  private:
    void DoWrite(LogLevel level, std::string_view text) override;

    std::mutex mutex_;  // ad network threads may write too
    std::vector<Line> lines_;
    std::ostream* echo_ = nullptr;
};

class ScriptRun {
  public:
    ScriptRun(const ScriptOptions& options, const std::filesystem::path& prefsFile, CapturedLog& log);
    // Saves the preferences: the engine and its scenes go first, then the store writes its file.
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    // Loads the menu scene, the first time only.
    void Start();

    Engine& engine() { return *engine_; }
    HeadlessDriver& driver() { return *driver_; }
    PreferenceStore& prefs() { return *prefs_; }
    bool PreferencesInUse() const { return prefs_->sharing() == FilePreferenceStore::Sharing::InUse; }
    const HouseAdNetwork& ads() const { return *ads_; }

  private:
    class Services;

    // The preference file is the machine's edge: its troubles also go to stderr.
    std::unique_ptr<ErrorEchoLog> storeLog_;
    std::unique_ptr<FilePreferenceStore> prefs_;
    // Beside the preference file, so a restart finds the match in progress and the saved games.
    std::unique_ptr<FileMatchStore> matches_;
    std::unique_ptr<FolderDocuments> documents_;
    std::unique_ptr<Services> services_;
    // Outlives the engine, as an SDK outlives every engine using it.
    std::unique_ptr<HouseAdNetwork> ads_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessDriver> driver_;
    bool started_ = false;
};

}  // namespace checkers
