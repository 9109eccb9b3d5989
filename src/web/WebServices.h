#pragma once

// The device services of a web browser: the console as the log, localStorage as the preference
// store, WebAudio for the game's clips, navigator.language and new tabs for links.

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/ClipSynth.h"
#include "frontend/PreferenceFile.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MatchStore.h"
#include "platform/PreferenceStore.h"

namespace checkers {

class ConsoleLog final : public Log {
  private:
    void DoWrite(LogLevel level, std::string_view text) override;
};

// localStorage, holding every preference in one value: the text form of the computer's preference
// file under kStoreKey, so that a save is one write and the writes of a batch (a purchase's price and
// its theme) land together or not at all. Every change is written at once (a batch's when it closes),
// so a reload or a closed tab loses nothing.
//
// The page lets one tab at a time play (a Web Lock it holds for its life), so that two tabs cannot
// write over each other's coins. Where the browser has no such locks (a page that is not served from a
// secure origin), every save reads the stored value again and merges, as the computer's store does
// without a lock: the running totals named at construction (the coin balance) get this tab's change
// since its last save added, other keys take this tab's value only where it changed them.
//
// Earlier pages kept one key per preference; a key the stored value lacks is still read from there,
// and it goes into the one value at the next save (where no lock guards the value, once this tab
// changes it); the old keys are left as they are. A stored value that is damaged keeps its valid
// entries and is copied whole to a key of its own (kStoreKey + ".corrupt", then ".2" and ".3", the
// newest first) before anything replaces it; where no copy can be made it is never written over. An
// old key's value that is not a whole 32-bit number reads as never written (said once on the log).
// Where the browser has no storage or refuses writes (a private window, full storage) the values are
// kept in memory for the visit, said once on the console, and the store's trouble tells the game.
class BrowserPreferenceStore final : public PreferenceStore {
  public:
    static constexpr const char* kStoreKey = "checkers-preferences";

    enum class Sharing {
        Alone,      // this tab holds the lock: nothing else writes
        Unguarded,  // no lock can be had: every save merges with what is stored
    };

    BrowserPreferenceStore(Log& log, Sharing sharing, std::set<std::string, std::less<>> totals = {});

  private:
    std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const override;
    void DoSetInt(std::string_view key, std::int32_t value) override;
    void DoFlush() override { Save(); }
    bool DoCommit() override { return Save(); }
    Trouble DoTrouble() const override {
        return refused_ || untouchable_ ? Trouble::InMemoryOnly : Trouble::None;
    }

    struct Stored {
        bool readable = true;
        bool damaged = false;
        PreferenceEntries entries;
    };
    // The one stored value as it is now; a damaged one is copied aside at once (and counts as
    // unreadable where it cannot be).
    Stored ReadStored();
    // False only when the save was refused: merged with what another tab stored, it would spend coins
    // that tab spent first. Nothing of it is kept then, and the store takes up what is stored.
    bool Save();
    std::optional<std::int32_t> ReadOldKey(const std::string& key) const;

    Log& log_;
    Sharing sharing_;
    std::set<std::string, std::less<>> totals_;
    // Values read from the old keys join these as they are asked for.
    mutable PreferenceEntries values_;
    mutable PreferenceEntries saved_;  // the values as of the last load or save
    mutable std::set<std::string, std::less<>> oldKeysRead_;
    bool unsaved_ = false;
    bool refused_ = false;      // the browser keeps nothing for this visit
    bool untouchable_ = false;  // the stored value could not be read, or not be kept aside: left alone
    std::string keptAside_;     // the damaged value last copied aside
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
    // The page has opened its audio output at this rate. The clips are made afterwards, one a call of
    // MakeOneClip (the page has one thread, and making them all at the first touch would hold it up),
    // or when one is played before its turn.
    void Start(int sampleRate);
    // Makes the next clip not made yet: false when there is none (or the output is not open).
    bool MakeOneClip();
    int clipsMade() const;

  private:
    void DoPlay(std::string_view clip, float volume) override;
    void Make(std::size_t index);
    std::array<std::vector<float>, kClipCount> clips_;
    std::array<bool, kClipCount> made_{};
    int sampleRate_ = 0;
};

// The browser's clipboard. It answers later, so each copy waits here for its answer, which Poll
// (at each frame) hands to whoever asked.
class BrowserClipboard final : public Clipboard {
  public:
    void Poll();

  private:
    void DoCopy(std::string_view text, Done done) override;
    int next_ = 1;
    std::map<int, Done> waiting_;
};

// The page's address at start, for playing a friend online: the game server's socket (the server
// that served the page) and the room code of a join link, which the address bar then loses.
struct PageStartLink {
    std::string server;
    std::string joinCode;
};
PageStartLink ReadPageStartLink(Log& log);

class BrowserDevice final : public Device {
  public:
    explicit BrowserDevice(Log& log) : log_(log) {}

  private:
    std::string DoSystemLanguage() const override;
    void DoOpenLink(std::string_view url) override;
    bool DoOpensStoreLinks() const override;
    Log& log_;
};

}  // namespace checkers
