// The controller's life cycle, carrying moves out and the turn change.

#include "match/MyGameManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Board.h"
#include "match/MyUtils.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "rules/BoardTemplate.h"
#include "texts/TranslateGame.h"
#include "ui/UIManagerGame.h"

namespace checkers {

constinit Ref<MyGameManager> MyGameManager::instance;
constinit std::int32_t MyGameManager::lastPieceIdClicked = 0;
constinit bool MyGameManager::lastPieceClickedIsKing = false;
constinit bool MyGameManager::mustKill = false;
constinit bool MyGameManager::doubleKill = false;
constinit bool MyGameManager::drawgame = false;

namespace {

const char* TagOf(Settings::CurrentTurn side) {
    return side == Settings::CurrentTurn::PlayerBottom ? Piece::kBottomTag : Piece::kTopTag;
}

std::vector<Piece*> LivePieces(const Engine& engine, Settings::CurrentTurn side) {
    std::vector<Piece*> pieces;
    for (GameObject* object : engine.FindObjectsWithTag(TagOf(side))) {
        if (Piece* piece = object->GetComponent<Piece>())
            pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

void MyGameManager::OnCreate() {
    instance = this;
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
    if (!MyUtils::isCurrentlyPlayerHuman())
        StartRoutine(IAMove());
}

// --- Moves ------------------------------------------------------------------------------------------

void MyGameManager::MovePiece(std::int32_t i, std::int32_t j, bool isKing) {
    lastPieceClickedIsKing = isKing;
    if (const SoundSource* sound = _checkerSound.get())
        sound->Play();
    const bool bottom = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom;
    const Piece* original = (bottom ? pieceBottom : pieceTop).get();
    Tile* tile = Board::TileAt(i, j);
    if (original == nullptr || tile == nullptr) {
        log().Error("A move has no piece template or no square to land on");
        return;
    }
    Piece& placed = engine().Instantiate(*original, &tile->object());
    placed.myPosition = tile->id;
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    tile->status = bottom ? Tile::Status::PieceBottom : Tile::Status::PieceTop;
}

bool MyGameManager::RemovePiece(std::int32_t i, std::int32_t j) {
    Tile* tile = Board::TileAt(i, j);
    GameObject* standing = tile != nullptr ? tile->object().child(0) : nullptr;
    if (standing == nullptr)
        return false;
    tile->status = Tile::Status::Free;
    standing->SetTag(Piece::kDeadTag);
    engine().Destroy(*standing);
    return true;
}

bool MyGameManager::CheckKill(std::int32_t originI, std::int32_t originJ, std::int32_t destination) {
    const std::int32_t di = MyUtils::evalI(destination);
    const std::int32_t dj = MyUtils::evalJ(destination);
    if (MyUtils::EvalDistance(originJ, dj) < 2)
        return false;
    const std::int32_t stepI = di <= originI ? 1 : -1;
    const std::int32_t stepJ = dj <= originJ ? 1 : -1;
    // From the landing back toward the origin, over the squares strictly between them.
    for (std::int32_t i = di + stepI, j = dj + stepJ; i != originI && Board::TileAt(i, j) != nullptr;
         i += stepI, j += stepJ) {
        const Tile* square = Board::TileAt(i, j);
        if (square->status == MyUtils::GetTarget() && RemovePiece(i, j)) {
            log().Warning("I destroyed piece at position " + std::to_string(square->id));
            return true;
        }
    }
    return false;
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
    UIManagerGame* screen = UIManagerGame::instance.get();
    if (screen != nullptr)
        screen->UpdateTurnIcon();
    mustKill = CheckForMustKill();
    if (CheckPlayerDraw()) {
        if (Text* hintLine = screen != nullptr ? screen->tip.get() : nullptr) {
            const bool hint = mustKill && Settings::_ModeKillGame == Settings::ModeKillGame::MustKill;
            hintLine->text = hint ? TranslateGame::_mustkillpiece : std::string();
        }
        if (!MyUtils::isCurrentlyPlayerHuman())
            StartRoutine(IAMove());
        return;
    }
    log().Plain("Draw!");
    StartRoutine(CallDrawEnding());
    drawgame = true;
}

bool MyGameManager::CheckWin() {
    const std::string* winner = nullptr;
    if (LivePieces(engine(), Settings::CurrentTurn::PlayerBottom).empty())
        winner = &TranslateGame::_playerTopWon;
    else if (LivePieces(engine(), Settings::CurrentTurn::PlayerTop).empty())
        winner = &TranslateGame::_playerBottomWon;
    if (winner == nullptr)
        return false;
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        screen->UpdateWinPanel(*winner);
    return true;
}

bool MyGameManager::CheckForMustKill() {
    if (Settings::_ModeKillGame != Settings::ModeKillGame::MustKill || !MyUtils::isCurrentlyPlayerHuman())
        return false;
    const bool bottom = Settings::_CurrentTurn == Settings::CurrentTurn::PlayerBottom;
    const std::vector<Piece*> pieces = LivePieces(engine(), Settings::_CurrentTurn);
    log().Warning("Found " + std::to_string(pieces.size()) +
                  (bottom ? " pieces of bottom" : " pieces of top"));
    const bool flying = MyUtils::KingsFly();
    bool result = false;
    for (const Piece* piece : pieces) {
        if (flying && piece->isKing) {
            if (CheckForKingMultipleMoves(piece->myPosition, Settings::_colorforHighlight))
                result = true;
        } else if (CheckForAKill(piece->myPosition, Settings::_normalColor, piece->isKing)) {
            log().Warning("Found a kill in position " + std::to_string(piece->myPosition));
            result = true;
        }
    }
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    return result;
}

bool MyGameManager::CheckPlayerDraw() {
    bool found = false;
    for (const Piece* piece : LivePieces(engine(), Settings::_CurrentTurn)) {
        if (CheckForAKill(piece->myPosition, Settings::_blackTileColor, piece->isKing) ||
            CheckForAMove(piece->myPosition, piece->isKing, Settings::_blackTileColor)) {
            found = true;
            break;
        }
    }
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    return found;
}

Routine MyGameManager::CallDrawEnding() {
    co_await WaitSeconds(Settings::time);
    if (UIManagerGame* screen = UIManagerGame::instance.get()) {
        screen->UpdateWinPanel(Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop
                                   ? TranslateGame::_playerBottomWon
                                   : TranslateGame::_playerTopWon);
    }
}

}  // namespace checkers
