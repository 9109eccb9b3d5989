#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "server/RoomStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace checkers::server {

// The rooms in one SQLite file, in WAL mode. Each call is one transaction, committed before it
// returns, so a killed server loses nothing it has answered; in a batch, each call is a savepoint of
// the batch's one transaction, committed by EndBatch before anybody is answered. Every value goes in as a
// bound parameter, never as SQL text. One server to one file: a lock file beside it is held while the store
// is open (several servers share rooms through a shared database instead). The log is copied back into the
// file (a checkpoint, the only step that waits for the disk) by a thread of its own over a second connection,
// so no call waits on the disk.
class SqliteRoomStore final : public RoomStore {
  public:
    // Opens (or creates) the file; throws StoreError when it cannot.
    explicit SqliteRoomStore(const std::string& path);
    ~SqliteRoomStore() override;
    SqliteRoomStore(const SqliteRoomStore&) = delete;
    SqliteRoomStore& operator=(const SqliteRoomStore&) = delete;

    std::vector<StoredRoom> LoadAll() override;
    std::int64_t CreateRoom(const StoredRoom& room) override;
    void SeatFriend(std::int64_t room, const std::string& friendHash, const std::string& friendKeySalt,
                    std::int64_t now) override;
    void AddHop(std::int64_t room, std::int32_t game, std::int64_t n, const Hop& hop,
                const std::optional<Ending>& ending, std::int64_t now) override;
    void EndMatch(std::int64_t room, std::int32_t game, const Ending& ending, std::int64_t now) override;
    void StartMatch(std::int64_t room, std::int32_t game, std::int64_t now) override;
    std::vector<std::int64_t> RemoveIdle(std::int64_t cutoff) override;
    void BeginBatch() override;
    void EndBatch() override;

  private:
    class Statement;
    class Transaction;
    void Exec(const char* sql);
    // Brings a file made by an older server up to today's tables.
    void Migrate();
    bool HasColumn(const char* table, const char* column);
    [[noreturn]] void Fail(const char* what);
    void WriteEnding(std::int64_t room, std::int32_t game, const std::optional<Ending>& ending,
                     std::int64_t now);
    void Close();
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    void Checkpoints(std::string path);

    sqlite3* db_ = nullptr;
    int lockFile_ = -1;
    bool batching_ = false;   // between BeginBatch and EndBatch
    bool batchOpen_ = false;  // and the batch's transaction begun, at its first write

    // The checkpoint thread, woken when the log has grown.
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool logGrown_ = false;
    bool stopping_ = false;
    std::thread checkpointer_;

    // Each statement is prepared at its first use and kept, by the address of its text.
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace checkers::server
