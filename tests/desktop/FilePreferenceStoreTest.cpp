#include "desktop/FilePreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <limits>
#include <set>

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
    // The temporary file of each save has become the file itself; beside it only the lock.
    std::vector<std::string> names = FileNames(folder);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"preferences", "preferences.lock"}));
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
    EXPECT_FALSE(std::filesystem::exists(file)) << "a store that was only read wrote something";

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

// A phone ends a game in the background with a kill: every change made before it is kept, and the
// changes of a batch cut short by it are all lost together.
TEST_F(FilePreferenceStoreTest, EveryChangeOutlivesAKilledProcessAndABatchIsAllOrNothing) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        FakeLog child_log;
        FilePreferenceStore store(child_log, folder);
        store.SetInt("COINS", 42);
        store.Flush();
        store.SetInt("SOUND", 0);  // never flushed, kept all the same
        {
            PreferenceStore::Batch purchase(store);
            store.SetInt("COINS", 22);
            store.Flush();
            store.SetInt("BOARD3", 1);
            raise(SIGKILL);
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    FilePreferenceStore store(log, folder);
    EXPECT_EQ(store.GetInt("COINS"), 42);
    EXPECT_EQ(store.GetInt("SOUND", 1), 0);
    EXPECT_EQ(store.GetInt("BOARD3"), 0);
    EXPECT_TRUE(log.lines.empty());
    // The batch, closed, saves its changes as one.
    {
        PreferenceStore::Batch purchase(store);
        store.SetInt("COINS", 22);
        store.SetInt("BOARD3", 1);
        EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 42}, {"SOUND", 0}}));
    }
    EXPECT_EQ(ReadText(file), FormatPreferences({{"BOARD3", 1}, {"COINS", 22}, {"SOUND", 0}}));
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
// What goes aside is what the reader took in, the first MiB: a file that never ends (a link to a
// device) must not fill the disk.
TEST_F(FilePreferenceStoreTest, AnOversizedFileHasWhatWasReadKeptAside) {
    std::string damaged = "# checkers preferences 1\nCOINS 12\n";
    const std::string filler = "NOTE " + std::string(100, 'x') + "\n";
    while (damaged.size() < 3 * (1 << 20) / 2) {
        damaged += filler;
    }
    damaged += "SOUND 0\n# end\n";  // past the read limit: neither read nor kept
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
    EXPECT_EQ(kept.size(), kMaxPreferenceFileBytes);
    EXPECT_TRUE(kept == damaged.substr(0, kMaxPreferenceFileBytes));
    // What replaced the file is merged with, not written over: this copy changed nothing.
    EXPECT_EQ(ReadText(file), FormatPreferences({}));
}

