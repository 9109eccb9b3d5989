#pragma once

#include <string_view>

namespace checkers {

enum class LogLevel { Plain, Warning, Error };

// The diagnostic log. Its lines are part of how the game behaves (tests read them back), so callers
// write exactly the text they mean and nothing is added here.
class Log {
  public:
    virtual ~Log() = default;

    void Write(LogLevel level, std::string_view text) { DoWrite(level, text); }
    void Plain(std::string_view text) { DoWrite(LogLevel::Plain, text); }
    void Warning(std::string_view text) { DoWrite(LogLevel::Warning, text); }
    void Error(std::string_view text) { DoWrite(LogLevel::Error, text); }

  private:
    virtual void DoWrite(LogLevel level, std::string_view text) = 0;
};

}  // namespace checkers
