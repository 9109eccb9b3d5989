#pragma once

// The rooms of the server and what each client's messages do to them. It knows no sockets: the
// network hands it a connection's text and it answers through an Outbox, so tests drive it directly.
// Time comes in as milliseconds since 1970 with every call.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/OnlineMatch.h"
#include "server/Protocol.h"
#include "server/RateLimit.h"
#include "server/RoomStore.h"

namespace checkers::server {

using ConnectionId = std::uint64_t;

class Outbox {
  public:
    virtual ~Outbox() = default;
    virtual void Send(ConnectionId connection, std::string text) = 0;
    // Closes the connection once what was sent before has gone.
    virtual void Close(ConnectionId connection) = 0;
};

struct LobbyLimits {
    std::int64_t seatGraceMs = 5 * 60 * 1000;      // a seat gone longer loses the match
    std::int64_t idleRoomSeconds = 7 * 24 * 3600;  // a room with no move that long is removed
    double messagesPerSecond = 20;                 // each connection's steady rate
    double messageBurst = 40;                      // and what it may send at once
    double guessesPerMinute = 6;                   // wrong codes or tokens from one address
    double guessBurst = 10;
    int refusalsBeforeClose = 20;  // messages refused for speed before hanging up
};

class Lobby {
  public:
    using LogLine = std::function<void(const std::string&)>;

    Lobby(RoomStore& store, Outbox& outbox, LogLine log, LobbyLimits limits = {});

    // Takes the stored rooms in; every seat counts as gone from now.
    void Load(std::int64_t nowMs);
    // After changes the store could not keep (a failed batch): the rooms back as stored, their seats
    // still with their connections, and each seated connection sent the state again (or, when its
    // seat was not kept, an error and no seat).
    void Reload(std::int64_t nowMs);

    // address: the peer's address, for the guess limit; linkBase: "http://host:port" as the client
    // reached us, for the room's link.
    void Open(ConnectionId connection, std::string address, std::string linkBase, std::int64_t nowMs);
    void Receive(ConnectionId connection, std::string_view text, std::int64_t nowMs);
    // A message the network refused before reading it (binary, too large): the error, then hang up.
    void RefuseAndClose(ConnectionId connection, const Refusal& refusal);
    void Closed(ConnectionId connection, std::int64_t nowMs);
    // The seats gone too long, and once a minute the idle rooms.
    void Tick(std::int64_t nowMs);

    std::size_t Rooms() const { return rooms_.size(); }
    std::size_t Connections() const { return connections_.size(); }
    // Addresses the guess limit holds a bucket for.
    std::size_t GuessAddresses() const { return guesses_.Addresses(); }

  private:
    struct Player {
        std::string tokenHash;
        std::string keySalt;  // the friend's, when their join carried a request key
        ConnectionId connection = 0;
        std::int64_t goneSinceMs = 0;
        bool wantsRematch = false;
    };
    struct Room {
        std::int64_t id = 0;
        std::string code;
        PlayRules rules;
        Side creatorSide = Side::PlayerBottom;
        std::int32_t game = 1;
        std::array<Player, 2> players;  // the creator, then the friend
        OnlineMatch match{PlayRules{}};
        std::optional<int> drawOfferBy;  // the player who offered
        std::int64_t lastActivity = 0;   // seconds

        Side SideOf(int player) const;
        bool FriendJoined() const { return !players[1].tokenHash.empty(); }
    };
    struct Connection {
        std::string address;
        std::string linkBase;
        std::int64_t room = 0;
        int player = -1;
        Bucket messages;
        int refusedInARow = 0;
    };

    void Handle(Connection& c, ConnectionId id, const ClientMessage& message, std::int64_t nowMs);
    void Create(Connection& c, ConnectionId id, const CreateRoom& m, std::int64_t nowMs);
    void Join(Connection& c, ConnectionId id, const JoinRoom& m, std::int64_t nowMs);
    void Resume(Connection& c, ConnectionId id, const ResumeSeat& m, std::int64_t nowMs);
    void PlayHopOf(Connection& c, ConnectionId id, const PlayHop& m, std::int64_t nowMs);
    void Resign(Connection& c, ConnectionId id, std::int64_t nowMs);
    void Offer(Connection& c, ConnectionId id, std::int64_t nowMs);
    void Answer(Connection& c, ConnectionId id, const AnswerDraw& m, std::int64_t nowMs);
    void Rematch(Connection& c, ConnectionId id, std::int64_t nowMs);

    // The room of a seated connection, or an error sent and none.
    Room* SeatedRoom(Connection& c, ConnectionId id);
    // The room of a seated connection whose match has both players and is not over.
    Room* PlayingRoom(Connection& c, ConnectionId id);
    bool GuessAllowed(const Connection& c, ConnectionId id, std::int64_t nowMs);
    void WrongGuess(const Connection& c, std::int64_t nowMs);
    // The room a joining or returning connection names by its code, or an error sent and none: a
    // connection already seated, too many wrong guesses, or a code no room has (a wrong guess).
    Room* GuessedRoom(const Connection& c, ConnectionId id, const std::string& code, std::int64_t nowMs);
    void TakeSeat(Room& room, int player, Connection& c, ConnectionId id, std::int64_t nowMs);
    // A seat held before, taken by this connection (and away from a device still on it); token: sent
    // again when the client asked by its request key, since it never got it.
    void SeatBack(Room& room, int player, Connection& c, ConnectionId id, std::int64_t nowMs,
                  const std::string* token);
    void EndByAction(Room& room, const Ending& ending, std::int64_t nowMs);
    void RemoveIdleRooms(std::int64_t nowMs);
    // The stored rooms into rooms_.
    void TakeIn(std::int64_t nowMs);

    void Error(ConnectionId id, std::string code, std::string message);
    void SendSeated(const Room& room, int player, ConnectionId id, const std::string& linkBase,
                    const std::string* token);
    void SendState(const Room& room, int player);
    void ToBoth(const Room& room, const std::string& text);
    std::string Presence(const Room& room) const;
    std::string EndedText(const Room& room) const;
    void Log(const Room& room, const std::string& what);

    RoomStore& store_;
    Outbox& outbox_;
    LogLine log_;
    LobbyLimits limits_;
    std::map<std::int64_t, Room> rooms_;
    std::unordered_map<std::string, std::int64_t> byCode_;
    std::unordered_map<ConnectionId, Connection> connections_;
    GuessLimiter guesses_;
    std::int64_t lastSweepMs_ = 0;
};

}  // namespace checkers::server