// A whole file of exactly the read limit is read whole; one line more makes a file over the limit,
// damaged even where the cut falls between two lines, and what was read of it (the limit) is kept
// aside.
TEST_F(FilePreferenceStoreTest, AFileOverTheReadLimitIsDamagedWhereverTheCutFalls) {
    std::string limit = "# checkers preferences 1\nCOINS 12\n";
    const std::string end = "# end\n";
    while (kMaxPreferenceFileBytes - limit.size() - end.size() > 105)
        limit += "PAD " + std::string(95, '0') + "\n";
    limit += "PAD " + std::string(kMaxPreferenceFileBytes - limit.size() - end.size() - 5, '0') + "\n" + end;
    ASSERT_EQ(limit.size(), kMaxPreferenceFileBytes);
    struct Case {
        std::string text;
        bool damaged;
    };
    const Case cases[] = {{limit, false}, {limit + "SOUND 0\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteText(file, c.text);
        log.Clear();
        {
            FilePreferenceStore store(log, folder);
            EXPECT_EQ(store.GetInt("COINS"), 12);
            EXPECT_EQ(log.lines.size(), c.damaged ? 1u : 0u);
            store.SetInt("COINS", 13);
        }
        EXPECT_EQ(std::filesystem::exists(folder / "preferences.corrupt"), c.damaged);
        if (c.damaged) {
            EXPECT_EQ(ReadText(folder / "preferences.corrupt"), c.text.substr(0, kMaxPreferenceFileBytes));
        }
    }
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
    EXPECT_EQ(names, (std::vector<std::string>{"script.prefs", "script.prefs.corrupt", "script.prefs.lock"}));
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
        EXPECT_EQ(store.trouble(), PreferenceStore::Trouble::None);
        log.Clear();
        store.SetInt("COINS", 5);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("Cannot save the preferences"), std::string::npos)
            << log.lines[0].text;
        EXPECT_EQ(store.trouble(), PreferenceStore::Trouble::InMemoryOnly);
        EXPECT_EQ(store.GetInt("COINS"), 5);
        // Said once, not at every change.
        store.SetInt("COINS", 6);
        store.Flush();
        EXPECT_EQ(log.lines.size(), 1u);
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

// The player's file is there but cannot be read: the game plays on in memory, says so, and never
// writes over the coins and themes that the file may hold.
TEST_F(FilePreferenceStoreTest, AFileThatCannotBeReadIsLeftAsItWasFound) {
    struct Case {
        const char* what;
        bool needsNonRoot;  // root reads a file whatever its permissions
        void (*make)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"a folder in the file's place", false,
         [](const std::filesystem::path& f) {
             std::filesystem::create_directories(f / "inside");
             WriteText(f / "inside" / "note", "kept");
         }},
        {"a file without read permission", true,
         [](const std::filesystem::path& f) {
             WriteText(f, FormatPreferences({{"COINS", 40}, {"BOARD3", 1}}));
             chmod(f.c_str(), 0200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && geteuid() == 0) {
            continue;  // the folder case stands for it
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make(file);
        struct stat before {};
        ASSERT_EQ(lstat(file.c_str(), &before), 0);
        log.Clear();
        {
            FilePreferenceStore store(log, folder);
            EXPECT_EQ(store.GetInt("COINS"), 0);
            EXPECT_EQ(store.trouble(), PreferenceStore::Trouble::InMemoryOnly);
            store.SetInt("COINS", 1);
            store.Flush();
            EXPECT_EQ(store.GetInt("COINS"), 1) << "the game goes on with what it has";
        }
        ASSERT_EQ(log.lines.size(), 1u) << "said once";
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find("Cannot read the preference file"), std::string::npos)
            << log.lines[0].text;
        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        std::vector<std::string> names = FileNames(folder);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"preferences", "preferences.lock"}));
    }
    chmod(file.c_str(), 0600);
    if (geteuid() != 0) {
        EXPECT_EQ(ReadText(file), FormatPreferences({{"BOARD3", 1}, {"COINS", 40}}));
    }
}

// A second copy of the game on the same file finds it in use: it may read, it never writes.
TEST_F(FilePreferenceStoreTest, ASecondStoreOnTheSameFileOnlyReads) {
    FilePreferenceStore first(log, folder);
    EXPECT_EQ(first.sharing(), FilePreferenceStore::Sharing::Alone);
    first.SetInt("COINS", 18);
    FakeLog second_log;
    {
        FilePreferenceStore second(second_log, folder);
        EXPECT_EQ(second.sharing(), FilePreferenceStore::Sharing::InUse);
        EXPECT_EQ(second.trouble(), PreferenceStore::Trouble::InMemoryOnly);
        ASSERT_EQ(second_log.lines.size(), 1u);
        EXPECT_NE(second_log.lines[0].text.find("in use by another copy"), std::string::npos);
        EXPECT_EQ(second.GetInt("COINS"), 18);
        second.SetInt("COINS", 36);
        second.Flush();
    }
    EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 18}}));
    first.SetInt("COINS", 19);
    EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 19}}));
}

