#pragma once

#include <string>
#include <unordered_map>

#include "server/RoomStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace checkers::server {

// The rooms in one SQLite file, in WAL mode. Each call is one transaction, committed before it
// returns, so a killed server loses nothing it has answered. Every value goes in as a bound
// parameter, never as SQL text. The file is held exclusively: one server to one file (several
// servers share rooms through a shared database instead).
class SqliteRoomStore final : public RoomStore {
  public:
    // Opens (or creates) the file; throws StoreError when it cannot.
    explicit SqliteRoomStore(const std::string& path);
    ~SqliteRoomStore() override;
    SqliteRoomStore(const SqliteRoomStore&) = delete;
    SqliteRoomStore& operator=(const SqliteRoomStore&) = delete;

    std::vector<StoredRoom> LoadAll() override;
    std::int64_t CreateRoom(const StoredRoom& room) override;
    void SeatFriend(std::int64_t room, const std::string& friendHash, std::int64_t now) override;
    void AddHop(std::int64_t room, std::int32_t game, std::int64_t n, const Hop& hop,
                const std::optional<Ending>& ending, std::int64_t now) override;
    void EndMatch(std::int64_t room, std::int32_t game, const Ending& ending, std::int64_t now) override;
    void StartMatch(std::int64_t room, std::int32_t game, std::int64_t now) override;
    std::vector<std::int64_t> RemoveIdle(std::int64_t cutoff) override;

  private:
    class Statement;
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what);
    void WriteEnding(std::int64_t room, std::int32_t game, const std::optional<Ending>& ending,
                     std::int64_t now);

    sqlite3* db_ = nullptr;
    // Each statement is prepared at its first use and kept, by the address of its text.
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace checkers::server
