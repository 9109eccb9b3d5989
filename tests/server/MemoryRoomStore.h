/*
 * Keeps rooms in a map by id and gives each batch a full copy to work on. BeginBatch makes the
 * copy, the calls that follow read and change it through Now(), and EndBatch moves it over the
 * kept map or throws and drops it. Outside a batch the same calls change the kept map at once.
 * EndBatch needs a BeginBatch before it, as it takes the copy without checking that there is one.
 */
#pragma once

// Rooms kept in memory for the tests, with batches like the real store's, and a batch that can be
// made to fail at its end, as a full disk would make it: none of its changes are kept.

#include <atomic>
#include <map>

#include "server/RoomStore.h"

namespace checkers::server {

class MemoryRoomStore final : public RoomStore {
  public:
    // The next batch that changes something fails at its end (set from the test's thread).
    std::atomic<bool> failNextBatch = false;

    std::vector<StoredRoom> LoadAll() override {
        std::vector<StoredRoom> rooms;
        for (const auto& [id, room] : Now()) {
            rooms.push_back(room);
        }
        return rooms;
    }
    std::int64_t CreateRoom(const StoredRoom& room) override {
        for (const auto& [id, kept] : Now()) {
            if (kept.code == room.code) {
                throw StoreError("code taken");
            }
        }
        StoredRoom kept = room;
        // The caller's id is ignored; the first room gets 1.
        kept.id = ++lastId_;
        Now()[kept.id] = kept;
        changed_ = true;
        return kept.id;
    }
    void SeatFriend(std::int64_t room, const std::string& friendHash, const std::string& friendKeySalt,
                    std::int64_t now) override {
        StoredRoom& kept = At(room);
        kept.friendHash = friendHash;
        kept.friendKeySalt = friendKeySalt;
        kept.lastActivity = now;
    }
    void AddHop(std::int64_t room, std::int32_t game, std::int64_t n, const Hop& hop,
                const std::optional<Ending>& ending, std::int64_t now) override {
        StoredRoom& kept = At(room);
        // n counts from 0 within the current game: with two hops kept, only n = 2 is taken. The
        // check comes before the writes, so a refused hop leaves the room as it was.
        if (kept.game != game || static_cast<std::int64_t>(kept.hops.size()) != n) {
            throw StoreError("not the next hop");
        }
        kept.hops.push_back(hop);
        kept.result = ending;
        kept.lastActivity = now;
    }
    void EndMatch(std::int64_t room, std::int32_t, const Ending& ending, std::int64_t now) override {
        At(room).result = ending;
        At(room).lastActivity = now;
    }
    void StartMatch(std::int64_t room, std::int32_t game, std::int64_t now) override {
        StoredRoom& kept = At(room);
        kept.game = game;
        // Emptied so that the new game's hops count from 0 again in AddHop.
        kept.hops.clear();
        kept.result.reset();
        kept.lastActivity = now;
    }
    std::vector<std::int64_t> RemoveIdle(std::int64_t cutoff) override {
        std::vector<std::int64_t> ids;
        std::erase_if(Now(), [&](const auto& entry) {
            // A room active exactly at the cutoff stays: with cutoff 100, 99 goes and 100 is kept.
            if (entry.second.lastActivity >= cutoff) {
                return false;
            }
            ids.push_back(entry.first);
            return true;
        });
        changed_ = changed_ || !ids.empty();
        return ids;
    }
    void BeginBatch() override {
        batch_ = kept_;
        changed_ = false;
    }
    void EndBatch() override {
        std::optional<std::map<std::int64_t, StoredRoom>> batch = std::move(batch_);
        // A moved-from optional still holds a value, so without the reset Now() would go on using
        // the emptied copy.
        batch_.reset();
        // changed_ is tested first, so a batch without changes leaves the failure waiting for a
        // later one.
        if (changed_ && failNextBatch.exchange(false)) {
            throw StoreError("the disk is full");
        }
        kept_ = std::move(*batch);
    }

  private:
    std::map<std::int64_t, StoredRoom>& Now() { return batch_ ? *batch_ : kept_; }
    StoredRoom& At(std::int64_t room) {
        changed_ = true;
        const auto found = Now().find(room);
        if (found == Now().end()) {
            throw StoreError("no such room");
        }
        return found->second;
    }

    std::map<std::int64_t, StoredRoom> kept_;
    std::optional<std::map<std::int64_t, StoredRoom>> batch_;
    // Not part of the batch's copy: ids given out in a failed batch are not used again.
    std::int64_t lastId_ = 0;
    bool changed_ = false;  // in this batch
};

}  // namespace checkers::server
