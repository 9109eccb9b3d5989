/*
 * Checks where the game's config and state folders are placed for given environment values, and
 * that folders made on the way get mode 0700 while existing ones keep theirs.
 */
#include "desktop/UserFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DesktopTestSupport.h"

namespace checkers {
namespace {

// An empty optional stands for an unset variable, which is a different case from one set to an
// empty string.
struct FolderCase {
    std::optional<std::string> xdg_config, xdg_state, home;
    std::string config, state;
};

TEST(UserFoldersTest, GameFoldersFollowTheBaseDirectoryRules) {
    const FolderCase cases[] = {
        {"/x/conf", "/x/state", "/home/u", "/x/conf/checkers", "/x/state/checkers"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/checkers", "/home/u/.local/state/checkers"},
        // Empty or relative values are to be ignored.
        {"", "relative/state", "/home/u", "/home/u/.config/checkers", "/home/u/.local/state/checkers"},
    };
    for (const auto& c : cases) {
        test::ScopedEnv config("XDG_CONFIG_HOME", c.xdg_config);
        test::ScopedEnv state("XDG_STATE_HOME", c.xdg_state);
        test::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(GameConfigFolder(), c.config);
        EXPECT_EQ(GameStateFolder(), c.state);
    }
}

TEST(UserFoldersTest, MakesMissingFoldersPrivateAndLeavesExistingOnes) {
    test::TempFolder temp;
    std::filesystem::create_directory(temp / "shared");
    // Set by hand because the mode of a new folder depends on the umask. 0755 differs from the
    // private 0700, so a changed folder would show.
    chmod((temp / "shared").c_str(), 0755);
    EXPECT_EQ(MakePrivateFolder(temp / "shared" / "a" / "b"), "");
    EXPECT_EQ(test::ModeOf(temp / "shared"), 0755u);
    EXPECT_EQ(test::ModeOf(temp / "shared" / "a"), 0700u);
    EXPECT_EQ(test::ModeOf(temp / "shared" / "a" / "b"), 0700u);
    // An empty answer means success, and asking again for an existing folder succeeds too.
    EXPECT_EQ(MakePrivateFolder(temp / "shared" / "a" / "b"), "");

    test::WriteText(temp / "file", "");
    EXPECT_NE(MakePrivateFolder(temp / "file"), "");
    EXPECT_NE(MakePrivateFolder(temp / "file" / "below"), "");
}

}  // namespace
}  // namespace checkers
