// Giving the match up, a hint of the Hard level's move, and the answer to a tap that cannot be played.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "match/Board.h"
#include "match/MatchStatistics.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/OnlinePlay.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "rules/RulesLog.h"
#include "rules/Search.h"
#include "rules/TileGridView.h"
#include "texts/TranslateGame.h"

namespace checkers {

namespace {

bool Marked(const Tile& tile) {
    return tile.status == Tile::Status::Highlight || tile.status == Tile::Status::HighlightKill;
}

}  // namespace

Color MyGameManager::HintColor() {
    return {0.35f, 0.7f, 1.0f, 1.0f};
}

Color MyGameManager::RefusedColor() {
    return {0.85f, 0.2f, 0.2f, 1.0f};
}

bool MyGameManager::CanResign() const {
    if (online_) {
        const OnlineSession* session = OnlinePlay::Session();
        return !MatchOver() && session != nullptr &&
               session->CurrentPhase() == OnlineSession::Phase::Playing && session->LinkUp();
    }
    return !MatchOver() && (Settings::_PlayerBottom == Settings::WhoIsPlaying::Human ||
                            Settings::_PlayerTop == Settings::WhoIsPlaying::Human);
}

void MyGameManager::Resign() {
    if (!CanResign())
        return;
    if (online_) {
        // The server ends the match, for both devices.
        log().Plain("Resigned online");
        OnlinePlay::Session()->Resign();
        return;
    }
    const std::optional<Settings::CurrentTurn> person = LonePersonSide();
    const Settings::CurrentTurn loser = person.value_or(Settings::_CurrentTurn);
    const Settings::CurrentTurn winner = loser == Settings::CurrentTurn::PlayerBottom
                                             ? Settings::CurrentTurn::PlayerTop
                                             : Settings::CurrentTurn::PlayerBottom;
    log().Plain(loser == Settings::CurrentTurn::PlayerBottom ? "Bottom resigned" : "Top resigned");
    // The computer's move under way, a chain's steps and every mark go with the match.
    CancelTurn();
    lastPieceIdClicked = 0;
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    EndMatch(winner == Settings::CurrentTurn::PlayerBottom ? TranslateGame::_playerBottomWon
                                                           : TranslateGame::_playerTopWon,
             (person ? _lossSound : _winSound).get(), winner, HowItEnded::Resigned);
}

bool MyGameManager::CanHint() const {
    return !MatchOver() && LonePersonSide() == Settings::_CurrentTurn;
}

void MyGameManager::ShowHint() {
    if (!CanHint())
        return;
    // The hint stands alone on the board: a selection's marks would hide it.
    if (!doubleKill)
        Deselect();
    // Every square the move lands on is shown, the whole of a named game's capture included.
    std::vector<Square> shown;
    const std::optional<Square> chain = match_.Chain();
    if (chain && match_.Rules().moves.Named()) {
        // Halfway through a named game's whole capture, the rest of it: the squares the pieces
        // taken so far stand on are still taken, so the search is not asked.
        shown.push_back(*chain);
        const std::vector<Square> rest = match_.RestOfRoute();
        shown.insert(shown.end(), rest.begin(), rest.end());
    } else {
        RuleSettings rules = CurrentRules();
        rules.depth = Settings::_HARD;
        const GridTileView view(match_.Position());
        NullRulesLog quiet;
        const ChosenMove chosen =
            StoppableBestChoice(match_.ToMove(), view, rules, platform().random.DefaultSeed(), quiet, chain,
                                nullptr, &match_.History());
        const Movement& m = chosen.move;
        shown.push_back({m._fromI, m._fromJ});
        const std::vector<Square> route =
            match_.RouteOf({m._fromI, m._fromJ}, {m._toI, m._toJ}, chosen.route);
        if (route.empty())
            shown.push_back({m._toI, m._toJ});
        shown.insert(shown.end(), route.begin(), route.end());
    }
    for (const Square& s : shown) {
        if (Board::TileAt(s.i, s.j) == nullptr)
            return;
    }
    if (shown.size() < 2)
        return;
    const Square from = shown.front();
    const Square to = shown.back();
    log().Plain("Hint: (" + std::to_string(from.i) + "," + std::to_string(from.j) + ") (" +
                std::to_string(to.i) + "," + std::to_string(to.j) + ")");
    for (const Square& s : shown)
        ChangeColor(s.i, s.j, HintColor());
    StartRoutine(RestoreTint(shown, kHintSeconds));
}

void MyGameManager::RefuseTap(std::int32_t square) {
    const std::int32_t i = MyUtils::evalI(square);
    const std::int32_t j = MyUtils::evalJ(square);
    const Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr || tile->status == Tile::Status::Unused || Marked(*tile) || MatchOver())
        return;
    // A piece shakes (a jolt sideways that settles back, drawing only); an empty square flashes.
    if (Piece* piece = Board::PieceAt(i, j)) {
        checkers::Glide* shake = piece->object().GetComponent<checkers::Glide>();
        if (shake != nullptr && shake->Moving(engine().drawMicros()))
            return;  // still gliding in from its move
        if (shake == nullptr)
            shake = &piece->object().AddComponent<checkers::Glide>();
        shake->before = {};
        shake->pop = false;
        shake->fadeTo = 1.0f;
        shake->from = {kShakeUnits, 0.0f};
        shake->startMicros = engine().nowMicros();
        shake->seconds = kRefusedSeconds;
        return;
    }
    ChangeColor(i, j, RefusedColor());
    StartRoutine(RestoreTint({{i, j}}, kRefusedSeconds));
}

bool MyGameManager::AnyTargetMarked() const {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            const Tile* tile = Board::TileAt(i, j);
            if (tile != nullptr && Marked(*tile))
                return true;
        }
    }
    return false;
}

Routine MyGameManager::RestoreTint(std::vector<Square> squares, float seconds) {
    co_await WaitSeconds(seconds);
    for (const Square& s : squares) {
        const Tile* tile = Board::TileAt(s.i, s.j);
        if (tile == nullptr || tile->status == Tile::Status::Unused)
            continue;
        // A mark made meanwhile keeps its own colour, and so does the square of the piece whose
        // targets are marked.
        const bool lit = Marked(*tile) || (tile->id == lastPieceIdClicked && AnyTargetMarked());
        ChangeColor(s.i, s.j, lit ? Settings::_colorforHighlight : RestColor(s.i, s.j));
    }
}

}  // namespace checkers
