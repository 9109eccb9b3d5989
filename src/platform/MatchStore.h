#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace checkers {

// Where the match in progress is kept from one run to the next, beside the preferences: one text,
// replaced whole at every save, so a close or a kill at any moment leaves the last save or the one
// before it.
class MatchStore {
  public:
    virtual ~MatchStore() = default;

    // The saved text, or nothing when no match is saved or it cannot be read (said in the log).
    std::optional<std::string> Load() { return DoLoad(); }
    // False when the text could not be kept (said in the log); the last save then stays.
    bool Save(std::string_view text) { return DoSave(text); }
    void Remove() { DoRemove(); }
    // Moves a saved text that cannot be used out of the way: kept for a look, never read again.
    void SetAside() { DoSetAside(); }

  private:
    virtual std::optional<std::string> DoLoad() = 0;
    virtual bool DoSave(std::string_view text) = 0;
    virtual void DoRemove() = 0;
    virtual void DoSetAside() = 0;
};

// The user's own files: where a game the player asks to keep is written.
class Documents {
  public:
    virtual ~Documents() = default;

    // The local date and time, for the name of a file and the date in it.
    struct LocalTime {
        int year = 0;
        int month = 0;  // 1 to 12
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };
    LocalTime Now() const { return DoNow(); }

    struct Saved {
        std::string where;  // the file written, as the player would look for it; empty when none was
        std::string error;  // why nothing was written
    };
    // Writes text as a new file called name (a plain file name chosen by the game), never over one
    // that exists.
    Saved Save(std::string_view name, std::string_view text) { return DoSave(name, text); }

  private:
    virtual LocalTime DoNow() const = 0;
    virtual Saved DoSave(std::string_view name, std::string_view text) = 0;
};

}  // namespace checkers
