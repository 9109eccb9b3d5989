#include "desktop/FilePreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <limits>

#include "DesktopTestSupport.h"
#include "Fakes.h"

namespace checkers {
namespace {

using test::FileNames;
using test::ModeOf;
using test::ReadText;
using test::WriteText;

class FilePreferenceStoreTest : public ::testing::Test {
  protected:
    test::TempFolder temp;
    std::filesystem::path folder = temp / "config" / "checkers";
    std::filesystem::path file = folder / "preferences";
    FakeLog log;
};

// Every key the game keeps, each with a value of its own.
const PreferenceEntries kGameValues = {
    {"MUSTKILL", 0},
    {"CANMOVE", 1},
    {"CANKINGFLY", 2},
    {"PLAYERTOP", 3},
    {"PLAYERBOTTOM", -1},
    {"SOUND", 0},
    {"COINS", 120},
    {"BOARD2", 1},
    {"BOARD3", 4},
    {"BOARD4", 5},
    {"PIECE2", 6},
    {"PIECE3", 7},
    {"PIECE4", std::numeric_limits<std::int32_t>::max()},
    {"CONSENT", std::numeric_limits<std::int32_t>::min()},
    {"FirstTime", 1},
};

TEST_F(FilePreferenceStoreTest, ValuesComeBackFromTheFileInTheNextRun) {
    {
        FilePreferenceStore store(log, folder);
        for (const auto& [key, value] : kGameValues) {
            store.SetInt(key, value);
        }
        // No flush: closing the game saves.
    }
    {
        FilePreferenceStore store(log, folder);
        for (const auto& [key, value] : kGameValues) {
            EXPECT_EQ(store.GetInt(key, 99), value) << key;
        }
        EXPECT_EQ(store.GetInt("NEVERWRITTEN"), 0);
        EXPECT_EQ(store.GetInt("NEVERWRITTEN", 7), 7);
        store.SetInt("COINS", 130);
        store.Flush();
    }
    FilePreferenceStore store(log, folder);
    EXPECT_EQ(store.GetInt("COINS"), 130);
    EXPECT_EQ(store.GetInt("FirstTime"), 1);
    EXPECT_TRUE(log.lines.empty()) << log.Texts().front();
    // The temporary file of each save has become the file itself.
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"preferences"});
}

TEST_F(FilePreferenceStoreTest, FolderAndFileAreTheUsersAlone) {
    FilePreferenceStore store(log, folder);
    store.SetInt("COINS", 1);
    store.Flush();
    EXPECT_EQ(ModeOf(temp / "config"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(FilePreferenceStoreTest, SavesOnlyWhatChanged) {
    {
        FilePreferenceStore store(log, folder);
        EXPECT_EQ(store.GetInt("SOUND", 1), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "config")) << "a store that was only read wrote something";

    {
        FilePreferenceStore store(log, folder);
        store.SetInt("SOUND", 0);
    }
    struct stat before {};
    stat(file.c_str(), &before);
    {
        FilePreferenceStore store(log, folder);
        store.SetInt("SOUND", 0);  // the value it has
        store.Flush();
    }
    struct stat after {};
    stat(file.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was replaced with the same content";
}

TEST_F(FilePreferenceStoreTest, FlushedValueOutlivesAKilledProcess) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        FakeLog child_log;
        FilePreferenceStore store(child_log, folder);
        store.SetInt("COINS", 42);
        store.Flush();
        store.SetInt("SOUND", 0);  // never flushed: lost with the process
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    FilePreferenceStore store(log, folder);
    EXPECT_EQ(store.GetInt("COINS"), 42);
    EXPECT_EQ(store.GetInt("SOUND", 1), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilePreferenceStoreTest, DamagedFileKeepsItsValidEntriesAndIsKeptAside) {
    const std::string damaged =
        "# checkers preferences 1\n"
        "COINS 12\n"
        "garbage that is no entry\n"
        "MUSTKILL abc\n"
        "PLAYERTOP 99999999999\n"
        "SOUND 0\n"
        "\x01\x02 5\n"
        "BOARD2 1";  // the last line, cut short by a crash
    std::filesystem::create_directories(folder);
    WriteText(file, damaged);

    {
        FilePreferenceStore store(log, folder);
        EXPECT_EQ(store.GetInt("COINS"), 12);
        EXPECT_EQ(store.GetInt("SOUND", 1), 0);
        EXPECT_EQ(store.GetInt("MUSTKILL", 1), 1);
        EXPECT_EQ(store.GetInt("PLAYERTOP", 1), 1);
        EXPECT_EQ(store.GetInt("BOARD2"), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("damaged"), std::string::npos) << log.lines[0].text;
        // Nothing is replaced until the store saves.
        EXPECT_EQ(ReadText(file), damaged);
        store.Flush();
    }
    EXPECT_EQ(ReadText(folder / "preferences.corrupt"), damaged);
    EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 12}, {"SOUND", 0}}));

    log.Clear();
    FilePreferenceStore store(log, folder);
    EXPECT_EQ(store.GetInt("COINS"), 12);
    EXPECT_TRUE(log.lines.empty());
}

