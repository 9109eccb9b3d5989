// The files the game reads, each made hostile in one way, and what a run of the game over them must
// keep: it starts without waiting, pays and unlocks a theme, keeps the match, and leaves alone what it
// cannot read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "Fakes.h"
#include "desktop/FileLog.h"
#include "desktop/FilePreferenceStore.h"
#include "desktop/SavedFiles.h"

namespace checkers {
namespace {

using Path = std::filesystem::path;

std::string Junk(int count) {
    std::string lines;
    for (int n = 0; n < count; ++n)
        lines += "JUNK" + std::to_string(n) + " 1\n";
    return lines;
}

const std::string kHeader = "# checkers preferences 1\n";
const std::string kEnd = "# end\n";

void Fifo(const Path& file) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

void LinkToZero(const Path& file) {
    std::filesystem::create_symlink("/dev/zero", file);
}

// The kind of thing at a path, not followed through a link.
mode_t KindOf(const Path& file) {
    struct stat info {};
    return lstat(file.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST(HostileFilesTest, NoFileCanCostACoinHangTheGameOrFillTheDisk) {
    struct Row {
        const char* what;
        const char* file;  // made hostile, in the game's folder
        std::function<void(const Path&)> make;
        bool prefsKept;    // the purchase reaches the preference file; else the file is left alone
        const char* said;  // in the log or on stderr
    };
    const std::vector<Row> rows = {
        {"a store full of keys that are not the game's", "preferences",
         [](const Path& f) { test::WriteText(f, kHeader + "CONSENT 1\nCOINS 18\n" + Junk(998) + kEnd); },
         true, ""},
        {"a thousand junk keys before the game's", "preferences",
         [](const Path& f) { test::WriteText(f, kHeader + Junk(1000) + "CONSENT 1\nCOINS 18\n" + kEnd); },
         true, ""},
        {"lines ending in CR LF", "preferences",
         [](const Path& f) {
             test::WriteText(f, "# checkers preferences 1\r\nCONSENT 1\r\nCOINS 18\r\n# end\r\n");
         },
         true, ""},
        {"a FIFO for the preferences", "preferences", Fifo, false, "not a regular file"},
        {"the preferences a link to a device", "preferences", LinkToZero, false, "not a regular file"},
        {"a FIFO for the match", "match", Fifo, true, "not a regular file"},
        {"the match a link to a device", "match", LinkToZero, true, "not a regular file"},
        {"a FIFO for the log", "checkers.log", Fifo, true, "the log goes to stderr only"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempFolder temp;
        const Path folder = temp / "checkers";
        std::filesystem::create_directories(folder);
        test::WriteText(folder / "preferences", kHeader + "CONSENT 1\nCOINS 18\n" + kEnd);
        std::filesystem::remove(folder / row.file);
        row.make(folder / row.file);
        const mode_t kind = KindOf(folder / row.file);
        FakeLog log;
        ::testing::internal::CaptureStderr();
        {
            // A run as the window starts one: the log, the preferences, the match.
            FileLog fileLog(folder);
            FilePreferenceStore prefs(log, folder, FilePreferenceStore::kFileName, {"COINS"});
            FileMatchStore matches(log, folder);
            EXPECT_FALSE(matches.Load());
            // A rewarded video, then a purchase.
            prefs.SetInt("COINS", prefs.GetInt("COINS") + 20);
            PreferenceStore::Batch purchase(prefs);
            prefs.SetInt("BOARD2", 1);
            prefs.SetInt("COINS", prefs.GetInt("COINS") - 20);
            prefs.Flush();
            EXPECT_TRUE(purchase.Commit());
            EXPECT_EQ(prefs.GetInt("BOARD2"), 1);
            EXPECT_EQ(prefs.trouble() == PreferenceStore::Trouble::None, row.prefsKept);
            matches.Save("a match\n");
            fileLog.Plain("a line");
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        std::string said = err;
        for (const std::string& text : log.Texts())
            said += text + "\n";
        EXPECT_NE(said.find(row.said), std::string::npos) << said;
        if (row.prefsKept) {
            FakeLog again;
            FilePreferenceStore prefs(again, folder);
            EXPECT_EQ(prefs.GetInt("COINS"), 18);
            EXPECT_EQ(prefs.GetInt("BOARD2"), 1);
            EXPECT_EQ(prefs.GetInt("CONSENT"), 1);
            EXPECT_TRUE(again.lines.empty()) << again.Texts().front();
        }
        if (std::string(row.file) == "match") {
            EXPECT_EQ(test::ReadText(folder / "match"), "a match\n") << "a save replaces what was there";
        } else if (!row.prefsKept || std::string(row.file) != "preferences") {
            EXPECT_EQ(KindOf(folder / row.file), kind) << "left as it was found";
        }
        // Nothing grew past what the reader takes in.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (KindOf(entry.path()) == S_IFREG) {
                EXPECT_LE(std::filesystem::file_size(entry.path()), kMaxPreferenceFileBytes) << entry.path();
            }
        }
    }
}

}  // namespace
}  // namespace checkers
