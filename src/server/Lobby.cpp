/*
 * Three maps carry the state: rooms by id, room ids by code, and connections. A seat and its
 * connection name each other, and a connection with room 0 has no seat, so a change to one side
 * needs the matching change to the other. Texts pass through Receive to Handle; Closed empties the
 * seat and starts the grace time that Tick measures.
 */
#include "server/Lobby.h"

// The Lobby's connections: their messages read, rate-limited and handed to the room's part, the
// stored rooms taken in at the start, and the clock's work (seats gone too long, idle rooms).

#include "rules/BoardTemplate.h"
#include "server/LobbyParts.h"

namespace checkers::server {

using lobby::Dump;
using lobby::Replayed;

// Player 0 is the creator. In game 1 the creator has creatorSide and the friend the opposite; in
// game 2 the friend's side is flipped twice and comes back to creatorSide; game 3 is as game 1.
Side Lobby::Room::SideOf(int player) const {
    Side side = creatorSide;
    if (player == 1) {
        side = BoardTemplate::Opposite(side);
    }
    // Each rematch swaps the sides.
    if (game % 2 == 0) {
        side = BoardTemplate::Opposite(side);
    }
    return side;
}

Lobby::Lobby(RoomStore& store, Outbox& outbox, LogLine log, LobbyLimits limits)
    : store_(store),
      outbox_(outbox),
      log_(std::move(log)),
      limits_(limits),
      guesses_(limits.guessesPerMinute, limits.guessBurst) {}

void Lobby::TakeIn(std::int64_t nowMs) {
    for (StoredRoom& stored : store_.LoadAll()) {
        Room room;
        room.id = stored.id;
        room.code = stored.code;
        room.rules = stored.rules;
        room.creatorSide = stored.creatorSide;
        room.game = stored.game;
        room.players[0].tokenHash = stored.creatorHash;
        room.players[1].tokenHash = stored.friendHash;
        room.players[1].keySalt = stored.friendKeySalt;
        // The grace time starts anew, so time the server was down does not count against a player.
        for (Player& player : room.players) {
            player.goneSinceMs = nowMs;
        }
        bool replayed = true;
        room.match = Replayed(stored.rules, stored.hops, &replayed);
        room.lastActivity = stored.lastActivity;
        // The room stays in the store but gets no entry in rooms_ or byCode_, so its code finds
        // nothing.
        if (!replayed) {
            log_("room " + std::to_string(room.id) +
                 ": a stored hop does not fit the match; the room is left out");
            continue;
        }
        // The stored result is used only when replaying the hops reaches none by itself.
        if (stored.result && !room.match.Result()) {
            room.match.SetResult(*stored.result);
        }
        // Must come before the next line, which moves the room and its code away.
        byCode_[room.code] = room.id;
        rooms_.emplace(room.id, std::move(room));
    }
}

void Lobby::Load(std::int64_t nowMs) {
    TakeIn(nowMs);
    log_("loaded " + std::to_string(rooms_.size()) + " rooms");
    // The idle rooms go at once, not a minute from now.
    lastSweepMs_ = 0;
    Tick(nowMs);
}

void Lobby::Reload(std::int64_t nowMs) {
    std::map<std::int64_t, Room> before;
    before.swap(rooms_);
    byCode_.clear();
    TakeIn(nowMs);
    // Each seat the store still has keeps its connection and what is not stored about it.
    for (auto& [id, room] : rooms_) {
        const auto was = before.find(id);
        if (was == before.end()) {
            continue;
        }
        for (int p = 0; p < 2; ++p) {
            const Player& old = was->second.players[p];
            // A matching hash means the same holder, so the whole seat is carried over, connection
            // and rematch wish included. A friend whose join was not stored meets an empty hash
            // here and is not carried over.
            if (old.tokenHash == room.players[p].tokenHash) {
                room.players[p] = old;
            }
        }
        // An offer belongs to one unfinished game; if the stored room is at another game or
        // already has a result, it is dropped.
        if (room.game == was->second.game && !room.match.Result()) {
            room.drawOfferBy = was->second.drawOfferBy;
        }
    }
    for (auto& [id, c] : connections_) {
        if (c.room == 0) {
            continue;
        }
        const auto room = rooms_.find(c.room);
        // When the seat does not name this connection, the connection is unseated rather than left
        // pointing at a room that does not know it.
        if (room == rooms_.end() || room->second.players[c.player].connection != id) {
            c.room = 0;
            c.player = -1;
            Error(id, "storage", "your seat could not be kept; create or join a room again");
            continue;
        }
        SendState(room->second, c.player);
    }
    log_("reloaded " + std::to_string(rooms_.size()) + " rooms after changes that could not be kept");
}

void Lobby::Open(ConnectionId connection, std::string address, std::string linkBase, std::int64_t nowMs) {
    Connection c;
    c.address = std::move(address);
    c.linkBase = std::move(linkBase);
    c.messages.Has(limits_.messagesPerSecond, limits_.messageBurst, nowMs);
    connections_[connection] = std::move(c);
}

void Lobby::Error(ConnectionId id, std::string code, std::string message) {
    outbox_.Send(id, ErrorText({std::move(code), std::move(message)}));
}

void Lobby::RefuseAndClose(ConnectionId connection, const Refusal& refusal) {
    outbox_.Send(connection, ErrorText(refusal));
    outbox_.Close(connection);
}

void Lobby::Receive(ConnectionId connection, std::string_view text, std::int64_t nowMs) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) {
        return;
    }
    Connection& c = found->second;
    if (!c.messages.Take(limits_.messagesPerSecond, limits_.messageBurst, nowMs)) {
        // With the default of 20, refusals 1 to 19 in a row get an error and the 20th closes the
        // connection; one message let through sets the count back to 0.
        if (++c.refusedInARow >= limits_.refusalsBeforeClose) {
            RefuseAndClose(connection, {"tooFast", "too many messages a second; the connection is closed"});
        } else {
            Error(connection, "tooFast", "too many messages a second; this one was not read");
        }
        return;
    }
    c.refusedInARow = 0;
    const std::variant<ClientMessage, Refusal> read = ReadClientMessage(text);
    if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
        outbox_.Send(connection, ErrorText(*refusal));
        return;
    }
    Handle(c, connection, std::get<ClientMessage>(read), nowMs);
}

