#include "rules/Pdn.h"

#include <charconv>

#include "rules/Echo.h"
#include "rules/Variants.h"

namespace checkers {

namespace {

constexpr std::size_t kLineWidth = 79;

// Quotes and backslashes get a backslash in front, which ReadTag drops again, so a"b is written as
// "a\"b" and reads back unchanged. A line break reads back as a space.
std::string Quote(std::string_view value) {
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
        }
        // A tag is one line.
        text += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return text + "\"";
}

// Moves are numbered in pairs from Black's (English checkers, Pool): a game that White begins starts
// in the second half of move 1. The other variants number from White's.
std::size_t FirstHalf(Side first, Variant variant) {
    const Side pairStarts = NumbersFromBlack(variant) ? Side::PlayerTop : Side::PlayerBottom;
    return first == pairStarts ? 0 : 1;
}

// Whether hop is a capture written from the square where chain ends: "18x9" after "27x18".
bool ContinuesFrom(std::string_view hop, std::string_view chain) {
    const std::size_t cross = hop.find_first_of("xX");
    const std::size_t last = chain.find_last_of("xX");
    return cross != std::string_view::npos && cross > 0 && last != std::string_view::npos &&
           hop.substr(0, cross) == chain.substr(last + 1);
}

// Whether White, Bottom, begins the variant's usual game, so its files count "1-0" as White's win.
bool WhiteBegins(Variant variant) {
    return variant != Variant::Custom && variant != Variant::English && variant != Variant::Pool;
}

}  // namespace

std::string_view WinResult(Side winner, Variant variant) {
    const bool firstWon = (winner == Side::PlayerBottom) == WhiteBegins(variant);
    return firstWon ? "1-0" : "0-1";
}

std::optional<Side> ResultWinner(std::string_view result, Variant variant) {
    if (result != "1-0" && result != "0-1") {
        return std::nullopt;
    }
    const bool firstWon = result == "1-0";
    return firstWon == WhiteBegins(variant) ? Side::PlayerBottom : Side::PlayerTop;
}

std::optional<Side> PdnGame::Winner() const {
    Variant variant = Variant::Custom;
    if (const std::string* type = Tag("GameType")) {
        std::int32_t number = 0;
        const auto [end, error] = std::from_chars(type->data(), type->data() + type->size(), number);
        if (error == std::errc() && end == type->data() + type->size()) {
            variant = VariantOfGameType(number).value_or(Variant::Custom);
        }
    }
    return ResultWinner(result, variant);
}

std::string RulesTagText(const PlayRules& rules) {
    const auto yes = [](bool on) { return on ? "yes" : "no"; };
    return std::string("mandatory capture: ") + yes(rules.mandatoryCapture) +
           "; men capture backwards: " + yes(rules.backwardCapture) +
           "; flying kings: " + yes(rules.flyingKings);
}

