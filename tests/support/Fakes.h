#pragma once

// Small stand-ins for the device services, for tests: everything stays in memory and can be read back.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace checkers {

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class FakeLog final : public Log {
  public:
    std::vector<LogLine> lines;

    // Number of lines whose text is exactly `text`.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    std::vector<std::string> Texts() const;
    void Clear() { lines.clear(); }

  private:
    void DoWrite(LogLevel level, std::string_view text) override {
        lines.push_back({level, std::string(text)});
    }
};

// Keeps writes in memory until a flush, and keeps what each flush made durable: what a crash after
// that flush would leave behind.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    Values values;
    // The values as of each flush, oldest first.
    std::vector<Values> flushed;
    Trouble troubleToReport = Trouble::None;

    bool Has(std::string_view key) const { return values.find(key) != values.end(); }

  private:
    std::int32_t DoGetInt(std::string_view key, std::int32_t fallback) const override;
    void DoSetInt(std::string_view key, std::int32_t value) override { values[std::string(key)] = value; }
    void DoFlush() override { flushed.push_back(values); }
    Trouble DoTrouble() const override { return troubleToReport; }
};

class FakeAudio final : public Audio {
  public:
    struct Played {
        std::string clip;
        float volume;
    };
    std::vector<Played> played;

  private:
    void DoPlay(std::string_view clip, float volume) override {
        played.push_back({std::string(clip), volume});
    }
};

class FakeDevice final : public Device {
  public:
    std::string language = "en";
    std::vector<std::string> opened;
    bool storeLinks = true;  // false: a device where a store link leads nowhere

  private:
    std::string DoSystemLanguage() const override { return language; }
    void DoOpenLink(std::string_view url) override { opened.emplace_back(url); }
    bool DoOpensStoreLinks() const override { return storeLinks; }
};

// Hands out seed, seed + 1, seed + 2, ... so a test is repeatable.
class FixedRandom final : public Random {
  public:
    explicit FixedRandom(std::uint64_t first = 12345) : next_(first) {}
    int calls = 0;

  private:
    std::uint64_t DoDefaultSeed() override {
        ++calls;
        return next_++;
    }
    std::uint64_t next_;
};

// The match in progress in memory; what was set aside is kept apart.
class MemoryMatchStore final : public MatchStore {
  public:
    std::optional<std::string> saved;
    std::vector<std::string> setAside;
    int saves = 0;

  private:
    std::optional<std::string> DoLoad() override { return saved; }
    bool DoSave(std::string_view text) override {
        saved = std::string(text);
        ++saves;
        return true;
    }
    void DoRemove() override { saved.reset(); }
    void DoSetAside() override {
        if (saved)
            setAside.push_back(*saved);
        saved.reset();
    }
};

// Saved games in memory, at a fixed time; `failure` makes every save fail with that reason.
class MemoryDocuments final : public Documents {
  public:
    std::map<std::string, std::string> files;
    std::string failure;

  private:
    LocalTime DoNow() const override { return {2026, 12, 25, 7, 5, 9}; }
    Saved DoSave(std::string_view name, std::string_view text) override {
        if (!failure.empty())
            return {"", failure};
        files[std::string(name)] = std::string(text);
        return {"/documents/" + std::string(name), ""};
    }
};

// Keeps what was copied. `works` false: every copy fails. `answerLater`: the answers wait for
// AnswerAll, as the page's browser answers a frame or so later.
class FakeClipboard final : public Clipboard {
  public:
    std::vector<std::string> copied;
    bool works = true;
    bool answerLater = false;

    // Gives the waiting answers, in the order asked.
    void AnswerAll() {
        std::vector<Done> due;
        due.swap(waiting_);
        for (Done& done : due)
            if (done)
                done(works);
    }

  private:
    void DoCopy(std::string_view text, Done done) override {
        if (works)
            copied.emplace_back(text);
        if (answerLater)
            waiting_.push_back(std::move(done));
        else if (done)
            done(works);
    }
    std::vector<Done> waiting_;
};

// All fakes together, and the Platform bundle over them (a clipboard included).
struct FakePlatform {
    FakePlatform() { platform.clipboard = &clipboard; }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeLog log;
    MemoryPreferenceStore prefs;
    FakeAudio audio;
    FakeDevice device;
    FixedRandom random;
    MemoryMatchStore matches;
    MemoryDocuments documents;
    FakeClipboard clipboard;
    Platform platform{log, prefs, audio, device, random, nullptr, &matches, &documents};
};

}  // namespace checkers
