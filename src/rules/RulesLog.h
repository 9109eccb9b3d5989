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

    // Whether lines are kept at all; a log that throws them away spares the engine writing them.
    virtual bool Keeps() const { return true; }

  private:
    virtual void DoWrite(Level level, std::string_view text) = 0;
};

// Throws every line away: for benchmarks and for callers that only want results.
class NullRulesLog final : public RulesLog {
  public:
    bool Keeps() const override { return false; }

  private:
    void DoWrite(Level, std::string_view) override {}
};

}  // namespace checkers
