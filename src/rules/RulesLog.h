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

// Passes every line on to another log, and remembers whether there was one: a reading of the squares
// that wrote no line can serve again while the squares stay as they were, with no line lost.
class WatchedRulesLog final : public RulesLog {
  public:
    explicit WatchedRulesLog(RulesLog& log) : log_(log) {}

    bool Wrote() const { return wrote_; }

  private:
    void DoWrite(Level level, std::string_view text) override {
        wrote_ = true;
        if (level == Level::Warning)
            log_.Warning(text);
        else
            log_.Error(text);
    }

    RulesLog& log_;
    bool wrote_ = false;
};

}  // namespace checkers
