// Feeds any text to the reader of the match kept between runs. Whatever it takes up must be made of
// the rules' legal turns from its start, lead to the position saved with it, and save to a text that
// reads back to the same match.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "match/MatchRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace checkers;
    const auto require = [](bool condition) {
        if (!condition) {
            std::abort();
        }
    };
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<MatchRecord> record = MatchRecord::Load(text, error);
    if (!record) {
        require(!error.empty());
        return 0;
    }
    require(error.empty());
    Position at = record->start;
    for (const Turn& turn : record->turns) {
        bool legal = false;
        for (const Turn& allowed : LegalTurns(at, record->rules)) {
            legal = legal || allowed == turn;
        }
        require(legal);
        at = AfterTurn(at, turn, record->rules);
    }
    if (!record->chain.squares.empty()) {
        // A chain under way is the start of a legal turn that goes on.
        bool leads = false;
        for (const Turn& allowed : LegalTurns(at, record->rules)) {
            leads = leads || (allowed.capture && allowed.squares.size() > record->chain.squares.size() &&
                              std::equal(record->chain.squares.begin(), record->chain.squares.end(),
                                         allowed.squares.begin()));
        }
        require(leads);
        if (record->rules.Named()) {
            // Under a named game only the piece has moved so far; what it takes goes at the end.
            const SquareAt from = SquareOf(record->chain.squares.front());
            const SquareAt to = SquareOf(record->chain.squares.back());
            std::swap(at.grid[from.i][from.j], at.grid[to.i][to.j]);
        } else {
            at = {AfterTurn(at, record->chain).grid, at.toMove};
        }
    }
    require(at == record->now);
    const std::optional<MatchRecord> again = MatchRecord::Load(record->Save(), error);
    require(again && *again == *record);
    return 0;
}
