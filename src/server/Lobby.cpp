#include "server/Lobby.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "rules/BoardTemplate.h"
#include "server/Secrets.h"

namespace checkers::server {

namespace {

using nlohmann::json;

std::string Dump(const json& message) {
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

json RulesJson(const PlayRules& rules) {
    return {{"mandatoryCapture", rules.mandatoryCapture},
            {"backwardCapture", rules.backwardCapture},
            {"flyingKings", rules.flyingKings}};
}

json EndingJson(const Ending& ending) {
    return {{"winner", ending.winner ? json(SideName(*ending.winner)) : json(nullptr)},
            {"reason", EndReasonName(ending.reason)}};
}

std::string RulesText(const PlayRules& rules) {
    return std::string(rules.mandatoryCapture ? "capture mandatory" : "capture optional") +
           (rules.backwardCapture ? ", men capture backwards" : ", men capture forwards") +
           (rules.flyingKings ? ", flying kings" : ", kings step");
}

std::string EndingText(const Ending& ending) {
    const std::string why(EndReasonName(ending.reason));
    if (!ending.winner) {
        return "drawn (" + why + ")";
    }
    return std::string(SideName(*ending.winner)) + " won (" + why + ")";
}

// The match that hops lead to from the start; hops that stop fitting are left off.
OnlineMatch Replayed(const PlayRules& rules, const std::vector<Hop>& hops, bool* allFit = nullptr) {
    OnlineMatch match(rules);
    bool fit = true;
    for (const Hop& hop : hops) {
        if (!match.Play(match.ToMove(), hop).outcome) {
            fit = false;
            break;
        }
    }
    if (allFit != nullptr) {
        *allFit = fit;
    }
    return match;
}

}  // namespace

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

bool Lobby::Bucket::Has(double perSecond, double burst, std::int64_t nowMs) {
    if (atMs == 0) {
        tokens = burst;
    } else if (nowMs > atMs) {
        tokens = std::min(burst, tokens + perSecond * static_cast<double>(nowMs - atMs) / 1000.0);
    }
    atMs = std::max(atMs, nowMs);
    return tokens >= 1.0;
}

bool Lobby::Bucket::Take(double perSecond, double burst, std::int64_t nowMs) {
    if (!Has(perSecond, burst, nowMs)) {
        return false;
    }
    tokens -= 1.0;
    return true;
}

Lobby::Lobby(RoomStore& store, Outbox& outbox, LogLine log, LobbyLimits limits)
    : store_(store), outbox_(outbox), log_(std::move(log)), limits_(limits) {}

void Lobby::Load(std::int64_t nowMs) {
    for (StoredRoom& stored : store_.LoadAll()) {
        Room room;
        room.id = stored.id;
        room.code = stored.code;
        room.rules = stored.rules;
        room.creatorSide = stored.creatorSide;
        room.game = stored.game;
        room.players[0].tokenHash = stored.creatorHash;
        room.players[1].tokenHash = stored.friendHash;
        for (Player& player : room.players) {
            player.goneSinceMs = nowMs;
        }
        bool replayed = true;
        room.match = Replayed(stored.rules, stored.hops, &replayed);
        room.lastActivity = stored.lastActivity;
        if (!replayed) {
            log_("room " + std::to_string(room.id) +
                 ": a stored hop does not fit the match; the room is left out");
            continue;
        }
        if (stored.result && !room.match.Result()) {
            room.match.SetResult(*stored.result);
        }
        byCode_[room.code] = room.id;
        rooms_.emplace(room.id, std::move(room));
    }
    log_("loaded " + std::to_string(rooms_.size()) + " rooms");
    // The idle rooms go at once, not a minute from now.
    lastSweepMs_ = 0;
    Tick(nowMs);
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

void Lobby::Create(Connection& c, ConnectionId id, const CreateRoom& m, std::int64_t nowMs) {
    if (c.room != 0) {
        Error(id, "alreadySeated", "this connection already has a seat");
        return;
    }
    StoredRoom stored;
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
    byCode_[room.code] = room.id;
    Room& kept = rooms_.emplace(room.id, std::move(room)).first->second;
    Log(kept, "created (" + RulesText(kept.rules) + "; the creator plays " +
                  std::string(SideName(kept.creatorSide)) + ")");
    TakeSeat(kept, 0, c, id, nowMs);
    SendSeated(kept, 0, id, c.linkBase, &token);
    SendState(kept, 0);
}

bool Lobby::GuessAllowed(const Connection& c, ConnectionId id, std::int64_t nowMs) {
    if (guesses_[c.address].Has(limits_.guessesPerMinute / 60.0, limits_.guessBurst, nowMs)) {
        return true;
    }
    Error(id, "tooManyGuesses", "too many wrong codes or tokens; wait a minute");
    return false;
}

void Lobby::WrongGuess(const Connection& c, std::int64_t nowMs) {
    guesses_[c.address].Take(limits_.guessesPerMinute / 60.0, limits_.guessBurst, nowMs);
}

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
    return &rooms_.at(found->second);
}

void Lobby::Join(Connection& c, ConnectionId id, const JoinRoom& m, std::int64_t nowMs) {
    Room* guessed = GuessedRoom(c, id, m.code, nowMs);
    if (guessed == nullptr) {
        return;
    }
    Room& room = *guessed;
    if (room.FriendJoined()) {
        Error(id, "roomFull", "both seats of that room are taken");
        return;
    }
    const std::string token = NewSeatToken();
    const std::string hash = TokenHash(token);
    const std::int64_t now = nowMs / 1000;
    try {
        store_.SeatFriend(room.id, hash, now);
    } catch (const StoreError& error) {
        log_(std::string("cannot seat a friend: ") + error.what());
        Error(id, "storage", "the seat could not be kept; try again");
        return;
    }
    room.players[1].tokenHash = hash;
    room.lastActivity = now;
    Log(room, "the friend joined; the match begins");
    TakeSeat(room, 1, c, id, nowMs);
    SendSeated(room, 1, id, c.linkBase, &token);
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
        if (!room.players[p].tokenHash.empty() && TokenMatches(m.token, room.players[p].tokenHash)) {
            player = p;
        }
    }
    if (player < 0) {
        WrongGuess(c, nowMs);
        Error(id, "wrongToken", "that token holds no seat in this room");
        return;
    }
    Player& seat = room.players[player];
    if (seat.connection != 0 && seat.connection != id) {
        // The seat moves to the newer device; the older one is told and let go.
        const ConnectionId older = seat.connection;
        if (auto it = connections_.find(older); it != connections_.end()) {
            it->second.room = 0;
            it->second.player = -1;
        }
        seat.connection = 0;
        RefuseAndClose(older, {"seatTaken", "this seat was taken up on another device"});
    }
    Log(room, std::string(SideName(room.SideOf(player))) + " is back");
    TakeSeat(room, player, c, id, nowMs);
    SendSeated(room, player, id, c.linkBase, nullptr);
    SendState(room, player);
    if (room.players[1 - player].connection != 0) {
        outbox_.Send(room.players[1 - player].connection, Presence(room));
    }
}

void Lobby::TakeSeat(Room& room, int player, Connection& c, ConnectionId id, std::int64_t nowMs) {
    room.players[player].connection = id;
    room.players[player].goneSinceMs = 0;
    c.room = room.id;
    c.player = player;
    // A seat that was gone only counts as gone while its friend is there to wait for it.
    Player& other = room.players[1 - player];
    if (other.connection == 0) {
        other.goneSinceMs = std::max(other.goneSinceMs, nowMs);
    }
}

Lobby::Room* Lobby::SeatedRoom(Connection& c, ConnectionId id) {
    const auto found = rooms_.find(c.room);
    if (c.room == 0 || found == rooms_.end()) {
        Error(id, "notSeated", "create or join a room first");
        return nullptr;
    }
    return &found->second;
}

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

void Lobby::PlayHopOf(Connection& c, ConnectionId id, const PlayHop& m, std::int64_t nowMs) {
    Room* room = PlayingRoom(c, id);
    if (room == nullptr) {
        return;
    }
    const Side side = room->SideOf(c.player);
    if (side != room->match.ToMove()) {
        Error(id, "notYourTurn", "it is not your turn");
        return;
    }
    const std::int64_t n = static_cast<std::int64_t>(room->match.Hops().size());
    if (m.at != n) {
        Error(id, "staleHop",
              "the match has " + std::to_string(n) + " hops; that one was for another moment");
        return;
    }
    const OnlineMatch::Played played = room->match.Play(side, m.hop);
    if (!played.outcome) {
        Error(id, "illegalHop", "that hop is not a legal one here");
        return;
    }
    const std::int64_t now = nowMs / 1000;
    try {
        // Kept before anyone hears of it.
        store_.AddHop(room->id, room->game, n, m.hop, room->match.Result(), now);
    } catch (const StoreError& error) {
        log_(std::string("cannot keep a hop: ") + error.what());
        // The match goes back to the hops that are kept (replaying them is the rare path; copying
        // the match before every hop would cost each one).
        std::vector<Hop> kept = room->match.Hops();
        kept.pop_back();
        room->match = Replayed(room->rules, kept);
        Error(id, "storage", "the hop could not be kept; send it again");
        return;
    }
    room->lastActivity = now;
    const HopOutcome& outcome = *played.outcome;
    if (outcome.turnEnds) {
        room->drawOfferBy.reset();
    }
    ToBoth(*room, Dump({{"type", "hop"},
                        {"n", n},
                        {"from", outcome.hop.from},
                        {"to", outcome.hop.to},
                        {"side", SideName(outcome.side)},
                        {"captured", outcome.captured},
                        {"crowned", outcome.crowned},
                        {"turnEnds", outcome.turnEnds},
                        {"toMove", SideName(room->match.ToMove())}}));
    if (room->match.Result()) {
        Log(*room, "match " + std::to_string(room->game) + " " + EndingText(*room->match.Result()) +
                       " after " + std::to_string(room->match.Hops().size()) + " hops");
        ToBoth(*room, EndedText(*room));
    }
}

void Lobby::EndByAction(Room& room, const Ending& ending, std::int64_t nowMs) {
    const std::int64_t now = nowMs / 1000;
    try {
        store_.EndMatch(room.id, room.game, ending, now);
    } catch (const StoreError& error) {
        // The match goes on as stored; the ending is tried again at the next tick or message.
        log_(std::string("cannot keep a match's end: ") + error.what());
        return;
    }
    room.match.SetResult(ending);
    room.drawOfferBy.reset();
    room.lastActivity = now;
    Log(room, "match " + std::to_string(room.game) + " " + EndingText(ending));
    ToBoth(room, EndedText(room));
}

void Lobby::Resign(Connection& c, ConnectionId id, std::int64_t nowMs) {
    Room* room = PlayingRoom(c, id);
    if (room != nullptr) {
        EndByAction(*room, {BoardTemplate::Opposite(room->SideOf(c.player)), EndReason::Resigned}, nowMs);
    }
}

void Lobby::Offer(Connection& c, ConnectionId id, std::int64_t nowMs) {
    Room* room = PlayingRoom(c, id);
    if (room == nullptr) {
        return;
    }
    if (room->drawOfferBy == 1 - c.player) {
        // Both offered: that is an agreement.
        EndByAction(*room, {std::nullopt, EndReason::DrawAgreed}, nowMs);
        return;
    }
    if (room->drawOfferBy == c.player) {
        Error(id, "alreadyOffered", "your offer is waiting for an answer");
        return;
    }
    room->drawOfferBy = c.player;
    Log(*room, std::string(SideName(room->SideOf(c.player))) + " offers a draw");
    ToBoth(*room, Dump({{"type", "drawOffered"}, {"by", SideName(room->SideOf(c.player))}}));
}

void Lobby::Answer(Connection& c, ConnectionId id, const AnswerDraw& m, std::int64_t nowMs) {
    Room* room = PlayingRoom(c, id);
    if (room == nullptr) {
        return;
    }
    if (room->drawOfferBy != 1 - c.player) {
        Error(id, "noOffer", "your friend has offered no draw");
        return;
    }
    if (m.accept) {
        EndByAction(*room, {std::nullopt, EndReason::DrawAgreed}, nowMs);
        return;
    }
    room->drawOfferBy.reset();
    Log(*room, std::string(SideName(room->SideOf(c.player))) + " declines the draw");
    ToBoth(*room, Dump({{"type", "drawDeclined"}, {"by", SideName(room->SideOf(c.player))}}));
}

void Lobby::Rematch(Connection& c, ConnectionId id, std::int64_t nowMs) {
    Room* room = SeatedRoom(c, id);
    if (room == nullptr) {
        return;
    }
    if (!room->match.Result()) {
        Error(id, "matchNotOver", "a rematch follows a finished match");
        return;
    }
    room->players[c.player].wantsRematch = true;
    if (!room->players[1 - c.player].wantsRematch) {
        ToBoth(*room, Dump({{"type", "rematchAsked"}, {"by", SideName(room->SideOf(c.player))}}));
        return;
    }
    const std::int64_t now = nowMs / 1000;
    try {
        store_.StartMatch(room->id, room->game + 1, now);
    } catch (const StoreError& error) {
        log_(std::string("cannot start a rematch: ") + error.what());
        Error(id, "storage", "the rematch could not be kept; ask again");
        return;
    }
    room->game += 1;
    room->match = OnlineMatch(room->rules);
    room->drawOfferBy.reset();
    room->lastActivity = now;
    for (Player& player : room->players) {
        player.wantsRematch = false;
    }
    Log(*room, "rematch: match " + std::to_string(room->game) + ", the creator plays " +
                   std::string(SideName(room->SideOf(0))));
    SendState(*room, 0);
    SendState(*room, 1);
}

void Lobby::Closed(ConnectionId connection, std::int64_t nowMs) {
    const auto found = connections_.find(connection);
    if (found == connections_.end()) {
        return;
    }
    const Connection c = found->second;
    connections_.erase(found);
    const auto room = rooms_.find(c.room);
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
    lastSweepMs_ = nowMs;
    std::vector<std::int64_t> removed;
    try {
        removed = store_.RemoveIdle(nowMs / 1000 - limits_.idleRoomSeconds);
    } catch (const StoreError& error) {
        log_(std::string("cannot remove idle rooms: ") + error.what());
        return;
    }
    for (const std::int64_t id : removed) {
        const auto found = rooms_.find(id);
        if (found == rooms_.end()) {
            continue;
        }
        for (const Player& player : found->second.players) {
            if (player.connection != 0) {
                if (auto it = connections_.find(player.connection); it != connections_.end()) {
                    it->second.room = 0;
                    it->second.player = -1;
                }
                Error(player.connection, "roomRemoved", "the room had no move for 7 days and was removed");
            }
        }
        Log(found->second, "removed after 7 days without a move");
        byCode_.erase(found->second.code);
        rooms_.erase(found);
    }
}

void Lobby::SendSeated(const Room& room, int player, ConnectionId id, const std::string& linkBase,
                       const std::string* token) {
    json message = {{"type", "seated"},
                    {"code", room.code},
                    {"link", linkBase + "/?join=" + room.code},
                    {"side", SideName(room.SideOf(player))}};
    if (token != nullptr) {
        message["token"] = *token;
    }
    outbox_.Send(id, Dump(message));
}

void Lobby::SendState(const Room& room, int player) {
    const ConnectionId id = room.players[player].connection;
    if (id == 0) {
        return;
    }
    json hops = json::array();
    for (const Hop& hop : room.match.Hops()) {
        hops.push_back({hop.from, hop.to});
    }
    const Side bottomPlayerSide = room.SideOf(0);
    const int bottom = bottomPlayerSide == Side::PlayerBottom ? 0 : 1;
    json message = {
        {"type", "state"},
        {"code", room.code},
        {"rules", RulesJson(room.rules)},
        {"side", SideName(room.SideOf(player))},
        {"game", room.game},
        {"hops", hops},
        {"toMove", SideName(room.match.ToMove())},
        {"chain", room.match.ChainSquare()},
        {"friendJoined", room.FriendJoined()},
        {"connected",
         {{"bottom", room.players[bottom].connection != 0},
          {"top", room.players[1 - bottom].connection != 0}}},
        {"drawOffer", room.drawOfferBy ? json(SideName(room.SideOf(*room.drawOfferBy))) : json(nullptr)},
        {"rematch",
         {{"bottom", room.players[bottom].wantsRematch}, {"top", room.players[1 - bottom].wantsRematch}}},
        {"result", room.match.Result() ? EndingJson(*room.match.Result()) : json(nullptr)}};
    outbox_.Send(id, Dump(message));
}

std::string Lobby::Presence(const Room& room) const {
    const int bottom = room.SideOf(0) == Side::PlayerBottom ? 0 : 1;
    return Dump({{"type", "presence"},
                 {"friendJoined", room.FriendJoined()},
                 {"connected",
                  {{"bottom", room.players[bottom].connection != 0},
                   {"top", room.players[1 - bottom].connection != 0}}}});
}

std::string Lobby::EndedText(const Room& room) const {
    json message = EndingJson(*room.match.Result());
    message["type"] = "ended";
    message["game"] = room.game;
    return Dump(message);
}

void Lobby::ToBoth(const Room& room, const std::string& text) {
    for (const Player& player : room.players) {
        if (player.connection != 0) {
            outbox_.Send(player.connection, text);
        }
    }
}

}  // namespace checkers::server
