#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/Log.h"

namespace checkers {

// The diagnostic log of a computer: timestamped lines with their level in "checkers.log" in the
// given folder (GameStateFolder() for the real one), optionally echoed to stderr.
//
// The file cannot grow without bound: when a line would take it past `max_bytes` it becomes
// "checkers.log.1" (replacing the one before) and a new file starts. When the file cannot be
// opened or written, one message says so on stderr and the log goes on to stderr alone.
class FileLog final : public Log {
  public:
    static constexpr const char* kFileName = "checkers.log";
    static constexpr const char* kPreviousSuffix = ".1";
    static constexpr std::uintmax_t kDefaultMaxBytes = 1 << 20;
    static constexpr std::uintmax_t kMinMaxBytes = 256;  // a smaller bound is raised to this

    explicit FileLog(std::filesystem::path folder, bool echo_to_stderr = false,
                     std::uintmax_t max_bytes = kDefaultMaxBytes);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

  private:
    void DoWrite(LogLevel level, std::string_view text) override;

    void WriteToFile(const std::string& line);
    void Open(bool truncate);
    void Rotate();
    void FallBackToStderr(const std::string& reason);

    const std::filesystem::path path_;
    const bool echo_;
    const std::uintmax_t max_bytes_;
    std::mutex mutex_;  // the log may be written from more than one thread
    std::FILE* file_ = nullptr;
    std::uintmax_t size_ = 0;
    bool stderr_only_ = false;
};

}  // namespace checkers
