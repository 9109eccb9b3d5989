#pragma once

#include <string_view>

namespace checkers {

// Where the rules engine writes its diagnostic lines. The match adapts it to the device log, the
// analysis tool to stderr; the engine writes only warnings and errors, each text exactly as meant.
class RulesLog {
  public:
    enum class Level { Warning, Error };

    virtual ~RulesLog() = default;

    void Warning(std::string_view text) { DoWrite(Level::Warning, text); }
    void Error(std::string_view text) { DoWrite(Level::Error, text); }

  private:
    virtual void DoWrite(Level level, std::string_view text) = 0;
};

// Throws every line away: for benchmarks and for callers that only want results.
class NullRulesLog final : public RulesLog {
  private:
    void DoWrite(Level, std::string_view) override {}
};

}  // namespace checkers
