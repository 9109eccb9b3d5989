/*
 * Keeps rooms and the hops of their matches in one SQLite database. Each writing call opens a
 * Transaction and commits it at its end, so a throw on the way undoes the call; inside a batch the
 * same object is a savepoint, and EndBatch makes the one real commit. One server at a time holds a
 * file, through a lock file beside it. For a database on disk, a second thread with its own
 * connection copies the write-ahead log back, so that commits need not wait for that work.
 */
#include "server/SqliteRoomStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <utility>

#include "server/SqliteCalls.h"

namespace checkers::server {

namespace {

// The code's UNIQUE is what makes CreateRoom fail on a taken one, and the key of hops refuses the
// same hop number twice in a match. WITHOUT ROWID stores the hops in key order, the order LoadAll
// reads them in.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS rooms (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    mandatory_capture INTEGER NOT NULL,
    backward_capture INTEGER NOT NULL,
    flying_kings INTEGER NOT NULL,
    creator_side INTEGER NOT NULL,
    creator_hash TEXT NOT NULL,
    friend_hash TEXT NOT NULL DEFAULT '',
    friend_key_salt TEXT NOT NULL DEFAULT '',
    game INTEGER NOT NULL,
    winner INTEGER,
    reason TEXT,
    last_activity INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS rooms_by_activity ON rooms(last_activity);
CREATE TABLE IF NOT EXISTS hops (
    room INTEGER NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    game INTEGER NOT NULL,
    n INTEGER NOT NULL,
    from_square INTEGER NOT NULL,
    to_square INTEGER NOT NULL,
    PRIMARY KEY (room, game, n)
) WITHOUT ROWID;
)";

// winner: 0 Bottom, 1 Top, 2 a draw; NULL while the match goes on.
constexpr std::int64_t kDrawWinner = 2;

// Pages in the log before the checkpoint thread is woken (it also looks once a second).
constexpr int kCheckpointPages = 1000;

sqlite3* Open(const std::string& path) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use one
    // at the same time. The checkpoint thread opens its own for that reason.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        // A failed open can still hand back a handle that must be closed, and the message has to
        // be copied before that. Closing a null handle does nothing.
        sqlite3_close(db);
        throw StoreError("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

}  // namespace

// Runs no SQL: the transaction begins with the batch's first write, so a batch that writes nothing
// never takes the write lock.
void SqliteRoomStore::BeginBatch() {
    batching_ = true;
    batchOpen_ = false;
}

void SqliteRoomStore::EndBatch() {
    const bool open = batchOpen_;
    // Cleared before anything below can throw, so the store is out of the batch whether or not it
    // was kept.
    batching_ = batchOpen_ = false;
    if (!open) {
        return;
    }
    // Some failures (a full disk, an I/O error) take the whole transaction back by themselves.
    if (sqlite3_get_autocommit(db_) != 0) {
        throw StoreError("database: the batch was rolled back");
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db_);
        // A COMMIT can fail and leave the transaction open, and the next BEGIN would then be
        // refused.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw StoreError("cannot commit: " + why);
    }
}

SqliteRoomStore::SqliteRoomStore(const std::string& path) {
    const bool inMemory = path.empty() || path == ":memory:";
    if (!inMemory) {
        const std::string lockPath = path + "-lock";
        // A file of its own, because SQLite keeps POSIX locks on the database and closing another
        // descriptor of it in this process would drop them. O_CLOEXEC keeps a program started from
        // here from inheriting the descriptor and, with it, the lock.
        lockFile_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFile_ < 0) {
            throw StoreError("cannot open " + lockPath);
        }
        // Does not wait: a second server fails at once. The system drops the lock when the process
        // ends, so a lock file left behind blocks nobody.
        if (::flock(lockFile_, LOCK_EX | LOCK_NB) != 0) {
            ::close(lockFile_);
            lockFile_ = -1;
            throw StoreError(path + " is in use by another server");
        }
    }
    try {
        db_ = Open(path);
        // WAL: a commit is an append to the log, and readers never wait for it. NORMAL syncs the log
        // at checkpoints only: a killed server keeps every commit (they are in the system's cache of
        // the file); only the machine losing power could take back the last ones.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        // SQLite has this off by default on each connection; without it, removing a room would
        // leave its hops behind.
        Exec("PRAGMA foreign_keys=ON");
        Exec(kSchema);
        // Needed after the schema, since CREATE TABLE IF NOT EXISTS leaves an existing table
        // without the newer column.
        Migrate();
        if (!inMemory) {
            // Commits no longer copy the log back themselves; the checkpoint thread does.
            sqlite3_wal_hook(db_, &SqliteRoomStore::OnCommit, this);
            checkpointer_ = std::thread(&SqliteRoomStore::Checkpoints, this, path);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so the lock file, the
        // handle and the statements are released here.
        Close();
        throw;
    }
}