// Only the first MiB is read, but the copy kept aside is the player's whole file, every byte of it.
TEST_F(FilePreferenceStoreTest, AnOversizedFileIsKeptAsideWhole) {
    std::string damaged = "# checkers preferences 1\nCOINS 12\n";
    const std::string filler = "NOTE " + std::string(100, 'x') + "\n";
    while (damaged.size() < 3 * (1 << 20) / 2) {
        damaged += filler;
    }
    damaged += "SOUND 0\n# end\n";  // past the read limit: not read, but kept
    std::filesystem::create_directories(folder);
    WriteText(file, damaged);
    {
        FilePreferenceStore store(log, folder);
        EXPECT_EQ(store.GetInt("COINS"), 12);
        EXPECT_EQ(store.GetInt("SOUND", 1), 1);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        // Replaced by something else before the save: what goes aside is still the file as found.
        std::filesystem::rename(file, folder / "moved");
        WriteText(file, "# checkers preferences 1\n# end\n");
    }
    const std::string kept = ReadText(folder / "preferences.corrupt");
    EXPECT_EQ(kept.size(), damaged.size());
    EXPECT_TRUE(kept == damaged);
    EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 12}}));
}

TEST_F(FilePreferenceStoreTest, AFileOfTheCallersChoiceKeepsItsDamagedCopyBesideIt) {
    std::filesystem::create_directories(folder);
    WriteText(folder / "script.prefs", "COINS 4\n");  // no header: damaged
    {
        FilePreferenceStore store(log, folder, "script.prefs");
        EXPECT_EQ(store.GetInt("COINS"), 4);
        store.SetInt("SOUND", 0);
    }
    std::vector<std::string> names = FileNames(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"script.prefs", "script.prefs.corrupt"}));
    EXPECT_EQ(ReadText(folder / "script.prefs.corrupt"), "COINS 4\n");
    FilePreferenceStore store(log, folder, "script.prefs");
    EXPECT_EQ(store.GetInt("SOUND", 1), 0);
}

TEST_F(FilePreferenceStoreTest, UnwritableFolderKeepsValuesInMemory) {
    // A regular file where a parent folder should be stops writes even for root, which a
    // read-only folder would not.
    auto blocker = temp / "blocker";
    WriteText(blocker, "");
    auto blocked = blocker / "checkers";
    {
        FilePreferenceStore store(log, blocked);
        store.SetInt("COINS", 5);
        log.Clear();

        store.Flush();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("Cannot save the preferences"), std::string::npos)
            << log.lines[0].text;
        EXPECT_EQ(store.GetInt("COINS"), 5);
        store.SetInt("COINS", 6);
        EXPECT_EQ(store.GetInt("COINS"), 6);

        // Once the folder can be made, the closing save writes what was kept in memory.
        std::filesystem::remove(blocker);
    }
    FilePreferenceStore store(log, blocked);
    EXPECT_EQ(store.GetInt("COINS"), 6);
}

TEST_F(FilePreferenceStoreTest, KeysThatWouldBreakTheFileAreRefused) {
    {
        FilePreferenceStore store(log, folder);
        for (std::string_view key : {"", "TWO WORDS", "LINE\nBREAK", "TAB\tKEY", "# end"}) {
            log.Clear();
            store.SetInt(key, 1);
            EXPECT_EQ(store.GetInt(key, -1), -1) << key;
            ASSERT_EQ(log.lines.size(), 1u) << key;
            EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        }
        store.SetInt("COINS", 3);
    }
    log.Clear();
    FilePreferenceStore store(log, folder);
    EXPECT_EQ(store.GetInt("COINS"), 3);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace checkers
