/*
 * Reads and replaces files through POSIX descriptors, handing failures back as errno values or as
 * text. WriteAtomically has its callback fill a temporary file, syncs and closes it, then renames
 * it over the target, so the target's name leads to the old content or the complete new one. The
 * order matters: a rename before the sync could leave an incomplete file under the final name
 * after a power cut.
 */
#include "desktop/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace checkers {

std::string ErrnoText(int error) {
    // OpenRegularFile sets this value itself, so it is caught before the system's message lookup.
    if (error == kNotRegularFile)
        return "not a regular file";
    return std::generic_category().message(error);
}

int OpenRegularFile(const std::filesystem::path& path, int& error) {
    // O_NONBLOCK keeps a FIFO with no writer from hanging the open. The type is checked afterwards
    // on the descriptor, so the path cannot change in between.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        // Saved before close, which may overwrite errno.
        error = errno;
        close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = kNotRegularFile;
        close(fd);
        return -1;
    }
    error = 0;
    return fd;
}

// Gives the first name that cannot be dated, normally a free one, else the one written longest
// ago. Base "a", suffix ".bad" and 2 copies try "a.bad", then "a.bad.2".
std::string AsideName(const std::filesystem::path& folder, const std::string& base, const std::string& suffix,
                      int copies) {
    std::string chosen;
    std::filesystem::file_time_type oldest = std::filesystem::file_time_type::max();
    for (int n = 1; n <= copies; ++n) {
        std::string name = base + suffix + (n == 1 ? "" : "." + std::to_string(n));
        std::error_code error;
        const auto when = std::filesystem::last_write_time(folder / name, error);
        if (error)
            return name;
        if (when < oldest) {
            oldest = when;
            chosen = name;
        }
    }
    return chosen;
}

int ReadAt(int fd, off_t offset, std::size_t limit, std::string& bytes) {
    char buffer[8192];
    // The limit is tested between reads, so bytes can pass it: with limit 10000, full reads stop
    // at 16384.
    while (bytes.size() <= limit) {
        ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
    return 0;
}

bool WriteAll(int fd, std::string_view bytes, const std::function<void()>& beforeEachWrite) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (beforeEachWrite)
            beforeEachWrite();
        ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        // A short write is resumed from here.
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

std::string WriteAtomically(const std::filesystem::path& folder, const std::string& name,
                            const std::function<bool(int fd)>& fill,
                            const std::function<void()>& beforeRename, const DurableCalls& calls) {
    // In the target's folder because rename cannot cross file systems.
    std::string temp = (folder / (name + ".tmp.XXXXXX")).string();
    int fd = mkstemp(temp.data());  // made with mode 0600
    if (fd < 0) {
        return "cannot create a file in " + folder.string() + " (" + ErrnoText(errno) + ")";
    }
    std::string failure;
    if (!fill(fd)) {
        failure = "cannot write " + temp + " (" + ErrnoText(errno) + ")";
    } else if (calls.sync(fd) != 0) {
        failure = "cannot sync " + temp + " (" + ErrnoText(errno) + ")";
    }
    // Closed even after a failure, whose earlier message is kept.
    if (close(fd) != 0 && failure.empty()) {
        failure = "cannot close " + temp + " (" + ErrnoText(errno) + ")";
    }
    const auto target = folder / name;
    if (failure.empty() && beforeRename)
        beforeRename();
    if (failure.empty() && calls.rename(temp.c_str(), target.c_str()) != 0) {
        failure = "cannot rename " + temp + " to " + target.string() + " (" + ErrnoText(errno) + ")";
    }
    if (!failure.empty()) {
        unlink(temp.c_str());
        return failure;
    }
    // Makes the rename itself durable. The new file is in place whatever this gives, and some file
    // systems cannot sync a folder at all, so a failure here is not a failed save.
    if (int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        calls.sync(dir);
        close(dir);
    }
    return "";
}

}  // namespace checkers
