#pragma once

// The files a computer keeps for the game besides its preferences: the match in progress, beside the
// preference file, and the games the player saves, among the player's documents.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/MatchStore.h"

namespace checkers {

// The match in progress as one small file. Every save writes a temporary file and renames it over
// the last one, so a kill at any moment leaves one whole save. A file set aside is renamed with
// kAsideSuffix (then numbered ".2" and ".3"; past those the oldest gives way) and never read again.
// Only a regular file is read, opened without waiting on it (a FIFO in its place would hold the game
// up): anything else is said in the log and no match is taken up.
class FileMatchStore final : public MatchStore {
  public:
    static constexpr const char* kFileName = "match";
    static constexpr const char* kAsideSuffix = ".unreadable";
    static constexpr int kAsideCopies = 3;

    // `folder` is made (owner-only) at the first save. `log` must outlive the store.
    FileMatchStore(Log& log, std::filesystem::path folder, std::string fileName = kFileName);

  private:
    std::optional<std::string> DoLoad() override;
    bool DoSave(std::string_view text) override;
    void DoRemove() override;
    void DoSetAside() override;

    Log& log_;
    std::filesystem::path folder_;
    std::string fileName_;
};

// Games saved by the player, as new files in one folder (DocumentsFolder() for the real one). A
// fixed time stands in for the clock where runs must repeat (scripts).
class FolderDocuments final : public Documents {
  public:
    explicit FolderDocuments(std::filesystem::path folder, std::optional<LocalTime> fixedTime = {})
        : folder_(std::move(folder)), fixedTime_(fixedTime) {}

  private:
    LocalTime DoNow() const override;
    Saved DoSave(std::string_view name, std::string_view text) override;

    std::filesystem::path folder_;
    std::optional<LocalTime> fixedTime_;
};

}  // namespace checkers
