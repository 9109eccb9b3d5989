// Taking a seat: creating a room, joining one by its code, coming back to a seat with its token,
// and the checks on the way (a connection already seated, guesses of codes and tokens).

#include <algorithm>

#include "server/Lobby.h"
#include "server/LobbyParts.h"
#include "server/Secrets.h"

namespace checkers::server {

using lobby::RulesText;

// Stores the room first, then enters it in byCode_ and rooms_, and seats the creator as player 0.
// A store failure returns before either map is touched.
void Lobby::Create(Connection& c, ConnectionId id, const CreateRoom& m, std::int64_t nowMs) {
    if (c.room != 0) {
        Error(id, "alreadySeated", "this connection already has a seat");
        return;
    }
    StoredRoom stored;
    // Draws codes until one is not in byCode_, because a code must lead to a single room.
    do {
        stored.code = NewRoomCode();
    } while (byCode_.contains(stored.code));
    stored.rules = m.rules;
    if (m.side) {
        stored.creatorSide = *m.side;
    } else {
        stored.creatorSide = SecureCoin() ? Side::PlayerBottom : Side::PlayerTop;
    }
    const std::string token = NewSeatToken();
    // Only the hash goes into the room and the store. The token itself goes out once, in
    // SendSeated below, and cannot be read back from the room afterwards.
    stored.creatorHash = TokenHash(token);
    stored.lastActivity = nowMs / 1000;
    try {
        stored.id = store_.CreateRoom(stored);
    } catch (const StoreError& error) {
        log_(std::string("cannot keep a new room: ") + error.what());
        Error(id, "storage", "the room could not be kept; try again");
        return;
    }
    Room room;
    room.id = stored.id;
    room.code = stored.code;
    room.rules = stored.rules;
    room.creatorSide = stored.creatorSide;
    room.players[0].tokenHash = stored.creatorHash;
    room.match = OnlineMatch(stored.rules);
    room.lastActivity = stored.lastActivity;
    // The code is indexed before the room is moved into the map, since the move may empty
    // room.code. From then on kept is the room to use.
    byCode_[room.code] = room.id;
    Room& kept = rooms_.emplace(room.id, std::move(room)).first->second;
    Log(kept, "created (" + RulesText(kept.rules) + "; the creator plays " +
                  std::string(SideName(kept.creatorSide)) + ")");
    // The seat is taken before the state is sent, because SendState skips a player whose
    // connection is 0.
    TakeSeat(kept, 0, c, id, nowMs);
    SendSeated(kept, 0, id, c.linkBase, &token);
    SendState(kept, 0);
}

// Sends the error itself when it returns false, so callers need only stop.
bool Lobby::GuessAllowed(const Connection& c, ConnectionId id, std::int64_t nowMs) {
    if (guesses_.Allowed(c.address, nowMs)) {
        return true;
    }
    Error(id, "tooManyGuesses", "too many wrong codes or tokens; wait a minute");
    return false;
}

// Wrong codes and wrong tokens go into the same count, kept by address and not by connection.
void Lobby::WrongGuess(const Connection& c, std::int64_t nowMs) {
    guesses_.Wrong(c.address, nowMs);
}

// The common start of Join and Resume. It returns null only after answering the client. The guess
// limit is checked before the lookup, so a blocked address gets the same answer for a right code
// as for a wrong one.
Lobby::Room* Lobby::GuessedRoom(const Connection& c, ConnectionId id, const std::string& code,
                                std::int64_t nowMs) {
    if (c.room != 0) {
        Error(id, "alreadySeated", "this connection already has a seat");
        return nullptr;
    }
    if (!GuessAllowed(c, id, nowMs)) {
        return nullptr;
    }
    const auto found = byCode_.find(NormalRoomCode(code));
    if (found == byCode_.end()) {
        WrongGuess(c, nowMs);
        Error(id, "noRoom", "no room has that code");
        return nullptr;
    }
    // Relies on each code in byCode_ having its room in rooms_; at throws if the two fall out of
    // step.
    return &rooms_.at(found->second);
}

void Lobby::Join(Connection& c, ConnectionId id, const JoinRoom& m, std::int64_t nowMs) {
    Room* guessed = GuessedRoom(c, id, m.code, nowMs);
    if (guessed == nullptr) {
        return;
    }
    Room& room = *guessed;
    if (room.FriendJoined()) {
        // The same join again (its answer was lost on the way): the key makes the same token.
        Player& friendSeat = room.players[1];
        // A friend who joined without a key has an empty salt and a random token, so that join
        // cannot be repeated and the answer is that the room is full.
        if (m.key && !friendSeat.keySalt.empty()) {
            const std::string token = KeyedSeatToken(friendSeat.keySalt, *m.key);
            if (TokenMatches(token, friendSeat.tokenHash)) {
                SeatBack(room, 1, c, id, nowMs, &token);
                return;
            }
        }
        Error(id, "roomFull", "both seats of that room are taken");
        return;
    }
    // With a key, the salt must be kept beside the hash, because the token is made again from
    // both. Without one, the salt stays empty to mark a random token.
    const std::string salt = m.key ? NewKeySalt() : std::string{};
    const std::string token = m.key ? KeyedSeatToken(salt, *m.key) : NewSeatToken();
    const std::string hash = TokenHash(token);
    const std::int64_t now = nowMs / 1000;
    try {
        // The seat is stored before the room changes, so after a failure it is still free and the
        // friend can try again.
        store_.SeatFriend(room.id, hash, salt, now);
    } catch (const StoreError& error) {
        log_(std::string("cannot seat a friend: ") + error.what());
        Error(id, "storage", "the seat could not be kept; try again");
        return;
    }
    room.players[1].tokenHash = hash;
    room.players[1].keySalt = salt;
    room.lastActivity = now;
    Log(room, "the friend joined; the match begins");
    TakeSeat(room, 1, c, id, nowMs);
    SendSeated(room, 1, id, c.linkBase, &token);
    // The creator gets a full state as well, which tells them the friend has joined.
    SendState(room, 0);
    SendState(room, 1);
}

void Lobby::Resume(Connection& c, ConnectionId id, const ResumeSeat& m, std::int64_t nowMs) {
    Room* guessed = GuessedRoom(c, id, m.code, nowMs);
    if (guessed == nullptr) {
        return;
    }
    Room& room = *guessed;
    int player = -1;
    for (int p = 0; p < 2; ++p) {
        // The friend's seat has no hash until someone joins, and an empty hash is never compared
        // with a token.
        if (!room.players[p].tokenHash.empty() && TokenMatches(m.token, room.players[p].tokenHash)) {
            player = p;
        }
    }
    if (player < 0) {
        WrongGuess(c, nowMs);
        Error(id, "wrongToken", "that token holds no seat in this room");
        return;
    }
    // The client has just sent its token, so none is sent back; a repeated join passes one because
    // its first answer may have been lost.
    SeatBack(room, player, c, id, nowMs, nullptr);
}

// Used by Resume and by a repeated join, once the token has been matched. It frees the seat from
// an older connection, seats the new one, and brings both players up to date.
void Lobby::SeatBack(Room& room, int player, Connection& c, ConnectionId id, std::int64_t nowMs,
                     const std::string* token) {
    Player& seat = room.players[player];
    if (seat.connection != 0 && seat.connection != id) {
        // The seat moves to the newer device; the older one is told and let go.
        const ConnectionId older = seat.connection;
        if (auto it = connections_.find(older); it != connections_.end()) {
            // The older connection and the seat let go of each other before the close, so closing
            // finds a connection that no longer holds the room.
            it->second.room = 0;
            it->second.player = -1;
        }
        seat.connection = 0;
        RefuseAndClose(older, {"seatTaken", "this seat was taken up on another device"});
    }
    Log(room, std::string(SideName(room.SideOf(player))) + " is back");
    TakeSeat(room, player, c, id, nowMs);
    SendSeated(room, player, id, c.linkBase, token);
    SendState(room, player);
    if (room.players[1 - player].connection != 0) {
        outbox_.Send(room.players[1 - player].connection, Presence(room));
    }
}

// Seat and connection point at each other: the seat holds the connection id, the connection holds
// room and player. Both halves are set here and must stay in step.
void Lobby::TakeSeat(Room& room, int player, Connection& c, ConnectionId id, std::int64_t nowMs) {
    room.players[player].connection = id;
    room.players[player].goneSinceMs = 0;
    c.room = room.id;
    c.player = player;
    // A seat that was gone only counts as gone while its friend is there to wait for it.
    Player& other = room.players[1 - player];
    if (other.connection == 0) {
        // The friend's absence starts afresh from now. If they left at 10000 ms and this player
        // returns at 50000, the friend counts as gone since 50000.
        other.goneSinceMs = std::max(other.goneSinceMs, nowMs);
    }
}

// A null return means the error has already been sent. Room 0 stands for no seat, and a room that
// is no longer in rooms_ gets the same answer.
Lobby::Room* Lobby::SeatedRoom(Connection& c, ConnectionId id) {
    const auto found = rooms_.find(c.room);
    if (c.room == 0 || found == rooms_.end()) {
        Error(id, "notSeated", "create or join a room first");
        return nullptr;
    }
    return &found->second;
}

// Adds two conditions to SeatedRoom: the friend has joined and the match has no result. Hops,
// resignations and draws therefore need no such tests of their own.
Lobby::Room* Lobby::PlayingRoom(Connection& c, ConnectionId id) {
    Room* room = SeatedRoom(c, id);
    if (room == nullptr) {
        return nullptr;
    }
    if (!room->FriendJoined()) {
        Error(id, "notStarted", "the match begins when your friend joins");
        return nullptr;
    }
    if (room->match.Result()) {
        Error(id, "matchOver", "the match is over");
        return nullptr;
    }
    return room;
}

}  // namespace checkers::server