SqliteRoomStore::~SqliteRoomStore() {
    Close();
}

void SqliteRoomStore::Close() {
    // The checkpoint thread goes first, so that its connection is closed before this one. The
    // statements are finalized next, because sqlite3_close refuses a connection that still has
    // some.
    if (checkpointer_.joinable()) {
        {
            const std::lock_guard lock(checkpointMutex_);
            // Set under the mutex, so the change cannot fall between the thread's test of the flag
            // and its wait, where the wake-up would be lost.
            stopping_ = true;
        }
        checkpointWanted_.notify_one();
        checkpointer_.join();
    }
    for (const auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    statements_.clear();
    // The last connection to close copies the log back and removes it.
    sqlite3_close(db_);
    db_ = nullptr;
    // Let go last, so another server cannot get in while the database is still being closed.
    if (lockFile_ >= 0) {
        ::close(lockFile_);
        lockFile_ = -1;
    }
}

// SQLite calls this on the committing thread, with the pages now in the log. It only raises a flag
// and wakes the other thread, so the commit is not held up; a result other than SQLITE_OK would be
// passed on as an error of the commit.
int SqliteRoomStore::OnCommit(void* self, sqlite3*, const char*, int pages) {
    auto& store = *static_cast<SqliteRoomStore*>(self);
    if (pages >= kCheckpointPages) {
        {
            const std::lock_guard lock(store.checkpointMutex_);
            store.logGrown_ = true;
        }
        store.checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteRoomStore::Checkpoints(std::string path) {
    sqlite3* db = nullptr;
    try {
        db = Open(path);
    } catch (const StoreError&) {
        // Without it the log only grows until the store closes; the rooms are still kept.
        return;
    }
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        checkpointWanted_.wait_for(lock, std::chrono::seconds(1), [this] { return logGrown_ || stopping_; });
        if (stopping_) {
            break;
        }
        // Lowered before the mutex is released, so a commit during the checkpoint can raise it
        // again for another round. The mutex is free during the copying, or OnCommit would wait
        // for the disk.
        logGrown_ = false;
        lock.unlock();
        // Passive: copies what it can without holding up a writer, and the writer starts the log
        // over once all of it is copied.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
}

void SqliteRoomStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(sql);
    }
}

bool SqliteRoomStore::HasColumn(const char* table, const char* column) {
    Statement columns(*this, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    return columns.Bind(1, std::string(table)).Bind(2, std::string(column)).Step();
}

void SqliteRoomStore::Migrate() {
    // Files from before joins carried a request key: their friends' seats have no salt.
    if (!HasColumn("rooms", "friend_key_salt")) {
        Exec("ALTER TABLE rooms ADD COLUMN friend_key_salt TEXT NOT NULL DEFAULT ''");
    }
}

void SqliteRoomStore::Fail(const char* what) {
    throw StoreError(std::string("database: ") + what + ": " + sqlite3_errmsg(db_));
}

std::vector<StoredRoom> SqliteRoomStore::LoadAll() {
    std::vector<StoredRoom> rooms;
    {
        // Its own block, so the statement is reset and its read ended before the hops are read.
        Statement select(
            *this,
            "SELECT id, code, mandatory_capture, backward_capture, flying_kings, creator_side, "
            "creator_hash, friend_hash, game, winner, reason, last_activity, friend_key_salt FROM rooms "
            "ORDER BY id");
        while (select.Step()) {
            StoredRoom room;
            room.id = select.Int(0);
            room.code = select.Text(1);
            room.rules = {select.Int(2) != 0, select.Int(3) != 0, select.Int(4) != 0};
            room.creatorSide = select.Int(5) == 1 ? Side::PlayerTop : Side::PlayerBottom;
            room.creatorHash = select.Text(6);
            room.friendHash = select.Text(7);
            room.game = static_cast<std::int32_t>(select.Int(8));
            // A null winner means the match goes on, so the room gets no result.
            if (!select.IsNull(9)) {
                const std::int64_t winner = select.Int(9);
                const std::optional<EndReason> reason = EndReasonFromName(select.Text(10));
                Ending ending;
                if (winner != kDrawWinner) {
                    ending.winner = winner == 1 ? Side::PlayerTop : Side::PlayerBottom;
                }
                // A reason whose name is not known is read as Abandoned, so one odd row does not
                // stop the loading.
                ending.reason = reason.value_or(EndReason::Abandoned);
                room.result = ending;
            }
            room.lastActivity = select.Int(11);
            room.friendKeySalt = select.Text(12);
            rooms.push_back(std::move(room));
        }
    }
    // The hops in one pass, in key order, handed to their rooms (which are in id order too).
    Statement hops(*this,
                   "SELECT h.room, h.from_square, h.to_square FROM hops h JOIN rooms r ON r.id = h.room "
                   "AND r.game = h.game ORDER BY h.room, h.n");
    // Moves forward only, as both lists are sorted by room id. With rooms 3, 5 and 9 and hops of
    // 3, 3 and 9, it stands at 0, 0 and then 2, and room 5 keeps an empty list.
    std::size_t at = 0;
    while (hops.Step()) {
        const std::int64_t room = hops.Int(0);
        while (at < rooms.size() && rooms[at].id < room) {
            ++at;
        }
        if (at < rooms.size() && rooms[at].id == room) {
            rooms[at].hops.push_back(
                {static_cast<std::int32_t>(hops.Int(1)), static_cast<std::int32_t>(hops.Int(2))});
        }
    }
    return rooms;
}

std::int64_t SqliteRoomStore::CreateRoom(const StoredRoom& room) {
    // Declared before the statements here and in the other writing calls, so on a throw they are
    // reset before the rollback.
    Transaction transaction(*this);
    // The winner and reason are not written and stay null: a new room has no result, whatever the
    // given one holds.
    Statement insert(
        *this,
        "INSERT INTO rooms (code, mandatory_capture, backward_capture, flying_kings, creator_side, "
        "creator_hash, friend_hash, friend_key_salt, game, last_activity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)");
    insert.Bind(1, room.code)
        .Bind(2, room.rules.mandatoryCapture ? 1 : 0)
        .Bind(3, room.rules.backwardCapture ? 1 : 0)
        .Bind(4, room.rules.flyingKings ? 1 : 0)
        .Bind(5, room.creatorSide == Side::PlayerTop ? 1 : 0)
        .Bind(6, room.creatorHash)
        .Bind(7, room.friendHash)
        .Bind(8, room.friendKeySalt)
        .Bind(9, room.game)
        .Bind(10, room.lastActivity)
        .Run();
    // The id column is the table's rowid, so this is the new room's id. It is read before any
    // other insert on this connection can replace it.
    const std::int64_t id = sqlite3_last_insert_rowid(db_);
    transaction.Commit();
    return id;
}

void SqliteRoomStore::SeatFriend(std::int64_t room, const std::string& friendHash,
                                 const std::string& friendKeySalt, std::int64_t now) {
    Transaction transaction(*this);
    Statement update(*this,
                     "UPDATE rooms SET friend_hash = ?, friend_key_salt = ?, last_activity = ? WHERE id = ?");
    update.Bind(1, friendHash).Bind(2, friendKeySalt).Bind(3, now).Bind(4, room).Run();
    transaction.Commit();
}

// Has no transaction of its own: AddHop and EndMatch call it inside theirs, so its throw undoes
// their work too.
void SqliteRoomStore::WriteEnding(std::int64_t room, std::int32_t game, const std::optional<Ending>& ending,
                                  std::int64_t now) {
    Statement update(*this,
                     "UPDATE rooms SET winner = ?, reason = ?, last_activity = ? WHERE id = ? AND game = ?");
    if (ending) {
        // Stores the number of the Side value itself. LoadAll reads 1 as Top, 2 as a draw and
        // anything else as Bottom, so those numbers must stay in step.
        update.Bind(1, ending->winner ? static_cast<std::int64_t>(*ending->winner) : kDrawWinner)
            .Bind(2, std::string(EndReasonName(ending->reason)));
    } else {
        update.BindNull(1).BindNull(2);
    }
    update.Bind(3, now).Bind(4, room).Bind(5, game).Run();
    // SQLite counts the rows the WHERE matched, even when the values stay the same. Zero therefore
    // means that the room is gone or has moved on to another match.
    if (sqlite3_changes(db_) != 1) {
        throw StoreError("database: no room " + std::to_string(room) + " at match " + std::to_string(game));
    }
}

void SqliteRoomStore::AddHop(std::int64_t room, std::int32_t game, std::int64_t n, const Hop& hop,
                             const std::optional<Ending>& ending, std::int64_t now) {
    Transaction transaction(*this);
    Statement insert(*this,
                     "INSERT INTO hops (room, game, n, from_square, to_square) VALUES (?, ?, ?, ?, ?)");
    // Fails when hop n of this match is already there, and nothing of the call is kept.
    insert.Bind(1, room).Bind(2, game).Bind(3, n).Bind(4, hop.from).Bind(5, hop.to).Run();
    if (ending) {
        WriteEnding(room, game, ending, now);
    } else {
        // Most hops leave the room's row as it is (no result yet, the same second as the last
        // one), and a page not written is a page the log need not hold.
        Statement touch(
            *this, "UPDATE rooms SET last_activity = ? WHERE id = ? AND game = ? AND last_activity <> ?");
        touch.Bind(1, now).Bind(2, room).Bind(3, game).Bind(4, now).Run();
        // No changed row has two meanings. After a hop in second 500, another in second 500
        // changes nothing, and the check finds the room and goes on; with a wrong match number the
        // check finds nothing and throws.
        if (sqlite3_changes(db_) != 1) {
            Statement check(*this, "SELECT 1 FROM rooms WHERE id = ? AND game = ?");
            if (!check.Bind(1, room).Bind(2, game).Step()) {
                throw StoreError("database: no room " + std::to_string(room) + " at match " +
                                 std::to_string(game));
            }
        }
    }
    transaction.Commit();
}

void SqliteRoomStore::EndMatch(std::int64_t room, std::int32_t game, const Ending& ending, std::int64_t now) {
    Transaction transaction(*this);
    WriteEnding(room, game, ending, now);
    transaction.Commit();
}

void SqliteRoomStore::StartMatch(std::int64_t room, std::int32_t game, std::int64_t now) {
    Transaction transaction(*this);
    // Clears the hops of every match in the room. Sharing a transaction with the update, it cannot
    // leave the old match standing with its hops gone.
    Statement clear(*this, "DELETE FROM hops WHERE room = ?");
    clear.Bind(1, room).Run();
    Statement update(
        *this, "UPDATE rooms SET game = ?, winner = NULL, reason = NULL, last_activity = ? WHERE id = ?");
    update.Bind(1, game).Bind(2, now).Bind(3, room).Run();
    transaction.Commit();
}

std::vector<std::int64_t> SqliteRoomStore::RemoveIdle(std::int64_t cutoff) {
    // Holds the write lock from the start, so no other connection can change a room between the
    // SELECT and the DELETE, and the ids are exactly those of the rooms removed.
    Transaction transaction(*this);
    std::vector<std::int64_t> ids;
    {
        Statement select(*this, "SELECT id FROM rooms WHERE last_activity < ?");
        select.Bind(1, cutoff);
        while (select.Step()) {
            ids.push_back(select.Int(0));
        }
    }
    // The hops go with their rooms through the cascade. A room last active exactly at cutoff
    // stays.
    Statement remove(*this, "DELETE FROM rooms WHERE last_activity < ?");
    remove.Bind(1, cutoff).Run();
    transaction.Commit();
    return ids;
}

}  // namespace checkers::server
