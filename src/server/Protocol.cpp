/*
 * Turns a client's text into one typed message or a refusal, and gives sides and errors their wire
 * form. ReadClientMessage checks size, JSON shape and type in that order, then reads the fields
 * that type needs, using ReadCreate and ReadHop for the longer ones. Field does the reading and
 * explains a failure through a shared Refusal. Only the form of a message is judged here; whether
 * it suits the room or the match is left to the Lobby.
 */
#include "server/Protocol.h"

#include <nlohmann/json.hpp>

#include "server/Secrets.h"

namespace checkers::server {

namespace {

using nlohmann::json;

Refusal Bad(std::string message) {
    return {"badField", std::move(message)};
}

// The field name of object as T, or why not.
template <class T>
std::optional<T> Field(const json& object, const char* name, Refusal& why) {
    // why is written only on failure, so after several reads it explains the last one that failed.
    // The type must fit exactly, with no conversion: the string "true" is not a boolean.
    const auto it = object.find(name);
    if (it == object.end()) {
        why = Bad(std::string("\"") + name + "\" is missing");
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            return it->get<bool>();
        }
        why = Bad(std::string("\"") + name + "\" must be true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            return it->get<std::string>();
        }
        why = Bad(std::string("\"") + name + "\" must be a string");
    } else {
        // A number written as 3.0 is parsed as floating point and refused, even though its value
        // is whole.
        if (it->is_number_integer()) {
            return it->get<std::int64_t>();
        }
        why = Bad(std::string("\"") + name + "\" must be a whole number");
    }
    return std::nullopt;
}

std::variant<ClientMessage, Refusal> ReadCreate(const json& message) {
    Refusal why;
    // The rules are checked to be an object first, because the three reads below search inside it.
    const auto rules = message.find("rules");
    if (rules == message.end() || !rules->is_object()) {
        return Bad("\"rules\" must be an object");
    }
    CreateRoom create;
    const auto mandatory = Field<bool>(*rules, "mandatoryCapture", why);
    const auto backward = Field<bool>(*rules, "backwardCapture", why);
    const auto flying = Field<bool>(*rules, "flyingKings", why);
    const auto side = Field<std::string>(message, "side", why);
    // All four fields are read before this test. If both "flyingKings" and "side" are missing, the
    // answer names "side", the later one.
    if (!mandatory || !backward || !flying || !side) {
        return why;
    }
    create.rules = {*mandatory, *backward, *flying};
    // "random" leaves create.side empty, and the Lobby then tosses a coin. It has to be tested
    // first, as SideFromName knows only the two real sides.
    if (*side != "random") {
        create.side = SideFromName(*side);
        if (!create.side) {
            return Bad("\"side\" must be \"bottom\", \"top\" or \"random\"");
        }
    }
    return create;
}

std::variant<ClientMessage, Refusal> ReadHop(const json& message) {
    Refusal why;
    const auto at = Field<std::int64_t>(message, "at", why);
    const auto from = Field<std::int64_t>(message, "from", why);
    const auto to = Field<std::int64_t>(message, "to", why);
    if (!at || !from || !to) {
        return why;
    }
    // The range is checked on the 64-bit values, before they are narrowed. Otherwise 4294967297
    // would become 1 and pass as a square.
    if (*from < 1 || *from > 32 || *to < 1 || *to > 32) {
        return Bad("squares are numbered 1 to 32");
    }
    if (*at < 0) {
        return Bad("\"at\" cannot be negative");
    }
    return PlayHop{*at, {static_cast<std::int32_t>(*from), static_cast<std::int32_t>(*to)}};
}

}  // namespace

std::string_view SideName(Side side) {
    return side == Side::PlayerBottom ? "bottom" : "top";
}

// Exact and case-sensitive: "Top" gives no side.
std::optional<Side> SideFromName(std::string_view name) {
    if (name == "bottom") {
        return Side::PlayerBottom;
    }
    if (name == "top") {
        return Side::PlayerTop;
    }
    return std::nullopt;
}

std::variant<ClientMessage, Refusal> ReadClientMessage(std::string_view text) {
    // The size is tested before parsing, so an oversized text costs no parse. The limit is also
    // written out in the message, so both must change together.
    if (text.size() > kMaxMessageBytes) {
        return Refusal{"tooLarge", "a message may hold at most 4096 bytes"};
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches along with arrays and bare values.
    const json message = json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        return Refusal{"malformed", "a message is one JSON object"};
    }
    Refusal why;
    const auto type = Field<std::string>(message, "type", why);
    if (!type) {
        // A missing or mistyped "type" is reported as malformed, so the reason left in why is not
        // used.
        return Refusal{"malformed", "a message needs a \"type\" string"};
    }
    if (*type == "create") {
        return ReadCreate(message);
    }
    if (*type == "join" || *type == "resume") {
        const auto code = Field<std::string>(message, "code", why);
        if (!code) {
            return why;
        }
        if (*type == "join") {
            JoinRoom join{*code, std::nullopt};
            // The key is optional, but once present it must be valid: a null key is refused and
            // not treated as absent.
            if (message.contains("key")) {
                join.key = Field<std::string>(message, "key", why);
                if (!join.key) {
                    return why;
                }
                // The text repeats both bounds, so it has to follow the constants.
                if (join.key->size() < kMinRequestKey || join.key->size() > kMaxRequestKey) {
                    return Bad("\"key\" must hold 32 to 128 characters");
                }
            }
            return join;
        }
        const auto token = Field<std::string>(message, "token", why);
        if (!token) {
            return why;
        }
        return ResumeSeat{*code, *token};
    }
    if (*type == "hop") {
        return ReadHop(message);
    }
    if (*type == "answerDraw") {
        const auto accept = Field<bool>(message, "accept", why);
        if (!accept) {
            return why;
        }
        return AnswerDraw{*accept};
    }
    // From here on the type alone makes the message, and other fields in the object are ignored.
    if (*type == "resign") {
        return ResignMatch{};
    }
    if (*type == "offerDraw") {
        return OfferDraw{};
    }
    if (*type == "rematch") {
        return AskRematch{};
    }
    if (*type == "ping") {
        return Ping{};
    }
    if (*type == "sync") {
        return Sync{};
    }
    return Refusal{"unknownType", "no message has that type"};
}

// Invalid UTF-8 is replaced here as in the Lobby's Dump, so writing out an error does not throw
// over its text.
std::string ErrorText(const Refusal& refusal) {
    return json{{"type", "error"}, {"code", refusal.code}, {"message", refusal.message}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
}

}  // namespace checkers::server
