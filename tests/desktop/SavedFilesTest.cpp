/*
 * Checks, on real files in a temporary folder, how the match in progress and finished games are
 * kept on disk, and which folder counts as the player's documents. The match store has one current
 * file, so its test is a single sequence in which each save, set-aside or removal acts on what the
 * step before left. Saved games instead pile up under new names. The folder look-up is driven
 * through environment variables and a small config file.
 */
#include "desktop/SavedFiles.h"

#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "Fakes.h"
#include "desktop/UserFolders.h"

namespace checkers {
namespace {

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before a test compares
    // them with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileMatchStoreTest, SavesReplaceTheFileWholeAndAnUnusableOneIsSetAside) {
    test::TempFolder temp;
    FakeLog log;
    // What a kill in the middle of a save leaves goes when the game starts again.
    std::filesystem::create_directory(temp / "config");
    test::WriteText(temp / "config" / "match.tmp.AbC123", "half a sa");
    FileMatchStore store(log, temp / "config");
    EXPECT_FALSE(store.Load());
    ASSERT_TRUE(store.Save("first\n"));
    ASSERT_TRUE(store.Save("second\n"));
    EXPECT_EQ(store.Load(), "second\n");
    // No temporary file is left behind, and the match is the player's alone.
    EXPECT_EQ(FilesIn(temp / "config"), std::vector<std::string>{"match"});
    EXPECT_EQ(test::ModeOf(temp / "config" / "match"), 0600u);
    store.SetAside();
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(test::ReadText(temp / "config" / "match.unreadable"), "second\n");
    store.Save("third\n");
    store.Remove();
    // The second call finds no file to remove; that must pass quietly, as the empty log below
    // confirms.
    store.Remove();
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(log.lines.empty());
    // Each one set aside is kept under a name of its own, the earlier ones too.
    store.Save("fourth\n");
    // The name match.unreadable is still taken by "second", so this one gets the suffix .2.
    store.SetAside();
    EXPECT_EQ(test::ReadText(temp / "config" / "match.unreadable"), "second\n");
    EXPECT_EQ(test::ReadText(temp / "config" / "match.unreadable.2"), "fourth\n");

    // A folder that cannot be made: the save says so and fails.
    test::WriteText(temp / "file", "");
    // The parent here is a regular file, so creating a folder under it fails whatever the user's
    // permissions.
    FileMatchStore blocked(log, temp / "file" / "config");
    EXPECT_FALSE(blocked.Save("x"));
    // Both stores share this log, so one line means the failed save reported once and nothing
    // earlier did.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].text.starts_with("Cannot save the match in progress: ")) << log.lines[0].text;
}

TEST(FolderDocumentsTest, AGameIsANewFileNeverWrittenOverAnother) {
    test::TempFolder temp;
    FolderDocuments documents(temp.path());
    const Documents::Saved first = documents.Save("game.pdn", "one");
    // The same name again: the number goes before the extension, giving game-2.pdn, and the first
    // file keeps its text.
    const Documents::Saved second = documents.Save("game.pdn", "two");
    EXPECT_EQ(first.where, (temp / "game.pdn").string());
    EXPECT_EQ(second.where, (temp / "game-2.pdn").string());
    EXPECT_EQ(test::ReadText(temp / "game.pdn"), "one");
    EXPECT_EQ(test::ReadText(temp / "game-2.pdn"), "two");
    // The folder was not created, and the failure comes back in the result: an empty path plus an
    // error text.
    const Documents::Saved missing = FolderDocuments(temp / "gone").Save("game.pdn", "x");
    EXPECT_EQ(missing.where, "");
    EXPECT_NE(missing.error.find("cannot create"), std::string::npos) << missing.error;
}

TEST(UserFoldersTest, DocumentsComeFromTheEnvironmentTheUserDirsFileOrHome) {
    test::TempFolder temp;
    // Papers must exist before the check that expects it, since a listed folder that is missing
    // gives home.
    std::filesystem::create_directories(temp / "home/Papers");
    std::filesystem::create_directories(temp / "docs");
    test::ScopedEnv home("HOME", (temp / "home").string());
    test::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    {
        test::ScopedEnv documents("XDG_DOCUMENTS_DIR", (temp / "docs").string());
        EXPECT_EQ(DocumentsFolder(), temp / "docs");
    }
    test::ScopedEnv documents("XDG_DOCUMENTS_DIR", std::nullopt);
    // Neither the variable nor a user-dirs file names a folder yet, so home is the last resort.
    EXPECT_EQ(DocumentsFolder(), temp / "home");
    std::filesystem::create_directories(temp / "home/.config");
    test::WriteText(temp / "home/.config/user-dirs.dirs",
                    "# made by xdg-user-dirs\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // The answer changes within one process, so the file is read afresh; its comment line is
    // skipped and $HOME expanded.
    EXPECT_EQ(DocumentsFolder(), temp / "home/Papers");
    // A documents folder that is not there: home.
    test::WriteText(temp / "home/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Nowhere\"\n");
    EXPECT_EQ(DocumentsFolder(), temp / "home");
}

}  // namespace
}  // namespace checkers
