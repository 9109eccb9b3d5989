/*
 * Keeps the running account of a match and turns it into move lists, game records and a saved
 * text. Step is the one way a move gets in: it checks the hop against the legal turns, changes the
 * board in now, and on the last hop files the chain under turns and passes the move to the other
 * side. Load trusts no saved position by itself: it replays the saved moves through Step from the
 * start and compares the result. chainStart_ has a meaning only while chain holds squares.
 */
#include "match/MatchRecord.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "match/MatchStatistics.h"
#include "rules/BoardTemplate.h"

namespace checkers {

namespace {

// Takes the next word off the front of text, so repeated calls walk along a line: " 1 0 1" gives
// "1" and leaves " 0 1". An empty word means nothing is left, which callers use as their end test.
// The word is a view into the caller's text, not a copy.
std::string_view Word(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    return word;
}

// The whole word must be the number: "12a", an empty word and a value too big for 32 bits all give
// nothing.
std::optional<std::int32_t> Number(std::string_view word) {
    std::int32_t n = 0;
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (failure != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return n;
}

// "22-18", "15x24x31": the squares of a turn as the record writes them.
std::optional<Turn> TurnOf(std::string_view word) {
    Turn turn;
    turn.capture = word.find('x') != std::string_view::npos;
    // One separator serves the whole word, so a mixed "15x24-31" fails when Number meets "24-31".
    const char separator = turn.capture ? 'x' : '-';
    while (!word.empty()) {
        const std::size_t end = word.find(separator);
        const std::optional<std::int32_t> n = Number(word.substr(0, end));
        if (!n || *n < 1 || *n > 32)
            return std::nullopt;
        turn.squares.push_back(*n);
        word.remove_prefix(end == std::string_view::npos ? word.size() : end + 1);
    }
    // A lone square such as "22" is no move.
    if (turn.squares.size() < 2)
        return std::nullopt;
    return turn;
}

std::optional<Position> PositionOf(std::string_view text) {
    // The reasons both checks give are dropped, since Load reports any such failure as damage.
    std::string ignored;
    std::optional<Position> position = ParseFen(text, ignored);
    if (!position || !ReachableInPlay(position->grid, ignored))
        return std::nullopt;
    return position;
}

// A depth the game plays at: a level's, or the one before any level is chosen. Anything else could
// only come from a damaged file, and could set the computer thinking for ever.
bool PlayedDepth(std::int32_t depth) {
    return depth == 1 || LevelOfDepth(depth).has_value();
}

// Reads a kind and a depth and moves line past them, so a second call on the same line reads the
// next player. The kind is checked to be 0 or 1 before it is cast, and player is left alone on
// failure.
bool Player(std::string_view& line, SidePlayer& player) {
    const std::optional<std::int32_t> kind = Number(Word(line));
    const std::optional<std::int32_t> depth = Number(Word(line));
    if (!kind || !depth || *kind < 0 || *kind > 1 || !PlayedDepth(*depth))
        return false;
    player = {static_cast<Settings::WhoIsPlaying>(*kind), *depth};
    return true;
}

}  // namespace

MatchRecord MatchRecord::FromSettings() {
    // The side to move comes from the start position, not from Settings::_CurrentTurn.
    MatchRecord record;
    record.rules = {Settings::_ModeKillGame == Settings::ModeKillGame::MustKill,
                    Settings::_CanKillBackwards == Settings::CanKillBackwards::Yes,
                    Settings::_CanKingMoveMultipleTiles == Settings::CanKingMoveMultipleTiles::Yes,
                    static_cast<Variant>(Settings::_Variant)};
    record.bottom = {Settings::_PlayerBottom, Settings::_bottomDifficulty};
    record.top = {Settings::_PlayerTop, Settings::_topDifficulty};
    record.start = StartPosition();
    record.now = record.start;
    return record;
}

void MatchRecord::ApplyToSettings() const {
    Settings::_ModeKillGame =
        rules.mandatoryCapture ? Settings::ModeKillGame::MustKill : Settings::ModeKillGame::ChooseKill;
    Settings::_CanKillBackwards =
        rules.backwardCapture ? Settings::CanKillBackwards::Yes : Settings::CanKillBackwards::No;
    Settings::_CanKingMoveMultipleTiles =
        rules.flyingKings ? Settings::CanKingMoveMultipleTiles::Yes : Settings::CanKingMoveMultipleTiles::No;
    Settings::_Variant = static_cast<Settings::Variant>(rules.variant);
    Settings::_PlayerBottom = bottom.kind;
    Settings::_bottomDifficulty = bottom.depth;
    Settings::_PlayerTop = top.kind;
    Settings::_topDifficulty = top.depth;
    // The side comes from now, not start, so a match taken up again goes on with the right player.
    // The cast needs Side and CurrentTurn to number the sides alike.
    Settings::_CurrentTurn = static_cast<Settings::CurrentTurn>(now.toMove);
}

bool MatchRecord::Step(std::int32_t from, std::int32_t to, bool capture, bool goesOn) {
    if (from < 1 || from > 32 || to < 1 || to > 32)
        return false;
    // A chain belongs to one piece, so the next hop must leave from the square it last landed on.
    if (!chain.squares.empty() && chain.squares.back() != from)
        return false;
    // Only along the rules engine's own legal turns: the squares so far must lead one of them on, a
    // chain that goes on must have a capture left, and a turn ends only where one of them ends.
    const Position& turnStart = chain.squares.empty() ? now : chainStart_;
    // The hop is tried on a copy, so a refused step leaves chain untouched.
    std::vector<std::int32_t> squares =
        chain.squares.empty() ? std::vector<std::int32_t>{from} : chain.squares;
    squares.push_back(to);
    const std::vector<Turn> legal = LegalTurns(turnStart, rules);
    const bool fits = std::any_of(legal.begin(), legal.end(), [&](const Turn& turn) {
        // If 15x24x31 is the only legal turn, the hop 15 to 24 makes two squares and passes only
        // with goesOn, as three are more than two. The hop to 31 makes three and passes only
        // without it.
        const bool length =
            goesOn ? turn.squares.size() > squares.size() : turn.squares.size() == squares.size();
        // The length test must come before std::equal, which reads as many squares from the legal
        // turn as squares holds.
        return turn.capture == capture && length &&
               std::equal(squares.begin(), squares.end(), turn.squares.begin());
    });
    if (!fits)
        return false;
    const SquareAt a = SquareOf(from);
    const SquareAt b = SquareOf(to);
    const Side side = now.toMove;
    // Read before the board changes, while the piece still stands on its first square; values
    // above 2 are kings.
    const bool king = now.grid[a.i][a.j] > 2;
    // Kept on the first hop only: later hops are checked against the board as it was before the
    // turn, and now is about to change.
    if (chain.squares.empty()) {
        chainStart_ = now;
        chain = {{from}, capture};
    }
    chain.squares.push_back(to);
    // The finished capture is worked out from chainStart_, because in now the piece has already
    // hopped part of the way.
    if (rules.Named() && capture) {
        // A named game's whole capture lifts its pieces, and crowns, only at its end: until then only
        // the piece moves, as it does in the match.
        if (goesOn)
            std::swap(now.grid[a.i][a.j], now.grid[b.i][b.j]);
        else
            now.grid = AfterTurn(chainStart_, chain, rules).grid;
    } else {
        // Quiet moves, and each capture hop when no named game is played, change the board at
        // once.
        BoardTemplate::ApplyMove(now.grid, Movement(a.i, a.j, b.i, b.j, king), side);
    }
    // Until the turn ends, now.toMove stays with the capturing side. Emptying chain makes the next
    // step count as the start of a turn.
    if (!goesOn) {
        turns.push_back(chain);
        chain = {};
        now.toMove = BoardTemplate::Opposite(side);
    }
    return true;
}

std::vector<std::string> MatchRecord::MoveLines() const {
    std::vector<std::string> lines;
    std::vector<Turn> played = turns;
    // The chain under way is added to the copy only, so turns keeps nothing but finished turns.
    if (!chain.squares.empty())
        played.push_back(chain);
    for (std::size_t k = 0; k < played.size(); ++k) {
        // Even places open a line and odd ones join it: k = 2 starts "2. " and k = 3 is added to
        // that same line. The first turn is even, so lines.back() has a line to add to.
        if (k % 2 == 0)
            lines.push_back(std::to_string(k / 2 + 1) + ". " + TurnText(played[k], rules.Names()));
        else
            lines.back() += "  " + TurnText(played[k], rules.Names());
    }
    return lines;
}

std::string MatchRecord::PlayerName(const SidePlayer& player) {
    if (player.kind == Settings::WhoIsPlaying::Human)
        return "Person";
    // Human stands for a depth that belongs to no level and leads to the plain "Computer" below.
    switch (LevelOfDepth(player.depth).value_or(Settings::PlayerCode::Human)) {
        case Settings::PlayerCode::Easy:
            return "Computer (Easy)";
        case Settings::PlayerCode::Normal:
            return "Computer (Normal)";
        case Settings::PlayerCode::Hard:
            return "Computer (Hard)";
        case Settings::PlayerCode::Master:
            return "Computer (Master)";
        case Settings::PlayerCode::Human:
            break;
    }
    return "Computer";
}

GameRecord MatchRecord::ForPdn(std::string_view result, std::string date) const {
    GameRecord game;
    game.event = "Checkers match";
    game.date = std::move(date);
    // Bottom is White in the record, whichever side is a person.
    game.white = PlayerName(bottom);
    game.black = PlayerName(top);
    game.result = std::string(result);
    game.rules = rules;
    game.start = start;
    game.turns = turns;
    // A chain cut short by the save is not a move yet.
    return game;
}

std::string MatchRecord::Save() const {
    const auto on = [](bool rule) { return rule ? " 1" : " 0"; };
    std::string text = std::string(kSavedHeader) + "\n";
    text += std::string("rules") + on(rules.mandatoryCapture) + on(rules.backwardCapture) +
            on(rules.flyingKings) + "\n";
    // Only a named game writes its line, so a match of the switches is saved as it always was.
    if (rules.Named())
        text += "variant " + std::to_string(static_cast<int>(rules.variant)) + "\n";
    text += "players " + std::to_string(static_cast<int>(bottom.kind)) + " " + std::to_string(bottom.depth) +
            " " + std::to_string(static_cast<int>(top.kind)) + " " + std::to_string(top.depth) + "\n";
    text += "start " + FormatFen(start.grid, start.toMove) + "\n";
    text += "now " + FormatFen(now.grid, now.toMove) + "\n";
    text += "moves";
    // Written without the names of the rules, unlike MoveLines, because TurnOf reads back only
    // square numbers.
    for (const Turn& turn : turns)
        text += " " + TurnText(turn);
    // The dash keeps the chain line from being empty, so Load can tell no chain from a missing
    // one.
    text += "\nchain " + (chain.squares.empty() ? std::string("-") : TurnText(chain)) + "\nend\n";
    return text;
}

std::optional<MatchRecord> MatchRecord::Load(std::string_view text, std::string& error) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Save ends every line with a newline, the last one too, so a rest without one means the
        // text was cut.
        if (end == std::string_view::npos) {
            error = "it is cut short";
            return std::nullopt;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.empty() || lines.front() != kSavedHeader) {
        // The opening words without the right number mark a saved match of another form, which
        // gets its own message.
        error = lines.empty() || !lines.front().starts_with("checkers match ")
                    ? "it is not a saved match"
                    : "it was saved by a version that keeps matches otherwise";
        return std::nullopt;
    }
    // Set ahead for all the checks below, which just return; it is cleared only once everything
    // has passed.
    error = "it is damaged";
    // The rules of a named game, on a line of their own after the switches; none: the switches.
    Variant variant = Variant::Custom;
    // The header and seven fields make eight lines, so a ninth can only be the variant line.
    // Taking it out lets the rest be read in one way.
    if (lines.size() == 9) {
        std::string_view line = lines[2];
        const std::optional<std::int32_t> n = Word(line) == "variant" ? Number(Word(line)) : std::nullopt;
        // The number is checked before the cast, and the last Word must be empty so that nothing
        // follows it.
        if (!n || *n < 1 || *n > 8 || !Word(line).empty())
            return std::nullopt;
        variant = static_cast<Variant>(*n);
        lines.erase(lines.begin() + 2);
    }
    const char* const kLines[] = {"rules", "players", "start", "now", "moves", "chain", "end"};
    if (lines.size() != 8)
        return std::nullopt;
    std::string_view fields[7];
    for (std::size_t k = 0; k < 7; ++k) {
        std::string_view line = lines[k + 1];
        if (Word(line) != kLines[k])
            return std::nullopt;
        // Word has removed the key, so the field holds only what comes after it.
        fields[k] = line;
    }
    MatchRecord record;
    std::int32_t switches[3] = {0, 0, 0};
    for (std::int32_t& value : switches) {
        const std::optional<std::int32_t> n = Number(Word(fields[0]));
        if (!n || (*n != 0 && *n != 1))
            return std::nullopt;
        value = *n;
    }
    record.rules = {switches[0] == 1, switches[1] == 1, switches[2] == 1, variant};
    // The first call uses up the bottom's two words, so the order matters; a fifth word is
    // refused.
    if (!Player(fields[1], record.bottom) || !Player(fields[1], record.top) || !Word(fields[1]).empty())
        return std::nullopt;
    const std::optional<Position> start = PositionOf(Word(fields[2]));
    const std::optional<Position> now = PositionOf(Word(fields[3]));
    if (!start || !now)
        return std::nullopt;
    record.start = *start;
    // The replay starts here, and the saved position is kept apart to compare with at the end.
    record.now = record.start;
    // Played again from the start, step by step, the moves must lead to the position saved with them.
    const auto replay = [&record](const Turn& turn, bool whole) {
        for (std::size_t k = 0; k + 1 < turn.squares.size(); ++k) {
            // In a whole turn of three squares the first hop goes on (2 < 3) and the second ends
            // it (3 < 3 is false). In an unfinished chain every hop goes on, so Step leaves it
            // open.
            const bool goesOn = !whole || k + 2 < turn.squares.size();
            if (!record.Step(turn.squares[k], turn.squares[k + 1], turn.capture, goesOn))
                return false;
        }
        return true;
    };
    for (std::string_view word = Word(fields[4]); !word.empty(); word = Word(fields[4])) {
        const std::optional<Turn> turn = TurnOf(word);
        if (!turn || !replay(*turn, true))
            return std::nullopt;
    }
    const std::string_view chain = Word(fields[5]);
    if (chain != "-") {
        const std::optional<Turn> turn = TurnOf(chain);
        // Only a capture can be left half made. Replaying it also rebuilds chainStart_, which is
        // not saved.
        if (!turn || !turn->capture || !replay(*turn, false))
            return std::nullopt;
    }
    // Legal moves alone are not enough: board and side to move must both match the saved ones, and
    // nothing may follow "end".
    if (record.now.grid != now->grid || record.now.toMove != now->toMove || !fields[6].empty())
        return std::nullopt;
    error.clear();
    return record;
}

}  // namespace checkers
