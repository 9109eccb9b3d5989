// The controller's life cycle and the turn change: mandatory capture, a blocked side, the end of a match.

#include "match/MyGameManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Board.h"
#include "match/MatchStatistics.h"
#include "match/MyUtils.h"
#include "match/OnlinePlay.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "rules/BoardTemplate.h"
#include "rules/GridMoves.h"
#include "texts/Language.h"
#include "texts/OnlineTexts.h"
#include "texts/TranslateGame.h"
#include "ui/UIManagerGame.h"

namespace checkers {

constinit Ref<MyGameManager> MyGameManager::instance;
constinit std::int32_t MyGameManager::lastPieceIdClicked = 0;
constinit bool MyGameManager::lastPieceClickedIsKing = false;
constinit bool MyGameManager::mustKill = false;
constinit bool MyGameManager::doubleKill = false;
constinit bool MyGameManager::drawgame = false;
std::optional<MatchRecord> MyGameManager::resumeMatch;

namespace {

const char* TagOf(Settings::CurrentTurn side) {
    return side == Settings::CurrentTurn::PlayerBottom ? Piece::kBottomTag : Piece::kTopTag;
}

// The log line of a draw: the custom rules' lines as they always were, the count of the rules played.
std::string DrawLine(MatchHistory::Draw draw, Variant variant) {
    switch (draw) {
        case MatchHistory::Draw::Repetition:
            return "Drawn: the same position for the third time";
        case MatchHistory::Draw::Ending:
            return "Drawn: the ending was not won in time";
        default:
            return "Drawn: " + std::to_string(MatchHistory::QuietTurnsForDraw(variant)) +
                   " turns without a capture or a man moving";
    }
}

// Pieces are found by tag, so a captured piece leaves this list as soon as RemovePiece gives it
// the dead tag.
std::vector<Piece*> LivePieces(const Engine& engine, Settings::CurrentTurn side) {
    std::vector<Piece*> pieces;
    for (GameObject* object : engine.FindObjectsWithTag(TagOf(side))) {
        if (Piece* piece = object->GetComponent<Piece>())
            pieces.push_back(piece);
    }
    return pieces;
}

// The order the board asks a piece for its captures in, which the log follows: a flying king's
// diagonals from the top left round by the top right; any other piece's jumps forwards first, each
// pair to the left first.
int AskingOrder(const Movement& hop, Side side, bool flyingKing) {
    const bool down = hop._toI > hop._fromI;
    const bool right = hop._toJ > hop._fromJ;
    if (flyingKing)
        return down ? (right ? 2 : 3) : (right ? 1 : 0);
    const bool forwards = down == (side == Side::PlayerTop);
    return (forwards ? 0 : 2) + (right ? 1 : 0);
}

}  // namespace

void MyGameManager::OnCreate() {
    instance = this;
    view_.Attach(engine(), log());
    lastPieceClickedIsKing = false;
    mustKill = false;
    doubleKill = false;
    drawgame = false;
    CreateChooser();
}

void MyGameManager::OnStart() {
    RulesToDeviceLog rulesLog(log());
    BoardTemplate::Test(tiles_, rulesLog);
    if (pieceBottom && pieceTop) {
        Piece::GiveTheme(pieceBottom, Settings::_bottomKing, Settings::_bottomPiece);
        Piece::GiveTheme(pieceTop, Settings::_topKing, Settings::_topPiece);
    }
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->ShowPlayers(PlayerName(Settings::CurrentTurn::PlayerTop),
                            PlayerName(Settings::CurrentTurn::PlayerBottom));
    if (OnlinePlay::InMatch()) {
        StartOnline();
        return;
    }
    if (resumeMatch) {
        const MatchRecord saved = std::move(*resumeMatch);
        resumeMatch.reset();
        Resume(saved);
        return;
    }
    match_.SetRules(SwitchesInForce());
    match_.Reset(BoardTemplate::CloneBoard(tiles_, rulesLog), static_cast<Side>(Settings::_CurrentTurn));
    // A new match: the one kept to go on with is over.
    if (MatchStore* matches = platform().matches)
        matches->Remove();
    RefreshUndo();
    if (!MyUtils::isCurrentlyPlayerHuman())
        StartRoutine(IAMove());
}

// --- Turns ------------------------------------------------------------------------------------------

void MyGameManager::SayComputerIsThinking() {
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->UpdateTipText(TranslateGame::_computerthinking);
}

void MyGameManager::ChangeTurn() {
    if (CheckWin())
        return;
    Settings::_CurrentTurn = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom
                                 ? Settings::CurrentTurn::PlayerTop
                                 : Settings::CurrentTurn::PlayerBottom;
    BeginTurn();
}

void MyGameManager::BeginTurn() {
    RecordChanged();
    UIManagerGame* screen = UIManagerGame::instance.get();
    if (screen != nullptr)
        screen->UpdateTurnIcon();
    Text* hintLine = screen != nullptr ? screen->tip.get() : nullptr;
    if (const MatchHistory::Draw draw = match_.History().DrawReached(); draw != MatchHistory::Draw::None) {
        log().Plain(DrawLine(draw, match_.History().Rules()));
        capturers_.clear();
        if (hintLine != nullptr)
            hintLine->text.clear();
        EndMatch(TranslateGame::_matchDrawn, _drawSound.get(), std::nullopt,
                 draw == MatchHistory::Draw::Repetition ? HowItEnded::Repetition : HowItEnded::QuietTurns);
        return;
    }
    mustKill = CheckForMustKill();
    if (CheckPlayerDraw()) {
        if (hintLine != nullptr) {
            const bool hint = mustKill && Settings::_ModeKillGame == Settings::ModeKillGame::MustKill;
            hintLine->text = hint ? TranslateGame::_mustkillpiece : std::string();
        }
        RefreshUndo();
        if (!MyUtils::isCurrentlyPlayerHuman())
            StartRoutine(IAMove());
        return;
    }
    log().Plain("Draw!");
    StartRoutine(CallDrawEnding());
    drawgame = true;
    RefreshUndo();
}

namespace {

// The end sound: a loss when the one person playing the computer lost, a win otherwise.
bool PersonLost(Settings::CurrentTurn winner) {
    const std::optional<Settings::CurrentTurn> person = LonePersonSide();
    return person && winner != *person;
}

}  // namespace

bool MyGameManager::CheckWin() {
    const std::string* winner = nullptr;
    Settings::CurrentTurn side = Settings::CurrentTurn::PlayerBottom;
    if (LivePieces(engine(), Settings::CurrentTurn::PlayerBottom).empty()) {
        winner = &TranslateGame::_playerTopWon;
        side = Settings::CurrentTurn::PlayerTop;
    } else if (LivePieces(engine(), Settings::CurrentTurn::PlayerTop).empty()) {
        winner = &TranslateGame::_playerBottomWon;
    }
    if (winner == nullptr)
        return false;
    EndMatch(*winner, (PersonLost(side) ? _lossSound : _winSound).get(), side, HowItEnded::Won);
    return true;
}

void MyGameManager::EndMatch(const std::string& text, const SoundSource* sound,
                             std::optional<Settings::CurrentTurn> winner, HowItEnded how) {
    // Online the board and the server may both see the end: it is shown once.
    if (online_ && ended_)
        return;
    ended_ = true;
    CountMatch(platform().prefs, winner);
    result_ =
        std::string(winner ? WinResult(*winner == Settings::CurrentTurn::PlayerBottom ? Side::PlayerBottom
                                                                                      : Side::PlayerTop,
                                       match_.Rules().moves.variant)
                           : kResultDraw);
    // Over, so not to be continued; the move list keeps its last move. An online match is never the
    // one kept here.
    if (MatchStore* matches = platform().matches; matches != nullptr && !online_)
        matches->Remove();
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->ShowMoves(Record().MoveLines());
    RefreshUndo();
    if (sound != nullptr)
        sound->Play();
    UIManagerGame* screen = UIManagerGame::instance.get();
    if (screen == nullptr)
        return;
    const OnlineSession* session = OnlinePlay::Session();
    if (!online_ || session == nullptr || !session->MySide()) {
        screen->UpdateWinPanel(text, OutcomeLine(winner, how));
        return;
    }
    const EndLines lines =
        OnlineEndLines(winner ? std::optional<Side>(static_cast<Side>(*winner)) : std::nullopt,
                       *session->MySide(), how, OnlineTextsIn(ChooseLanguage(platform().device)));
    if (endSeenBefore_)
        screen->ShowWinPanel(lines.winner, lines.outcome);
    else
        screen->UpdateWinPanel(lines.winner, lines.outcome);
    ShowOnline();
}

bool MyGameManager::CheckForMustKill() {
    capturers_.clear();
    if (Settings::_ModeKillGame != Settings::ModeKillGame::MustKill || !MyUtils::isCurrentlyPlayerHuman())
        return false;
    const bool bottom = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom;
    const std::vector<Piece*> pieces = LivePieces(engine(), Settings::_CurrentTurn);
    log().Warning("Found " + std::to_string(pieces.size()) +
                  (bottom ? " pieces of bottom" : " pieces of top"));
    // The pieces that must capture are the match's own: those with a capture among its legal hops.
    const std::vector<Square> due = match_.MustCapture();
    // The named games' preferences (the most pieces and so on) say nothing more in the log.
    const bool sayWhy = !match_.Rules().moves.Named();
    const BoardGrid& grid = match_.Position();
    const Side side = match_.ToMove();
    // Every landing of the captures found so far, in the order the pieces are asked.
    std::vector<Square> landings;
    for (const Piece* piece : pieces) {
        const Square at{MyUtils::evalI(piece->myPosition), MyUtils::evalJ(piece->myPosition)};
        if (std::find(due.begin(), due.end(), at) == due.end())
            continue;
        // Marked from now on, so the person sees at once which pieces must capture.
        capturers_.push_back(piece->myPosition);
        if (!sayWhy)
            continue;
        const bool flyingKing = MyUtils::KingsFly() && grid[at.i][at.j] > 2;
        std::vector<Movement> captures = match_.HopsFrom(at);
        std::stable_sort(captures.begin(), captures.end(), [&](const Movement& a, const Movement& b) {
            return AskingOrder(a, side, flyingKing) < AskingOrder(b, side, flyingKing);
        });
        const std::size_t before = landings.size();
        for (const Movement& hop : captures) {
            const Square to{hop._toI, hop._toJ};
            const PathSquare taken = FirstOpponentOnPath(grid, hop, side);
            // Another piece lands here too: the log says so for the square right behind the piece
            // taken.
            const bool rightBehind = to.i - taken.i == 1 || taken.i - to.i == 1;
            if (rightBehind &&
                std::find(landings.begin(), landings.begin() + before, to) != landings.begin() + before)
                log().Plain("i can kill this piece!" +
                            std::to_string(MyUtils::ConvertIdIntoArrayPosition(to.i, to.j)));
            landings.push_back(to);
        }
        if (!flyingKing)
            log().Warning("Found a kill in position " + std::to_string(piece->myPosition));
    }
    PaintRestColors();
    return !capturers_.empty();
}

bool MyGameManager::CheckPlayerDraw() {
    const bool found = !match_.LegalHops().empty();
    PaintRestColors();
    return found;
}

void MyGameManager::OnFixedStep() {
    if (online_)
        OnlinePlay::Tick(static_cast<double>(engine().nowMicros()) / 1e6);
}

void MyGameManager::OnDestroy() {
    OnlinePlay::StopListening(this);
}

Routine MyGameManager::CallDrawEnding() {
    co_await WaitSeconds(Settings::time);
    // The side to move is blocked: the other one won.
    const bool topBlocked = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop;
    const Settings::CurrentTurn winner =
        topBlocked ? Settings::CurrentTurn::PlayerBottom : Settings::CurrentTurn::PlayerTop;
    EndMatch(topBlocked ? TranslateGame::_playerBottomWon : TranslateGame::_playerTopWon,
             (PersonLost(winner) ? _lossSound : _winSound).get(), winner, HowItEnded::Won);
}

}  // namespace checkers
