#include "desktop/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"

namespace checkers {
namespace {

// The calls a save makes, in order, as the recording calls below see them.
std::vector<std::string> made;

int RecordSync(int fd) {
    struct stat about {};
    fstat(fd, &about);
    made.push_back(S_ISDIR(about.st_mode) ? "sync folder" : "sync file");
    return ::fsync(fd);
}
int RecordRename(const char* from, const char* to) {
    made.push_back("rename");
    return ::rename(from, to);
}
int FailSync(int) {
    errno = EIO;
    return -1;
}
int FailRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A power cut keeps the old file or the new one only when the new content is on the disk before
// the rename, and the rename is on the disk before the save is taken as done.
TEST(AtomicFileTest, TheContentIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    test::TempFolder temp;
    made.clear();
    const auto fill = [](int fd) {
        made.push_back("write");
        return WriteAll(fd, "new\n");
    };
    EXPECT_EQ(WriteAtomically(temp.path(), "match", fill, {}, DurableCalls{RecordSync, RecordRename}), "");
    EXPECT_EQ(made, (std::vector<std::string>{"write", "sync file", "rename", "sync folder"}));
    EXPECT_EQ(test::ReadText(temp / "match"), "new\n");
}

TEST(AtomicFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryOne) {
    struct Case {
        const char* what;
        bool written;
        DurableCalls calls;
    };
    const Case cases[] = {
        {"the write fails", false, {}},
        {"the sync fails", true, {FailSync, ::rename}},
        {"the rename fails", true, {::fsync, FailRename}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        test::WriteText(temp / "match", "old\n");
        const bool written = c.written;
        const auto fill = [written](int fd) {
            if (!written)
                errno = ENOSPC;
            return written && WriteAll(fd, "new\n");
        };
        EXPECT_NE(WriteAtomically(temp.path(), "match", fill, {}, c.calls), "");
        EXPECT_EQ(FilesIn(temp.path()), std::vector<std::string>{"match"});
        EXPECT_EQ(test::ReadText(temp / "match"), "old\n");
    }
}

}  // namespace
}  // namespace checkers
