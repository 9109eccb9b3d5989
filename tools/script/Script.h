#pragma once

// The command interpreter of checkers-script: one command a line, answers on the given stream. See
// Usage() for the commands.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptRun.h"

namespace checkers {

// A script may wait long, but not forever: an hour of engine time is 180 000 fixed steps.
constexpr double kMaxWaitSeconds = 3600.0;

// The words of a line, split at blanks.
std::vector<std::string_view> Words(std::string_view line);
// A decimal number of seconds from 0 to kMaxWaitSeconds.
bool ParseSeconds(std::string_view word, double& seconds);

class Script {
  public:
    // A fresh temporary preference file unless the options name one.
    explicit Script(ScriptOptions options);
    // Ends the run (its preferences saved) and removes the temporary folder, if any.
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Runs one line: a command, or nothing for a blank line or a # comment. Answers and errors go to
    // `out`; an error is one line "error: ..." and never stops the script.
    void Execute(std::string_view line, std::ostream& out);
    // Every line of `in`, then the end of the run.
    void Run(std::istream& in, std::ostream& out);
    // Starts the menu if no command has yet, and saves the preferences.
    void Finish();
    // True when another copy of the game (or of this tool) holds the preference file: this run would
    // never write it, so the tool stops before running anything.
    bool PreferencesInUse() { return Running().PreferencesInUse(); }
    const std::filesystem::path& prefsFile() const { return prefsFile_; }

    static std::string Usage();

  private:
    void Command(std::string_view line, std::ostream& out);
    ScriptRun& Running();

    ScriptOptions options_;
    std::filesystem::path prefsFile_;
    std::filesystem::path tempFolder_;
    CapturedLog log_;
    std::unique_ptr<ScriptRun> run_;
};

}  // namespace checkers
