#pragma once

// Small file helpers the game's own files share: reading with a limit, writing a whole buffer, and
// replacing a file atomically (a reader, or the next run after a crash, sees the old file or the
// new one, never a part).

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace checkers {

// Stands in an errno for a file that is there but is no regular file (a FIFO, a device, a folder).
constexpr int kNotRegularFile = -1;

// The text of an errno value, or of kNotRegularFile.
std::string ErrnoText(int error);

// Opens path for reading, only when it is a regular file (a symlink to one will do), and without
// waiting on it: a FIFO in a file's place would hold the game up for good. Gives the descriptor, or
// -1 with `error` set to the errno (ENOENT when nothing is there) or kNotRegularFile.
int OpenRegularFile(const std::filesystem::path& path, int& error);

// The name for a copy set aside of folder/base: base + suffix, then numbered ".2" up to `copies`, the
// first that is free, else the oldest of them, which gives way.
std::string AsideName(const std::filesystem::path& folder, const std::string& base, const std::string& suffix,
                      int copies);

// Reads from `fd`, starting at `offset`, until `bytes` holds more than `limit` bytes or the file
// ends. Gives 0 or the errno of the failure.
int ReadAt(int fd, off_t offset, std::size_t limit, std::string& bytes);

// Writes all of `bytes` to `fd`; false with errno set when it cannot. `beforeEachWrite`, when given,
// runs before every write call (a crash test's kill points).
bool WriteAll(int fd, std::string_view bytes, const std::function<void()>& beforeEachWrite = {});

// The calls that decide whether a save survives a power cut. Only their order tells a right save
// from a wrong one, and no kill of the process can see it, so a test may put its own in their place.
struct DurableCalls {
    int (*sync)(int fd) = ::fsync;
    int (*rename)(const char* from, const char* to) = ::rename;
};

// Writes a temporary file `name`.tmp.XXXXXX (mode 0600) next to folder/name (`fill` writes its
// content and leaves errno set when it fails), makes it durable, then renames it over the target and
// syncs the folder. `beforeRename`, when given, runs just before the rename. Gives "" on success,
// else the reason; a save that fails leaves no temporary file.
std::string WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                            const std::function<bool(int fd)>& fill,
                            const std::function<void()>& beforeRename = {}, const DurableCalls& calls = {});

}  // namespace checkers