// Writes out all eight settings of the switches and compares, so just the exact wording of
// RulesTagText is accepted; bits = 5, for example, sets the first and third. Changing that wording
// also makes tags written earlier unreadable.
std::optional<PlayRules> ParseRulesTag(std::string_view text) {
    for (int bits = 0; bits < 8; ++bits) {
        const PlayRules rules{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        if (RulesTagText(rules) == text) {
            return rules;
        }
    }
    return std::nullopt;
}

std::string WritePdn(const GameRecord& game) {
    std::string text;
    const auto tag = [&](std::string_view name, std::string_view value) {
        text += "[" + std::string(name) + " " + Quote(value) + "]\n";
    };
    const auto known = [](const std::string& value) {
        return value.empty() ? std::string_view("?") : std::string_view(value);
    };
    tag("Event", known(game.event));
    tag("Site", "?");
    tag("Date", game.date.empty() ? "????.??.??" : game.date);
    tag("Round", "?");
    tag("Black", known(game.black));
    tag("White", known(game.white));
    tag("Result", game.result);
    const SquareNames names = game.rules.Names();
    if (game.rules.Named()) {
        tag("GameType", std::to_string(GameTypeOf(game.rules.variant)));
    } else if (game.rules.English()) {
        tag("GameType", "21");
    } else {
        tag("Rules", RulesTagText(game.rules));
    }
    // Our matches begin with White to move, which is not the usual start of English checkers:
    // readers play the FEN only when SetUp says so.
    tag("SetUp", "1");
    tag("FEN", FormatFen(game.start.grid, game.start.toMove, names));
    text += '\n';

    std::string line;
    const auto word = [&](const std::string& next) {
        if (!line.empty() && line.size() + 1 + next.size() > kLineWidth) {
            text += line + '\n';
            line.clear();
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += next;
    };
    const std::size_t first = FirstHalf(game.start.toMove, game.rules.variant);
    for (std::size_t k = 0; k < game.turns.size(); ++k) {
        const std::size_t half = first + k;
        if (half % 2 == 0) {
            word(std::to_string(half / 2 + 1) + ".");
        } else if (k == 0) {
            word("1...");
        }
        word(TurnText(game.turns[k], names));
    }
    word(game.result);
    text += line + '\n';
    return text;
}

namespace {

// The rules and the start that the game's tags give (English checkers from the usual start, Black, the
// side on 1 to 12, first, unless they say otherwise); false, with played.error said, when they name
// rules not read here, another game than the one assumed, or a start that cannot be.
bool ReadRulesAndStart(const PdnGame& game, std::optional<Variant> assumed, PlayedGame& played) {
    played.rules = PlayRules{true, false, false};
    played.start = StartPosition();
    played.start.toMove = Side::PlayerTop;
    std::optional<Variant> variant;
    if (const std::string* rules = game.Tag("Rules")) {
        const std::optional<PlayRules> named = ParseRulesTag(*rules);
        if (!named) {
            played.error = "the Rules tag " + Quoted(*rules) + " does not name the three switches";
            return false;
        }
        played.rules = *named;
        variant = Variant::Custom;
    } else if (const std::string* type = game.Tag("GameType")) {
        // "25", or the long form "25,W,8,8,A0,0" whose first field is the game type.
        const std::string number = type->substr(0, type->find(','));
        std::int32_t value = 0;
        const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
        variant = failure == std::errc() && end == number.data() + number.size() ? VariantOfGameType(value)
                                                                                 : std::nullopt;
        if (!variant) {
            played.error = "GameType " + Echoed(*type) +
                           " is none of the games read here (21 English, 22 Italian, 23 Pool, 24 Spanish, "
                           "25 Russian, 26 Brazilian, 28 Portuguese, 29 Czech)";
            return false;
        }
    }
    if (assumed && variant && *variant != *assumed &&
        !(*variant == Variant::English && *assumed == Variant::Custom)) {
        played.error = "the game is " + std::string(VariantWord(*variant)) + ", not " +
                       std::string(VariantWord(*assumed));
        return false;
    }
    if (!variant && assumed) {
        variant = assumed;
    }
    // English checkers is read by the switches that play it, as our custom matches write it.
    if (variant && *variant != Variant::Custom && *variant != Variant::English) {
        played.rules = PlayRules{true, false, false, *variant};
        // White moves first where the pairs are numbered from White's.
        if (!NumbersFromBlack(*variant)) {
            played.start.toMove = Side::PlayerBottom;
        }
    }
    if (const std::string* fen = game.Tag("FEN")) {
        std::string why;
        const std::optional<Position> start = ParseFen(*fen, why, played.rules.Names());
        if (!start || !ReachableInPlay(start->grid, why)) {
            played.error = "FEN tag: " + why;
            return false;
        }
        played.start = *start;
    }
    return true;
}

}  // namespace

PlayedGame PlayPdn(const PdnGame& game, std::optional<Variant> assumed) {
    PlayedGame played;
    if (!ReadRulesAndStart(game, assumed, played)) {
        return played;
    }
    played.end = played.start;
    for (std::size_t k = 0; k < game.moves.size(); ++k) {
        std::string why;
        std::optional<Turn> turn = ReadTurn(game.moves[k], played.end, played.rules, why);
        // A chain written hop by hop, "27x18 18x9": each next capture starts where the last one
        // landed, on a square the other side cannot move from, so the hops can only be one turn.
        std::string chain = game.moves[k];
        for (std::size_t next = k + 1;
             !turn && next < game.moves.size() && ContinuesFrom(game.moves[next], chain); ++next) {
            chain += game.moves[next].substr(game.moves[next].find_first_of("xX"));
            std::string ignored;
            turn = ReadTurn(chain, played.end, played.rules, ignored);
            if (turn) {
                k = next;
            }
        }
        if (!turn) {
            played.error =
                "move " +
                std::to_string(
                    (FirstHalf(played.start.toMove, played.rules.variant) + played.turns.size()) / 2 + 1) +
                ": " + why;
            return played;
        }
        played.turns.push_back(*turn);
        played.end = AfterTurn(played.end, *turn, played.rules);
    }
    return played;
}

}  // namespace checkers
