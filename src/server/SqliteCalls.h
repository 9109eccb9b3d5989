#pragma once

// The store's two small tools over SQLite's C calls, for SqliteRoomStore.cpp alone: a prepared statement
// kept for the store's life and reset after each use, and a write transaction (or, in a batch, a savepoint
// of the batch's transaction) rolled back unless committed.

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "server/SqliteRoomStore.h"

namespace checkers::server {

// One prepared statement of the store, reset for the next use when it goes out of scope.
class SqliteRoomStore::Statement {
  public:
    Statement(SqliteRoomStore& store, const char* sql) : store_(store) {
        sqlite3_stmt*& kept = store.statements_[sql];
        if (kept == nullptr &&
            sqlite3_prepare_v3(store.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr) != SQLITE_OK) {
            store.statements_.erase(sql);
            store.Fail("prepare");
        }
        stmt_ = kept;
    }
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int at, std::int64_t value) {
        Check(sqlite3_bind_int64(stmt_, at, value));
        return *this;
    }
    Statement& Bind(int at, const std::string& value) {
        Check(sqlite3_bind_text(stmt_, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindNull(int at) {
        Check(sqlite3_bind_null(stmt_, at));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int result = sqlite3_step(stmt_);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result != SQLITE_DONE) {
            store_.Fail("step");
        }
        return false;
    }
    void Run() { Step(); }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text == nullptr ? std::string{}
                               : std::string(reinterpret_cast<const char*>(text),
                                             static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }

  private:
    void Check(int result) {
        if (result != SQLITE_OK) {
            store_.Fail("bind");
        }
    }

    SqliteRoomStore& store_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A write transaction, rolled back unless committed: its own, or in a batch a savepoint of the
// batch's transaction (begun at the batch's first write).
class SqliteRoomStore::Transaction {
  public:
    explicit Transaction(SqliteRoomStore& store) : store_(store) {
        if (store_.batching_ && !store_.batchOpen_) {
            Run("BEGIN IMMEDIATE", "cannot begin a transaction");
            store_.batchOpen_ = true;
        }
        Run(store_.batching_ ? "SAVEPOINT call" : "BEGIN IMMEDIATE", "cannot begin a transaction");
    }
    ~Transaction() {
        if (done_) {
            return;
        }
        if (store_.batching_) {
            sqlite3_exec(store_.db_, "ROLLBACK TO call", nullptr, nullptr, nullptr);
            sqlite3_exec(store_.db_, "RELEASE call", nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        Run(store_.batching_ ? "RELEASE call" : "COMMIT", "cannot commit");
        done_ = true;
    }

  private:
    void Run(const char* sql, const char* what) {
        if (sqlite3_exec(store_.db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw StoreError(std::string(what) + ": " + sqlite3_errmsg(store_.db_));
        }
    }

    SqliteRoomStore& store_;
    bool done_ = false;
};

}  // namespace checkers::server