// Where no lock can be had, two copies at once merge their saves: both copies' coins count, and each
// keeps the settings it changed.
TEST_F(FilePreferenceStoreTest, WithoutALockSavesMergeWithTheFile) {
    std::filesystem::create_directories(folder / "preferences.lock");  // no lock can be taken on this
    WriteText(file, FormatPreferences({{"COINS", 10}, {"BOARD2", 1}}));
    const std::set<std::string, std::less<>> totals = {"COINS"};
    FilePreferenceStore a(log, folder, FilePreferenceStore::kFileName, totals);
    FilePreferenceStore b(log, folder, FilePreferenceStore::kFileName, totals);
    EXPECT_EQ(a.sharing(), FilePreferenceStore::Sharing::Unguarded);
    EXPECT_EQ(a.trouble(), PreferenceStore::Trouble::None);
    a.SetInt("COINS", 12);
    b.SetInt("COINS", 13);
    b.SetInt("MUSTKILL", 0);
    a.SetInt("COINS", 14);
    a.SetInt("SOUND", 0);
    EXPECT_EQ(ReadText(file),
              FormatPreferences({{"BOARD2", 1}, {"COINS", 17}, {"MUSTKILL", 0}, {"SOUND", 0}}));
}

// The lock file removed while the game runs lets a second copy start; from then on neither copy's
// saves lose the other's coins, and a third copy finds the preferences in use.
TEST_F(FilePreferenceStoreTest, ALockFileRemovedWhileRunningLosesNeitherCopysCoins) {
    const std::set<std::string, std::less<>> totals = {"COINS"};
    FilePreferenceStore a(log, folder, FilePreferenceStore::kFileName, totals);
    a.SetInt("COINS", 10);
    std::filesystem::remove(folder / "preferences.lock");
    FakeLog second_log;
    FilePreferenceStore b(second_log, folder, FilePreferenceStore::kFileName, totals);
    EXPECT_EQ(b.sharing(), FilePreferenceStore::Sharing::Alone);
    b.SetInt("COINS", 15);
    a.SetInt("COINS", 13);
    EXPECT_EQ(a.sharing(), FilePreferenceStore::Sharing::Unguarded);
    EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 18}}));
    b.SetInt("COINS", 16);
    EXPECT_EQ(ReadText(file), FormatPreferences({{"COINS", 19}}));
    FakeLog third_log;
    FilePreferenceStore c(third_log, folder, FilePreferenceStore::kFileName, totals);
    EXPECT_EQ(c.sharing(), FilePreferenceStore::Sharing::InUse);
    // Alone again where nobody took the lock meanwhile.
    FakeLog lone_log;
    test::TempFolder other;
    FilePreferenceStore lone(lone_log, other.path(), FilePreferenceStore::kFileName, totals);
    std::filesystem::remove(other / "preferences.lock");
    lone.SetInt("COINS", 1);
    EXPECT_EQ(lone.sharing(), FilePreferenceStore::Sharing::Alone);
    EXPECT_TRUE(std::filesystem::exists(other / "preferences.lock"));
}

// Where no lock guards the file, a purchase is checked against the balance as the other copy left it:
// both copies show 20 coins, the first to buy spends them, the second's purchase is refused whole.
TEST_F(FilePreferenceStoreTest, APurchaseTheMergedBalanceCannotPayIsRefusedWhole) {
    std::filesystem::create_directories(folder / "preferences.lock");  // no lock can be taken on this
    WriteText(file, FormatPreferences({{"COINS", 20}}));
    const std::set<std::string, std::less<>> totals = {"COINS"};
    FilePreferenceStore a(log, folder, FilePreferenceStore::kFileName, totals);
    FilePreferenceStore b(log, folder, FilePreferenceStore::kFileName, totals);
    const auto buy = [](PreferenceStore& store, const char* theme) {
        PreferenceStore::Batch purchase(store);
        store.SetInt(theme, 1);
        store.SetInt("COINS", store.GetInt("COINS") - 20);
        return purchase.Commit();
    };
    EXPECT_TRUE(buy(a, "BOARD2"));
    EXPECT_FALSE(buy(b, "PIECE3"));
    EXPECT_EQ(ReadText(file), FormatPreferences({{"BOARD2", 1}, {"COINS", 0}}));
    // The refused copy holds what the file holds, and a gain still adds up.
    EXPECT_EQ(b.GetInt("COINS"), 0);
    EXPECT_EQ(b.GetInt("PIECE3"), 0);
    EXPECT_EQ(b.GetInt("BOARD2"), 1);
    b.SetInt("COINS", 2);
    EXPECT_EQ(ReadText(file), FormatPreferences({{"BOARD2", 1}, {"COINS", 2}}));
}

