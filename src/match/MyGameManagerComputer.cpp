// The computer's turns: a pause, the move shown, another pause, the move made.

#include <string>

#include "engine/Engine.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "platform/Log.h"
#include "rules/BoardTemplate.h"
#include "rules/Search.h"

namespace checkers {

namespace {

// The search every chooser is made with, on the worker thread or in the step: a stand-in given by a
// test, or empty for the real one.
MoveSearch& SearchInUse() {
    static MoveSearch search;
    return search;
}
MyGameManager::ChooserMaker& ChooserMakerInUse() {
    static MyGameManager::ChooserMaker maker;
    return maker;
}

Side ToSide(Settings::CurrentTurn turn) {
    return static_cast<Side>(turn);
}

// The first square after the origin, up to and including the destination, holding a piece of the
// opponent of side: the piece a capture takes.
std::optional<Square> CapturedSquare(const Movement& m, const BoardGrid& grid, Side side) {
    const std::int32_t stepI = m._fromI <= m._toI ? 1 : -1;
    const std::int32_t stepJ = m._fromJ <= m._toJ ? 1 : -1;
    const Side opponent = BoardTemplate::Opposite(side);
    for (std::int32_t i = m._fromI + stepI, j = m._fromJ + stepJ; i >= 1 && i <= 8 && j >= 1 && j <= 8;
         i += stepI, j += stepJ) {
        if (BoardTemplate::isMyPiece(grid[i][j], opponent))
            return Square{i, j};
        if (i == m._toI)
            break;
    }
    return std::nullopt;
}

}  // namespace

void MyGameManager::UseSearch(MoveSearch search) {
    SearchInUse() = std::move(search);
}

void MyGameManager::SetChooserMaker(ChooserMaker maker) {
    ChooserMakerInUse() = std::move(maker);
}

void MyGameManager::ResetStatics() {
    instance = nullptr;
    lastPieceIdClicked = 0;
    lastPieceClickedIsKing = false;
    mustKill = false;
    doubleKill = false;
    drawgame = false;
    resumeMatch.reset();
    UseSearch({});
    SetChooserMaker({});
}

void MyGameManager::CreateChooser() {
    MoveSearch search = SearchInUse();
    if (!search) {
        search = [](Side side, const TileGridView& tiles, const RuleSettings& rules, std::uint64_t seed,
                    RulesLog& log, std::optional<Square> chainFrom, const SearchStop& stop,
                    const MatchHistory* match) {
            return StoppableBestChoice(side, tiles, rules, seed, log, chainFrom, &stop, match);
        };
    }
    ChooserParts parts{[this] { return platform().random.DefaultSeed(); }, std::move(search)};
    if (const ChooserMaker& maker = ChooserMakerInUse())
        chooser_ = maker(std::move(parts));
    else
        chooser_ = platform().searchOnWorker ? MakeThreadedChooser(std::move(parts))
                                             : MakeSynchronousChooser(std::move(parts));
}

MatchRules MyGameManager::SwitchesInForce() {
    MatchRules rules;
    rules.moves = CurrentRules();
    rules.captureIsMandatory = Settings::_ModeKillGame == Settings::ModeKillGame::MustKill;
    return rules;
}

RuleSettings MyGameManager::CurrentRules() {
    RuleSettings rules;
    rules._CanKillBackwards = static_cast<RuleSettings::Switch>(Settings::_CanKillBackwards);
    rules._CanKingMoveMultipleTiles = static_cast<RuleSettings::Switch>(Settings::_CanKingMoveMultipleTiles);
    rules.variant = static_cast<Variant>(Settings::_Variant);
    const std::int32_t level = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop
                                   ? Settings::_topDifficulty
                                   : Settings::_bottomDifficulty;
    rules.depth = level == Settings::_MASTER ? RuleSettings::kMasterLevel : level;
    return rules;
}

Routine MyGameManager::IAMove() {
    co_await WaitSeconds(Settings::time);
    log().Plain("IA Moving");
    const Settings::CurrentTurn s = Settings::_CurrentTurn;
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    Movement m;
    const std::optional<Square> chain = match_.Chain();
    if (chain && !route_.empty()) {
        // A named game's whole capture, chosen at the turn's start, goes on a hop at a time.
        const Square next = route_.front();
        route_.erase(route_.begin());
        m = Movement(chain->i, chain->j, next.i, next.j,
                     BoardTemplate::IsCrowned(match_.Position()[chain->i][chain->j]));
    } else if (chain && match_.Rules().moves.Named()) {
        // A named game's capture taken up again without its chosen route (a saved match resumed):
        // every hop the match offers leads on along one of the game's whole moves.
        const std::vector<Movement> hops = match_.LegalHops();
        if (!hops.empty())
            m = hops.front();
    } else {
        // The search gets a copy of the match, never the squares.
        chooser_->Begin({CurrentRules(), std::make_shared<const Match>(match_)});
        while (!chooser_->Ready())
            co_await WaitSeconds(0.0f);
        RulesToDeviceLog rulesLog(log());
        const ChosenMove chosen = chooser_->Take(rulesLog);
        m = chosen.move;
        // Under a named game the answer is the whole move, along the route chosen: its first hop
        // now, the rest kept.
        route_ = match_.RouteOf({m._fromI, m._fromJ}, {m._toI, m._toJ}, chosen.route);
        if (!route_.empty()) {
            m = Movement(m._fromI, m._fromJ, route_.front().i, route_.front().j, m._isKing);
            route_.erase(route_.begin());
        }
    }
    log().Plain("Best move From (" + std::to_string(m._fromI) + "," + std::to_string(m._fromJ) + ") (" +
                std::to_string(m._toI) + "," + std::to_string(m._toJ) + ")");

    if (const std::optional<Square> taken = CapturedSquare(m, match_.Position(), ToSide(s)))
        ChangeColor(taken->i, taken->j, Color{1.0f, 0.0f, 0.0f, 1.0f});
    ChangeColor(m._fromI, m._fromJ, Settings::_colorforHighlight);
    ChangeColor(m._toI, m._toJ, Settings::_colorforHighlight);
    StartRoutine(onPerformMoves(m, s));
}

// The side s that moves is the match's side to move, which plays the move.
Routine MyGameManager::onPerformMoves(Movement m, [[maybe_unused]] Settings::CurrentTurn s) {
    co_await WaitSeconds(Settings::time);
    // The computer's chain goes on by the rules engine's chain rule, as its search planned it.
    const std::vector<MatchEvent> events = match_.Apply(m, ChainRule::CrownedManStops);
    if (events.empty())
        log().Error("The match did not take the computer's move");
    RemovePiece(m._fromI, m._fromJ);
    MovePiece(m._toI, m._toJ, m._isKing);
    KeepMatchRank({m._toI, m._toJ});
    for (const MatchEvent& event : events) {
        if (event.kind == MatchEvent::Kind::Captured)
            RemovePiece(event.at.i, event.at.j);
    }
    StepMade({m._fromI, m._fromJ}, {m._toI, m._toJ}, events);
    if (match_.Chain()) {
        RecordChanged();
        StartRoutine(IAMove());
        co_return;
    }
    ChangeTurn();
}

}  // namespace checkers