// The message's type picks the branch at compile time. The last branch answers whatever has no
// branch of its own with a pong, so a new message type needs one above it.
void Lobby::Handle(Connection& c, ConnectionId id, const ClientMessage& message, std::int64_t nowMs) {
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, CreateRoom>) {
                Create(c, id, m, nowMs);
            } else if constexpr (std::is_same_v<M, JoinRoom>) {
                Join(c, id, m, nowMs);
            } else if constexpr (std::is_same_v<M, ResumeSeat>) {
                Resume(c, id, m, nowMs);
            } else if constexpr (std::is_same_v<M, PlayHop>) {
                PlayHopOf(c, id, m, nowMs);
            } else if constexpr (std::is_same_v<M, ResignMatch>) {
                Resign(c, id, nowMs);
            } else if constexpr (std::is_same_v<M, OfferDraw>) {
                Offer(c, id, nowMs);
            } else if constexpr (std::is_same_v<M, AnswerDraw>) {
                Answer(c, id, m, nowMs);
            } else if constexpr (std::is_same_v<M, AskRematch>) {
                Rematch(c, id, nowMs);
            } else if constexpr (std::is_same_v<M, Sync>) {
                if (Room* room = SeatedRoom(c, id)) {
                    SendState(*room, c.player);
                }
            } else {
                outbox_.Send(id, Dump({{"type", "pong"}}));
            }
        },
        message);
}

void Lobby::Log(const Room& room, const std::string& what) {
    log_("room " + std::to_string(room.id) + ": " + what);
}

void Lobby::Closed(ConnectionId connection, std::int64_t nowMs) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) {
        return;
    }
    const Connection c = found->second;
    connections_.erase(found);
    const auto room = rooms_.find(c.room);
    // The seat may already belong to a newer connection, and this late close must not mark it as
    // gone. Testing for room 0 first also keeps player -1 from being used as an index.
    if (c.room == 0 || room == rooms_.end() || room->second.players[c.player].connection != connection) {
        return;
    }
    Player& seat = room->second.players[c.player];
    seat.connection = 0;
    seat.goneSinceMs = nowMs;
    Log(room->second, std::string(SideName(room->second.SideOf(c.player))) + " dropped");
    const Player& other = room->second.players[1 - c.player];
    if (other.connection != 0) {
        outbox_.Send(other.connection, Presence(room->second));
    }
}

void Lobby::Tick(std::int64_t nowMs) {
    for (auto& [id, room] : rooms_) {
        if (!room.FriendJoined() || room.match.Result()) {
            continue;
        }
        for (int p = 0; p < 2; ++p) {
            const Player& seat = room.players[p];
            const Player& other = room.players[1 - p];
            // A seat loses only while the other player is connected; with both gone the room is
            // left to the idle sweep. With the default 5 minutes, a seat gone since 1,000,000 ms
            // is still held at 1,300,000 and loses at the first tick after that.
            if (seat.connection == 0 && other.connection != 0 && seat.goneSinceMs != 0 &&
                nowMs - seat.goneSinceMs > limits_.seatGraceMs) {
                EndByAction(room, {BoardTemplate::Opposite(room.SideOf(p)), EndReason::Abandoned}, nowMs);
                break;
            }
        }
    }
    if (lastSweepMs_ != 0 && nowMs - lastSweepMs_ < 60 * 1000) {
        return;
    }
    // Set before the sweep, so a removal that fails is tried again a minute later, not at the next
    // tick.
    lastSweepMs_ = nowMs;
    guesses_.Sweep(nowMs);
    RemoveIdleRooms(nowMs);
}

void Lobby::RemoveIdleRooms(std::int64_t nowMs) {
    std::vector<std::int64_t> removed;
    try {
        // The store counts in seconds: at 1,800,000,000,000 ms, with 604,800 idle seconds allowed,
        // the limit passed is 1,799,395,200.
        removed = store_.RemoveIdle(nowMs / 1000 - limits_.idleRoomSeconds);
    } catch (const StoreError& error) {
        log_(std::string("cannot remove idle rooms: ") + error.what());
        return;
    }
    for (const std::int64_t id : removed) {
        // The store can name a room that TakeIn left out, which has nothing in memory to clear.
        const auto found = rooms_.find(id);
        if (found == rooms_.end()) {
            continue;
        }
        for (const Player& player : found->second.players) {
            if (player.connection != 0) {
                if (auto it = connections_.find(player.connection); it != connections_.end()) {
                    // The connection stays open without a seat, so it can create or join another
                    // room.
                    it->second.room = 0;
                    it->second.player = -1;
                }
                Error(player.connection, "roomRemoved", "the room had no move for 7 days and was removed");
            }
        }
        Log(found->second, "removed after 7 days without a move");
        // The entry in rooms_ goes last, since found still supplies the code here.
        byCode_.erase(found->second.code);
        rooms_.erase(found);
    }
}

}  // namespace checkers::server
