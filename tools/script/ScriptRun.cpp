#include "script/ScriptRun.h"

#include <ostream>

#include "frontend/SystemRandom.h"
#include "scenes/Scenes.h"
#include "settings/PreferenceKeys.h"

namespace checkers {

std::vector<CapturedLog::Line> CapturedLog::TakeNew() {
    std::lock_guard lock(mutex_);
    // Swapping in an empty list under the lock hands each line out exactly once; a line another
    // thread writes meanwhile waits for the next call.
    return std::exchange(lines_, {});
}

// The echo is written with the lock held, so lines from two threads cannot mix.
void CapturedLog::DoWrite(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
    if (echo_ != nullptr)
        *echo_ << Prefix(level) << text << std::endl;
}

const char* CapturedLog::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Plain:
            break;
    }
    return "info: ";
}

namespace {

// No speaker: a script hears nothing.
class SilentAudio final : public Audio {
  private:
    void DoPlay(std::string_view, float) override {}
};

// The language the script names; links are not opened (a script run must not start a browser).
class ScriptDevice final : public Device {
  public:
    explicit ScriptDevice(std::string language) : language_(std::move(language)) {}

  private:
    std::string DoSystemLanguage() const override { return language_; }
    void DoOpenLink(std::string_view) override {}

    std::string language_;
};

class FixedSeed final : public Random {
  public:
    explicit FixedSeed(std::uint64_t seed) : seed_(seed) {}

  private:
    std::uint64_t DoDefaultSeed() override { return seed_; }
    std::uint64_t seed_;
};

}  // namespace

class ScriptRun::Services {
  public:
    explicit Services(const ScriptOptions& options) : device(options.language) {
        // Tests whether a seed is present, not its value, so a seed of 0 still fixes the run.
        if (options.seed)
            random = std::make_unique<FixedSeed>(*options.seed);
        else
            random = std::make_unique<SystemRandom>();
    }

    SilentAudio audio;
    ScriptDevice device;
    std::unique_ptr<Random> random;
};

// Members are initialised in declaration order, so storeLog_ exists before prefs_ takes it. A
// prefsFile of dir/p.txt gives the folder dir, the store name p.txt and the match name
// p.txt.match.
ScriptRun::ScriptRun(const ScriptOptions& options, const std::filesystem::path& prefsFile, CapturedLog& log)
    : storeLog_(std::make_unique<ErrorEchoLog>(log, "checkers-script", !log.echoing())),
      prefs_(std::make_unique<FilePreferenceStore>(
          *storeLog_, prefsFile.parent_path(), prefsFile.filename().string(),
          std::set<std::string, std::less<>>{std::string(Prefs::Coins.name)})),
      matches_(std::make_unique<FileMatchStore>(log, prefsFile.parent_path(),
                                                prefsFile.filename().string() + ".match")),
      // A fixed clock, so a script that saves a game names the same file every run.
      documents_(std::make_unique<FolderDocuments>(prefsFile.parent_path(),
                                                   Documents::LocalTime{2000, 1, 1, 0, 0, 0})),
      services_(std::make_unique<Services>(options)),
      ads_(std::make_unique<HouseAdNetwork>(
          HouseAdOptions{.loadDelaySeconds = options.adLoadSeconds, .failAll = options.adFail})) {
    // Each run is a fresh start of the game, as a new process would be.
    ResetGameStatics();
    platform_ = std::make_unique<Platform>(Platform{log, *prefs_, services_->audio, services_->device,
                                                    *services_->random, ads_.get(), matches_.get(),
                                                    documents_.get()});
    engine_ = std::make_unique<Engine>(*platform_);
    ads_->Attach(*engine_);
    RegisterScenes(*engine_);
    driver_ = std::make_unique<HeadlessDriver>(*engine_);
}

// Whatever the scenes write to the preferences while being torn down still reaches the flush. The
// platform and services go afterwards, with the other members, because the engine was built on
// them.
ScriptRun::~ScriptRun() {
    driver_.reset();
    engine_.reset();
    prefs_->Flush();
}

void ScriptRun::Start() {
    if (started_)
        return;
    // Set before loading, so a call made while the scene loads returns at once.
    started_ = true;
    engine_->LoadScene(0);
    // The start steps run before the first frame is drawn.
    engine_->RunPending();
}

}  // namespace checkers
