#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/Log.h"

namespace checkers {

// Passes every line on to another log and also writes the errors to stderr, after the program's
// name: for the services at the edge of the machine, such as the preference file, whose troubles
// (a file that cannot be read, a save that fails) the person at the terminal should see at once
// rather than find in a log file later. With echo false it only passes lines on, for a program
// whose log already goes to stderr.
class ErrorEchoLog final : public Log {
  public:
    ErrorEchoLog(Log& log, std::string program, bool echo = true)
        : log_(log), program_(std::move(program)), echo_(echo) {}

  private:
    void DoWrite(LogLevel level, std::string_view text) override;

    Log& log_;
    const std::string program_;
    const bool echo_;
};

}  // namespace checkers
