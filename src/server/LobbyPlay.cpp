// A seated player's moves in the match: hops, resigning, draw offers and their answers, rematches.

#include "rules/BoardTemplate.h"
#include "server/Lobby.h"
#include "server/LobbyParts.h"

namespace checkers::server {

using lobby::Dump;
using lobby::EndingText;
using lobby::Replayed;

// A hop must pass the turn check, the count check and the match's own rules, then it is stored,
// and only then announced. Each refusal is addressed to the sender's connection and leaves the
// match at the hops it had.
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
    // The sender's count must equal the hops already played. Once the hop sent with 4 is accepted
    // the count is 5, so a second copy of it is refused here even if a capture chain leaves the
    // same side to move.
    if (m.at != n) {
        Error(id, "staleHop",
              "the match has " + std::to_string(n) + " hops; that one was for another moment");
        return;
    }
    // Play changes the match at once, so until the store call returns the match in memory is one
    // hop ahead of the stored one. n still holds the count from before and serves as the hop's
    // index, starting at 0.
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
        // Play appended the new hop last, so dropping the last entry gives the stored list. The
        // draw offer and lastActivity are not touched until later, which leaves only the match to
        // put back.
        kept.pop_back();
        room->match = Replayed(room->rules, kept);
        Error(id, "storage", "the hop could not be kept; send it again");
        return;
    }
    room->lastActivity = now;
    const HopOutcome& outcome = *played.outcome;
    // An offer outlives the single hops of a capture chain and lapses when the turn passes or the
    // match ends.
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
    // The ending follows the hop that caused it, so clients can show the last move before the
    // result.
    if (room->match.Result()) {
        Log(*room, "match " + std::to_string(room->game) + " " + EndingText(*room->match.Result()) +
                       " after " + std::to_string(room->match.Hops().size()) + " hops");
        ToBoth(*room, EndedText(*room));
    }
}

// Shared by resignations and agreed draws. The store is written first: if it throws, the result,
// the draw offer and lastActivity all stay as they were and no one is told of an ending.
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

// The winner is worked out from the sender's own seat, so a player can resign only for themselves.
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
    // Seats are 0 and 1, so 1 - c.player is the other one. An empty drawOfferBy equals neither
    // number and falls through to a new offer.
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
    // This refuses both an empty offer and the player's own, so no one can accept a draw they
    // proposed themselves.
    if (room->drawOfferBy != 1 - c.player) {
        Error(id, "noOffer", "your friend has offered no draw");
        return;
    }
    if (m.accept) {
        EndByAction(*room, {std::nullopt, EndReason::DrawAgreed}, nowMs);
        return;
    }
    // Clearing the offer lets either player make a new one later in the same turn.
    room->drawOfferBy.reset();
    Log(*room, std::string(SideName(room->SideOf(c.player))) + " declines the draw");
    ToBoth(*room, Dump({{"type", "drawDeclined"}, {"by", SideName(room->SideOf(c.player))}}));
}

// Uses SeatedRoom, because PlayingRoom turns away a finished match and a rematch needs one.
void Lobby::Rematch(Connection& c, ConnectionId id, std::int64_t nowMs) {
    Room* room = SeatedRoom(c, id);
    if (room == nullptr) {
        return;
    }
    if (!room->match.Result()) {
        Error(id, "matchNotOver", "a rematch follows a finished match");
        return;
    }
    // The wish is noted before the friend's is looked at, so whichever player asks second starts
    // the match.
    room->players[c.player].wantsRematch = true;
    if (!room->players[1 - c.player].wantsRematch) {
        ToBoth(*room, Dump({{"type", "rematchAsked"}, {"by", SideName(room->SideOf(c.player))}}));
        return;
    }
    const std::int64_t now = nowMs / 1000;
    try {
        // If this throws, both wishes stay set, so another request from either player tries the
        // start again. The game number rises in memory only after the store has taken the new
        // match.
        store_.StartMatch(room->id, room->game + 1, now);
    } catch (const StoreError& error) {
        log_(std::string("cannot start a rematch: ") + error.what());
        Error(id, "storage", "the rematch could not be kept; ask again");
        return;
    }
    room->game += 1;
    // A fresh match under the room's rules drops the old hops and result. The offer and both
    // wishes are cleared too, or they would carry over into the new match.
    room->match = OnlineMatch(room->rules);
    room->drawOfferBy.reset();
    room->lastActivity = now;
    for (Player& player : room->players) {
        player.wantsRematch = false;
    }
    Log(*room, "rematch: match " + std::to_string(room->game) + ", the creator plays " +
                   std::string(SideName(room->SideOf(0))));
    // Each player gets a full state of their own, since it names the receiver's side; a player who
    // is away is skipped.
    SendState(*room, 0);
    SendState(*room, 1);
}

}  // namespace checkers::server
