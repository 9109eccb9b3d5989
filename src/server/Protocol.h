#pragma once

// The messages between a client and the server: JSON text frames, one object each, with a "type".
//
// From a client:
//   {"type":"create","rules":{"mandatoryCapture":true,"backwardCapture":true,"flyingKings":true},
//    "side":"bottom"|"top"|"random"}
//   {"type":"join","code":"ABCDEFGH","key":"..."}         key (optional, 32 to 128 characters): the
//                                                         client's own random request key; the same
//                                                         join again with it (its answer was lost)
//                                                         gives the same seat and token back
//   {"type":"resume","code":"ABCDEFGH","token":"..."}     takes a seat back, from any device
//   {"type":"hop","at":N,"from":22,"to":18}               N: the hops of the match so far, so a hop
//                                                         sent twice is never played twice
//   {"type":"resign"}  {"type":"offerDraw"}  {"type":"answerDraw","accept":true}
//   {"type":"rematch"}  {"type":"ping"}
//   {"type":"sync"}                                       the whole state again, to a seated client
// From the server: "seated" (the code, the link, the side and, once, the token), "state" (the whole
// match: rules, hops, side to move, who is connected, result), "hop", "presence", "drawOffered",
// "drawDeclined", "ended", "rematchAsked", "pong" and "error" ({"code":..., "message":...}).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/Notation.h"
#include "rules/Types.h"
#include "server/OnlineMatch.h"

namespace checkers::server {

inline constexpr std::size_t kMaxMessageBytes = 4096;

struct CreateRoom {
    PlayRules rules;
    std::optional<Side> side;  // none: drawn at random
};
struct JoinRoom {
    std::string code;
    std::optional<std::string> key;  // a secret, like a token: never logged
};
struct ResumeSeat {
    std::string code;
    std::string token;
};
struct PlayHop {
    std::int64_t at = 0;
    Hop hop;
};
struct ResignMatch {};
struct OfferDraw {};
struct AnswerDraw {
    bool accept = false;
};
struct AskRematch {};
struct Ping {};
struct Sync {};

using ClientMessage = std::variant<CreateRoom, JoinRoom, ResumeSeat, PlayHop, ResignMatch, OfferDraw,
                                   AnswerDraw, AskRematch, Ping, Sync>;

// Why a message was refused: a short code for programs and a sentence for people.
struct Refusal {
    std::string code;
    std::string message;

    bool operator==(const Refusal&) const = default;
};

// The message in text, or why it is not one.
std::variant<ClientMessage, Refusal> ReadClientMessage(std::string_view text);

std::string_view SideName(Side side);
std::optional<Side> SideFromName(std::string_view name);

// {"type":"error",...}
std::string ErrorText(const Refusal& refusal);

}  // namespace checkers::server
