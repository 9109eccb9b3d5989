// Feeds any text to the game-file reader. Every game it plays through must write back to a file
// that reads to the same moves and the same end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Pdn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace checkers;
    const auto require = [](bool condition) {
        if (!condition) {
            std::abort();
        }
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<std::vector<PdnGame>> games = SplitPdn(text, error);
    if (!games) {
        require(!error.empty());
        return 0;
    }
    for (const PdnGame& game : *games) {
        const PlayedGame played = PlayPdn(game);
        if (!played.error.empty()) {
            continue;
        }
        GameRecord record;
        record.rules = played.rules;
        record.start = played.start;
        record.turns = played.turns;
        const std::optional<std::vector<PdnGame>> again = SplitPdn(WritePdn(record), error);
        require(again && again->size() == 1);
        const PlayedGame replayed = PlayPdn(again->front());
        require(replayed.error.empty() && replayed.turns == played.turns &&
                replayed.end.grid == played.end.grid && replayed.end.toMove == played.end.toMove);
    }
    return 0;
}
