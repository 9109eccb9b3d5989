#include "desktop/FileLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "desktop/UserFolders.h"

namespace checkers {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Plain:
            return "PLAIN";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

// "2024-05-01T12:34:56.789Z": UTC, so that lines from before and after a clock change still sort.
std::string Timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];  // room for any int the fields could hold, so nothing is ever cut
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

FileLog::FileLog(std::filesystem::path folder, bool echo_to_stderr, std::uintmax_t max_bytes)
    : path_(folder.empty() ? std::filesystem::path() : folder / kFileName),
      echo_(echo_to_stderr),
      max_bytes_(std::max<std::uintmax_t>(max_bytes, kMinMaxBytes)) {
    if (folder.empty()) {
        FallBackToStderr("no folder for it (no home folder found)");
        return;
    }
    if (auto failure = MakePrivateFolder(folder); !failure.empty()) {
        FallBackToStderr(failure);
        return;
    }
    Open(false);
}

FileLog::~FileLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileLog::Open(bool truncate) {
    // Without waiting, and only onto a regular file: a FIFO in the log's place would hold the game up
    // at its first line, and a device would take the lines and their bound with them.
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    int fd = open(path_.c_str(), flags, 0600);
    if (fd < 0) {
        FallBackToStderr(std::generic_category().message(errno));
        return;
    }
    struct stat info {};
    const bool statted = fstat(fd, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode)) {
        const std::string reason = statted ? "not a regular file" : std::generic_category().message(errno);
        close(fd);
        FallBackToStderr(reason);
        return;
    }
    fcntl(fd, F_SETFL, O_APPEND);
    size_ = static_cast<std::uintmax_t>(info.st_size);
    file_ = fdopen(fd, "a");
    if (file_ == nullptr) {
        close(fd);
        FallBackToStderr(std::generic_category().message(errno));
    }
}

void FileLog::Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    auto previous = path_;
    previous += kPreviousSuffix;
    // Should the rename fail, truncating still keeps the file within its bound.
    bool renamed = std::rename(path_.c_str(), previous.c_str()) == 0;
    Open(!renamed);
}

void FileLog::FallBackToStderr(const std::string& reason) {
    stderr_only_ = true;
    std::fprintf(stderr, "checkers: cannot write the log file %s (%s); the log goes to stderr only\n",
                 path_.empty() ? "" : path_.c_str(), reason.c_str());
}

void FileLog::DoWrite(LogLevel level, std::string_view text) {
    std::string line = Timestamp();
    line.append(" ").append(LevelName(level)).append(" ").append(text).push_back('\n');
    // A single line longer than the whole bound is cut, so that no line can break the bound.
    if (line.size() > max_bytes_) {
        line.resize(static_cast<std::size_t>(max_bytes_));
        line.back() = '\n';
    }
    std::lock_guard lock(mutex_);
    if (!stderr_only_) {
        WriteToFile(line);
    }
    if (echo_ || stderr_only_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void FileLog::WriteToFile(const std::string& line) {
    if (size_ > 0 && size_ + line.size() > max_bytes_) {
        Rotate();
        if (stderr_only_) {
            return;
        }
    }
    // Flushed at once: the lines that matter most are the ones written just before a crash.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
        int error = errno;
        std::fclose(file_);
        file_ = nullptr;
        FallBackToStderr(std::generic_category().message(error));
        return;
    }
    size_ += line.size();
}

}  // namespace checkers
