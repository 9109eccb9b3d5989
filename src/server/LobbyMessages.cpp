/*
 * Turns a room's state into the JSON texts its players receive, and supplies the match replay and
 * log wording that the other Lobby sources use. A message is built as a json value, made into text
 * by Dump and queued on outbox_ under a connection id. A full state goes to one player at a time,
 * while shorter texts, such as the end of a match, are built once and can be passed to ToBoth.
 */
#include "server/LobbyParts.h"

#include "server/Lobby.h"

// The messages the Lobby sends about a room, and the texts the Lobby's parts share.

namespace checkers::server {

using nlohmann::json;

namespace lobby {

// The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the library's
// default handler would throw.
std::string Dump(const json& message) {
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The three names are the ones ReadCreate looks up, so they must change together with it.
json RulesJson(const PlayRules& rules) {
    return {{"mandatoryCapture", rules.mandatoryCapture},
            {"backwardCapture", rules.backwardCapture},
            {"flyingKings", rules.flyingKings}};
}

// A draw has no winner and sends null, so the field is present in both cases.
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

OnlineMatch Replayed(const PlayRules& rules, const std::vector<Hop>& hops, bool* allFit) {
    OnlineMatch match(rules);
    bool fit = true;
    // Each hop is played for whichever side is to move, so a hop fails only by being illegal or by
    // coming after the end. Later hops depend on the position before them, so the loop stops at
    // the first misfit: if the 7th of 10 does not fit, the match holds 6 hops and allFit is false.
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

}  // namespace lobby

using lobby::Dump;
using lobby::EndingJson;
using lobby::RulesJson;

void Lobby::SendSeated(const Room& room, int player, ConnectionId id, const std::string& linkBase,
                       const std::string* token) {
    json message = {{"type", "seated"},
                    {"code", room.code},
                    {"link", linkBase + "/?join=" + room.code},
                    {"side", SideName(room.SideOf(player))}};
    // Without a token the field is left out altogether; a seat resumed by its token is answered
    // that way.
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
    // Starting from an explicit array makes a match without hops send [] and not null. Each hop
    // becomes a pair, so 9 to 13 is [9,13].
    json hops = json::array();
    for (const Hop& hop : room.match.Hops()) {
        hops.push_back({hop.from, hop.to});
    }
    const Side bottomPlayerSide = room.SideOf(0);
    // Players are indexed by seat, the creator being 0, while the message speaks of sides. If the
    // creator plays top, bottom is 1 and 1 - bottom is 0.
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

// Needs a finished match, because the result is dereferenced without a test.
std::string Lobby::EndedText(const Room& room) const {
    json message = EndingJson(*room.match.Result());
    message["type"] = "ended";
    message["game"] = room.game;
    return Dump(message);
}

// An empty seat is skipped and nothing is kept for it; a returning player catches up through
// SendState.
void Lobby::ToBoth(const Room& room, const std::string& text) {
    for (const Player& player : room.players) {
        if (player.connection != 0) {
            outbox_.Send(player.connection, text);
        }
    }
}

}  // namespace checkers::server