TEST_F(FilePreferenceStoreTest, TemporaryFilesLeftByKillsGoAtTheNextStart) {
    std::filesystem::create_directories(folder);
    WriteText(file, FormatPreferences({{"COINS", 3}}));
    for (const char* name : {"preferences.tmp.a1B2c3", "preferences.corrupt.tmp.Zz9y8X"}) {
        WriteText(folder / name, "left by a kill");
    }
    const std::vector<std::string> others = {"notes.tmp.abcdef", "preferences.old", "preferences.tmp.toolong",
                                             "preferences2.tmp.abcdef"};
    for (const std::string& name : others) {
        WriteText(folder / name, "not ours");
    }
    FilePreferenceStore store(log, folder);
    std::vector<std::string> names = FileNames(folder);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {"preferences", "preferences.lock"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(store.GetInt("COINS"), 3);
}

// What the store writes, its reader takes in whole at the next start: a file of very many keys is cut
// to the most the store keeps, and no more keys are taken than that.
TEST_F(FilePreferenceStoreTest, WhatIsWrittenIsAlwaysWithinWhatIsRead) {
    std::string many = "# checkers preferences 1\n";
    for (std::size_t i = 0; many.size() < kMaxPreferenceFileBytes - 200; ++i) {
        many += "K" + std::string(56, 'x') + std::to_string(i) + " -2147483648\n";
    }
    many += "# end\n";
    std::filesystem::create_directories(folder);
    WriteText(file, many);
    {
        FilePreferenceStore store(log, folder);
        EXPECT_EQ(log.lines.size(), 1u);
        log.Clear();
        store.SetInt("NOTE", 20);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].text.find("already holds 1000 keys"), std::string::npos) << log.lines[0].text;
        EXPECT_EQ(store.GetInt("NOTE"), 0);
        // The game's own keys always have room.
        store.SetInt("COINS", 20);
        EXPECT_EQ(store.GetInt("COINS"), 20);
        store.Flush();
    }
    EXPECT_LE(std::filesystem::file_size(file), kMaxPreferenceFileBytes);
    log.Clear();
    FilePreferenceStore store(log, folder);
    EXPECT_TRUE(log.lines.empty()) << log.Texts().front();
    EXPECT_EQ(store.GetInt("COINS"), 20);
}

// Each damaged file found is kept under a name of its own, a few at most; past them the oldest goes.
TEST_F(FilePreferenceStoreTest, EachDamagedFileIsKeptUnderItsOwnName) {
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= 4; ++n) {
        WriteText(file, "COINS " + std::to_string(n) + "\n");  // no header: damaged
        FilePreferenceStore store(log, folder);
        EXPECT_EQ(store.GetInt("COINS"), n);
    }
    EXPECT_EQ(ReadText(folder / "preferences.corrupt"), "COINS 4\n");
    EXPECT_EQ(ReadText(folder / "preferences.corrupt.2"), "COINS 2\n");
    EXPECT_EQ(ReadText(folder / "preferences.corrupt.3"), "COINS 3\n");
    EXPECT_EQ(FileNames(folder).size(), 5u);
}

}  // namespace
}  // namespace checkers
