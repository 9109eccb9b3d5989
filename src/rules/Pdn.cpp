#include "rules/Pdn.h"

#include <array>
#include <charconv>

#include "rules/Echo.h"
#include "rules/Variants.h"

namespace checkers {

namespace {

constexpr std::size_t kLineWidth = 79;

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

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsResult(std::string_view word) {
    // The draughts results too (2-0 and so on), so a file of other games still splits right.
    static constexpr std::array<std::string_view, 8> kResults{"1-0", "0-1", "1/2-1/2", "*",
                                                              "2-0", "0-2", "1-1",     "0-0"};
    for (const std::string_view result : kResults) {
        if (word == result) {
            return true;
        }
    }
    return false;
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

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the games of a text one token at a time.
class Splitter {
  public:
    explicit Splitter(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            text_.remove_prefix(3);
        }
    }

    std::optional<std::vector<PdnGame>> Run(std::string& error) {
        while (true) {
            SkipBlanks();
            if (at_ >= text_.size()) {
                break;
            }
            const char c = text_[at_];
            if (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n')) {
                SkipLine();
            } else if (c == ';') {
                SkipLine();
            } else if (c == '{') {
                const std::size_t close = text_.find('}', at_);
                if (close == std::string_view::npos) {
                    error = "a comment in braces is never closed";
                    return std::nullopt;
                }
                at_ = close + 1;
            } else if (c == '(') {
                if (!SkipVariation(error)) {
                    return std::nullopt;
                }
            } else if (c == '[') {
                if (!ReadTag(error)) {
                    return std::nullopt;
                }
            } else if (c == '$') {
                ++at_;
                while (at_ < text_.size() && Digit(text_[at_])) {
                    ++at_;
                }
            } else {
                ReadWord();
            }
        }
        EndGame();
        return std::move(games_);
    }

  private:
    void SkipBlanks() {
        while (at_ < text_.size() && Blank(text_[at_])) {
            ++at_;
        }
    }
    void SkipLine() {
        const std::size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
    }

    bool SkipVariation(std::string& error) {
        int depth = 0;
        for (; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '{') {
                const std::size_t close = text_.find('}', at_);
                if (close == std::string_view::npos) {
                    break;
                }
                at_ = close;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                ++at_;
                return true;
            }
        }
        error = "a variation in parentheses is never closed";
        return false;
    }

    bool ReadTag(std::string& error) {
        // Tags after moves begin the next game, even when the last one gave no result.
        if (!current_.moves.empty()) {
            EndGame();
        }
        error = "a tag is not of the form [Name \"value\"]";
        ++at_;
        SkipBlanks();
        const std::size_t nameStart = at_;
        while (at_ < text_.size() && !Blank(text_[at_]) && text_[at_] != '"' && text_[at_] != ']') {
            ++at_;
        }
        const std::string name(text_.substr(nameStart, at_ - nameStart));
        SkipBlanks();
        if (name.empty() || at_ >= text_.size() || text_[at_] != '"') {
            return false;
        }
        std::string value;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
                ++at_;
            }
            value += text_[at_];
        }
        if (at_ >= text_.size()) {
            return false;
        }
        ++at_;
        SkipBlanks();
        if (at_ >= text_.size() || text_[at_] != ']') {
            return false;
        }
        ++at_;
        current_.tags.emplace_back(name, std::move(value));
        started_ = true;
        error.clear();
        return true;
    }

    void ReadWord() {
        const std::size_t start = at_;
        while (at_ < text_.size() && !Blank(text_[at_]) && text_[at_] != '{' && text_[at_] != '(' &&
               text_[at_] != '[' && text_[at_] != ';') {
            ++at_;
        }
        std::string_view word = text_.substr(start, at_ - start);
        if (IsResult(word)) {
            current_.result = std::string(word);
            started_ = true;
            EndGame();
            return;
        }
        // A move number, "12." or "12...", possibly run together with the move after it.
        std::size_t digits = 0;
        while (digits < word.size() && Digit(word[digits])) {
            ++digits;
        }
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            word.remove_prefix(digits);
            while (!word.empty() && word.front() == '.') {
                word.remove_prefix(1);
            }
        }
        // "1. ... 23-18": the dots of a move number as a word of their own.
        if (word.find_first_not_of('.') == std::string_view::npos) {
            return;
        }
        current_.moves.emplace_back(word);
        started_ = true;
    }

    void EndGame() {
        if (started_) {
            games_.push_back(std::move(current_));
        }
        current_ = PdnGame();
        started_ = false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<PdnGame> games_;
    PdnGame current_;
    bool started_ = false;
};

}  // namespace

const std::string* PdnGame::Tag(std::string_view name) const {
    for (const auto& [tag, value] : tags) {
        if (tag == name) {
            return &value;
        }
    }
    return nullptr;
}

namespace {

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

std::optional<std::vector<PdnGame>> SplitPdn(std::string_view text, std::string& error) {
    return Splitter(text).Run(error);
}

PlayedGame PlayPdn(const PdnGame& game, std::optional<Variant> assumed) {
    PlayedGame played;
    // English checkers from the usual start, Black (the side on 1 to 12) first, unless said otherwise.
    played.rules = PlayRules{true, false, false};
    played.start = StartPosition();
    played.start.toMove = Side::PlayerTop;
    std::optional<Variant> variant;
    if (const std::string* rules = game.Tag("Rules")) {
        const std::optional<PlayRules> named = ParseRulesTag(*rules);
        if (!named) {
            played.error = "the Rules tag " + Quoted(*rules) + " does not name the three switches";
            return played;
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
            return played;
        }
    }
    if (assumed && variant && *variant != *assumed &&
        !(*variant == Variant::English && *assumed == Variant::Custom)) {
        played.error = "the game is " + std::string(VariantWord(*variant)) + ", not " +
                       std::string(VariantWord(*assumed));
        return played;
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
            return played;
        }
        played.start = *start;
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
