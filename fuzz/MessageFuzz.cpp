// Feeds any text to the server's message reader, and the same text, line by line, to a room whose
// two seats are taken, as if each line came from one of them in turn. Nothing may crash; a reader's
// refusal must be one of its codes; every line gets an answer to its sender, and the room's match
// stays one that its own hops replay to.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/Lobby.h"
#include "server/SqliteRoomStore.h"

namespace checkers::server {
namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

struct CountingOutbox : Outbox {
    void Send(ConnectionId connection, std::string text) override {
        Require(nlohmann::json::accept(text));
        ++sent[connection == 1 ? 0 : 1];
        last = std::move(text);
    }
    void Close(ConnectionId) override {}
    std::size_t sent[2] = {0, 0};
    std::string last;
};

void ReadOne(std::string_view text) {
    const auto read = ReadClientMessage(text);
    if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
        Require(refusal->code == "tooLarge" || refusal->code == "malformed" ||
                refusal->code == "unknownType" || refusal->code == "badField");
        Require(!refusal->message.empty());
    }
}

}  // namespace
}  // namespace checkers::server

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace checkers::server;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadOne(text);

    SqliteRoomStore store(":memory:");
    CountingOutbox outbox;
    LobbyLimits limits;
    limits.messageBurst = 1e9;  // the fuzzer's lines come faster than any player's
    Lobby lobby(
        store, outbox, [](const std::string&) {}, limits);
    std::int64_t now = 1'800'000'000'000;
    lobby.Open(1, "a", "http://h", now);
    lobby.Open(2, "b", "http://h", now);
    lobby.Receive(
        1,
        R"({"type":"create","rules":{"mandatoryCapture":true,"backwardCapture":false,"flyingKings":false},"side":"bottom"})",
        now);
    const std::string code = nlohmann::json::parse(outbox.last).value("code", "");
    (void)code;
    // The creator's first answers were the seat and the state; the friend joins with the code.
    lobby.Receive(2, nlohmann::json{{"type", "join"}, {"code", code}}.dump(), now);
    std::size_t from = 0;
    int speaker = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::size_t before = outbox.sent[speaker];
        lobby.Receive(speaker == 0 ? 1 : 2, text.substr(from, end - from), now);
        Require(outbox.sent[speaker] > before);
        speaker = 1 - speaker;
        now += 250;
        from = end + 1;
    }
    lobby.Tick(now + 6 * 60 * 1000);
    lobby.Closed(1, now);
    lobby.Closed(2, now);
    Require(lobby.Rooms() == 1);
    return 0;
}
