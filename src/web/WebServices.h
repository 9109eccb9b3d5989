#pragma once

// The device services of a web browser: the console as the log, localStorage as the preference
// store, WebAudio for the game's clips, navigator.language and new tabs for links.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/ClipSynth.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MatchStore.h"
#include "platform/PreferenceStore.h"

namespace checkers {

class ConsoleLog final : public Log {
  private:
    void DoWrite(LogLevel level, std::string_view text) override;
};

// localStorage under the game's own keys, one decimal value each. Every change is written at once
// (the writes of a batch together, when it closes), so a reload or a closed tab loses nothing. A value
// that is not a whole 32-bit number is damaged, as a line of the computer's preference file would be:
// it reads as never written (said once on the log), and the next change writes a good one. Where the
// browser has no storage or refuses writes (a private window, full storage) the values are kept in
// memory for the visit, said once on the console, and the store's trouble tells the game.
class BrowserPreferenceStore final : public PreferenceStore {
  public:
    explicit BrowserPreferenceStore(Log& log);

  private:
    std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const override;
    void DoSetInt(std::string_view key, std::int32_t value) override;
    void DoFlush() override;
    Trouble DoTrouble() const override { return refused_ ? Trouble::InMemoryOnly : Trouble::None; }

    std::optional<std::int32_t> Read(const std::string& key) const;
    void Write(const std::string& key, std::int32_t value);

    Log& log_;
    // What this visit knows of each key: the value stored or set, or nothing for a key that holds none.
    mutable std::map<std::string, std::optional<std::int32_t>, std::less<>> known_;
    std::map<std::string, std::int32_t> heldBack_;  // written inside a batch, stored when it closes
    bool refused_ = false;                          // the browser keeps nothing for this visit
};

// The match in progress under a localStorage key of its own, replaced whole at every save (the browser
// stores an item all or nothing), beside the preferences as the computer keeps it beside its file. One
// set aside moves under a second key. Where the browser keeps nothing, no match is kept; the page has
// said so once on the console.
class BrowserMatchStore final : public MatchStore {
  public:
    static constexpr const char* kKey = "checkers-match";
    static constexpr const char* kAsideKey = "checkers-match-unreadable";

  private:
    std::optional<std::string> DoLoad() override;
    bool DoSave(std::string_view text) override;
    void DoRemove() override;
    void DoSetAside() override;
};

// A saved game is handed to the browser as a download, which it keeps where it keeps downloads.
class BrowserDocuments final : public Documents {
  private:
    LocalTime DoNow() const override;
    Saved DoSave(std::string_view name, std::string_view text) override;
};

// The clips are made when the browser lets sound start (the first tap); until then nothing plays.
class BrowserAudio final : public Audio {
  public:
    // The page has opened its audio output at this rate.
    void Start(int sampleRate);

  private:
    void DoPlay(std::string_view clip, float volume) override;
    std::array<std::vector<float>, kClipCount> clips_;
    bool started_ = false;
};

class BrowserDevice final : public Device {
  public:
    explicit BrowserDevice(Log& log) : log_(log) {}

  private:
    std::string DoSystemLanguage() const override;
    void DoOpenLink(std::string_view url) override;
    Log& log_;
};

}  // namespace checkers
