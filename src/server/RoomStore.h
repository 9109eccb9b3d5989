#pragma once

// Where rooms are kept, behind one interface: SQLite in a file for one server (SqliteRoomStore), a
// shared database when several servers share the rooms. Every call is all or nothing; a call that
// cannot be made durable throws StoreError, and the caller then tells nobody of the change.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/Notation.h"
#include "rules/Types.h"
#include "server/OnlineMatch.h"

namespace checkers::server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A room as it is kept: who sits where (as token hashes), the match under way and its hops.
struct StoredRoom {
    std::int64_t id = 0;
    std::string code;
    PlayRules rules;
    Side creatorSide = Side::PlayerBottom;  // the creator's side in the first match
    std::string creatorHash;
    std::string friendHash;  // empty until the friend joins
    // When the friend's join carried a request key: the salt its token was made with (Secrets.h),
    // so that the same join asked again gets the seat back. Empty otherwise.
    std::string friendKeySalt;
    std::int32_t game = 1;  // the match's number in the room: each rematch swaps the sides
    std::vector<Hop> hops;  // of the current match
    std::optional<Ending> result;
    std::int64_t lastActivity = 0;  // seconds since 1970: the last create, join or move
};

class RoomStore {
  public:
    virtual ~RoomStore() = default;

    // Every room, with the hops of its current match in order.
    virtual std::vector<StoredRoom> LoadAll() = 0;
    // Keeps a new room and gives its id; a code already taken throws StoreError.
    virtual std::int64_t CreateRoom(const StoredRoom& room) = 0;
    virtual void SeatFriend(std::int64_t room, const std::string& friendHash,
                            const std::string& friendKeySalt, std::int64_t now) = 0;
    // Hop number n (0 first) of match game and, when it ended the match, the result.
    virtual void AddHop(std::int64_t room, std::int32_t game, std::int64_t n, const Hop& hop,
                        const std::optional<Ending>& ending, std::int64_t now) = 0;
    virtual void EndMatch(std::int64_t room, std::int32_t game, const Ending& ending, std::int64_t now) = 0;
    // The next match of the room: its number, no hops, no result.
    virtual void StartMatch(std::int64_t room, std::int32_t game, std::int64_t now) = 0;
    // Removes the rooms whose last activity is before cutoff; gives their ids.
    virtual std::vector<std::int64_t> RemoveIdle(std::int64_t cutoff) = 0;

    // The calls between these two are kept together (a group commit): each stays all or nothing as
    // ever, and all of them are durable once EndBatch returns. EndBatch throws StoreError when they
    // could not be made durable; what the store holds then is what LoadAll reads, and nobody may
    // be told of the batch's changes. A store without batches keeps each call at once.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

}  // namespace checkers::server
