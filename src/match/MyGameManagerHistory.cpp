// The record of the match: each turn as it completes, taking moves back, a position set up, and
// what the board shows of the last move (its tint, the glide of the piece, a captured piece fading).

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "ui/UIManagerGame.h"

namespace checkers {

namespace {

Side ToSide(Settings::CurrentTurn turn) {
    return static_cast<Side>(turn);
}

bool IsHuman(Side side) {
    return (side == Side::PlayerBottom ? Settings::_PlayerBottom : Settings::_PlayerTop) ==
           Settings::WhoIsPlaying::Human;
}

std::int32_t CrowningRank(Side side) {
    return side == Side::PlayerTop ? 8 : 1;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Takes itself away once its piece has faded out: drawing only, so no routine of the match waits
// on it.
class FadingPiece : public Component<FadingPiece> {
  public:
    std::int64_t endMicros = 0;

  protected:
    void OnFixedStep() override {
        if (engine().nowMicros() >= endMicros)
            engine().Destroy(object());
    }
};

}  // namespace

// The last move's squares: the board's dark colour, deepened where it is light enough to show it and
// lifted toward the light squares where it is nearly black, so every theme gets a tint of its own
// that still reads as part of the board and stays clear of the marks, which are bright.
Color MyGameManager::LastMoveColor() {
    const Color& dark = Settings::_blackTileColor;
    const float lightness = 0.2126f * dark.r + 0.7152f * dark.g + 0.0722f * dark.b;
    if (lightness > 0.35f)
        return Mix(dark, Color{0.0f, 0.0f, 0.0f, dark.a}, 0.3f);
    return Mix(dark, Settings::_whiteTileColor, 0.42f);
}

// A piece that must capture: half way from the dark colour to the theme's mark, so it reads as one
// of the pieces to pick and still differs from the one picked, lit in the full mark.
Color MyGameManager::MustCaptureColor() {
    return Mix(Settings::_blackTileColor, Settings::_colorforHighlight, 0.55f);
}

// --- Turns as they are made ----------------------------------------------------------------------

void MyGameManager::StepMade(Square from, Square to, bool captured, ChainRule chain) {
    // The marks of the pieces that had to capture go with the first step.
    if (match_.TurnUnderWay().path.empty())
        capturers_.clear();
    // Once the match is over the board may still be played on (under the end panel); the match
    // takes no more steps.
    if (!match_.Over() && match_.Apply(Movement(from.i, from.j, to.i, to.j, false), chain).empty())
        log().Error("The match did not take a step the board made");
    // The rank the piece moved with; a man reaching its crowning row is crowned by its start step.
    const bool crowned = !lastPieceClickedIsKing && to.i == CrowningRank(ToSide(Settings::_CurrentTurn));
    if (captured && _captureSound)
        _captureSound->Play();
    if (crowned && _crownSound)
        _crownSound->Play();
    ShowSlide(from, to, crowned, captured);
    PaintRestColors();
    RefreshUndo();
}

const std::vector<Square>& MyGameManager::LastMoveSquares() const {
    const TurnMove& underWay = match_.TurnUnderWay();
    return underWay.path.empty() ? match_.History().Current().move.path : underWay.path;
}

Color MyGameManager::RestColor(std::int32_t i, std::int32_t j) const {
    const std::int32_t id = 10 * i + j;
    if (std::find(capturers_.begin(), capturers_.end(), id) != capturers_.end() &&
        Board::PieceAt(i, j) != nullptr)
        return MustCaptureColor();
    const std::vector<Square>& last = LastMoveSquares();
    if (std::find(last.begin(), last.end(), Square{i, j}) != last.end())
        return LastMoveColor();
    return Settings::_normalColor;
}

void MyGameManager::ShowSlide(Square from, Square to, bool crowned, bool captured) {
    const Tile* start = Board::TileAt(from.i, from.j);
    const Tile* end = Board::TileAt(to.i, to.j);
    Piece* piece = Board::PieceAt(to.i, to.j);
    if (start == nullptr || end == nullptr || piece == nullptr)
        return;
    const Vec2 a = start->object().ScreenRect().Center();
    const Vec2 b = end->object().ScreenRect().Center();
    checkers::Glide& glide = piece->object().AddComponent<checkers::Glide>();
    glide.from = {a.x - b.x, a.y - b.y};
    glide.startMicros = engine().nowMicros();
    glide.seconds = kSlideSeconds;
    if (crowned) {
        glide.before = piece->myNormalPiece;
        glide.pop = true;
    }
    GameObject* layer = _effects.get();
    const Tile* taken = Board::TileAt(removed_.square.i, removed_.square.j);
    if (!captured || layer == nullptr || taken == nullptr || !removed_.picture)
        return;
    // The captured piece's picture, where it stood, over the board.
    const Rect place = taken->object().ScreenRect();
    const Rect area = layer->ScreenRect();
    const Rect inset = piece->object().layout().Resolve({0.0f, 0.0f, place.width, place.height});
    GameObject& ghost = engine().CreateObject("capturedPiece", layer);
    const Vec2 corner{place.x - area.x + inset.x, place.y - area.y + inset.y};
    ghost.SetLayout({{0.0f, 0.0f}, {0.0f, 0.0f}, corner, {corner.x + inset.width, corner.y + inset.height}});
    Image& image = ghost.AddComponent<Image>();
    image.picture = removed_.picture;
    image.color = removed_.color;
    checkers::Glide& fade = ghost.AddComponent<checkers::Glide>();
    fade.startMicros = engine().nowMicros();
    fade.seconds = kFadeSeconds;
    fade.fadeTo = 0.0f;
    ghost.AddComponent<FadingPiece>().endMicros =
        fade.startMicros + static_cast<std::int64_t>(kFadeSeconds * 1e6) + Engine::kFixedStepMicros;
}

// --- Taking moves back -------------------------------------------------------------------------

std::optional<std::size_t> MyGameManager::UndoTarget() const {
    if (ended_ || drawgame)
        return std::nullopt;
    const bool bottomHuman = IsHuman(Side::PlayerBottom);
    const bool topHuman = IsHuman(Side::PlayerTop);
    if (!bottomHuman && !topHuman)
        return std::nullopt;
    const MatchHistory& history = match_.History();
    // A person's chain under way goes back to where it started.
    if (!match_.TurnUnderWay().path.empty() && IsHuman(ToSide(Settings::_CurrentTurn)))
        return history.Turns();
    if (bottomHuman && topHuman) {
        if (history.Turns() == 0)
            return std::nullopt;
        return history.Turns() - 1;
    }
    // Against the computer: before the person's last move, whatever the computer has done or begun
    // since. Entry k's move was made by the side to move at entry k - 1.
    for (std::size_t k = history.Turns(); k >= 1; --k) {
        if (IsHuman(history.At(k - 1).position.toMove))
            return k - 1;
    }
    return std::nullopt;
}

bool MyGameManager::CanUndo() const {
    return UndoTarget().has_value();
}

void MyGameManager::UndoMove() {
    const std::optional<std::size_t> target = UndoTarget();
    if (!target) {
        log().Plain("No move to take back");
        return;
    }
    CancelTurn();
    match_.TakeBackTo(*target);
    PlacePosition(match_.Position());
    Settings::_CurrentTurn = static_cast<Settings::CurrentTurn>(match_.ToMove());
    log().Plain("Move taken back");
    BeginTurn();
}

void MyGameManager::SetUpPosition(const BoardGrid& grid, Side toMove) {
    CancelTurn();
    ended_ = false;
    PlacePosition(grid);
    match_.SetRules(SwitchesInForce());
    match_.Reset(grid, toMove);
    // As if the other side had just moved there: a side left with no piece has lost.
    Settings::_CurrentTurn = static_cast<Settings::CurrentTurn>(BoardTemplate::Opposite(toMove));
    ChangeTurn();
}

void MyGameManager::CancelTurn() {
    StopRoutines();
    chooser_->Drop();
    capturers_.clear();
    doubleKill = false;
    mustKill = false;
    drawgame = false;
    lastPieceClickedIsKing = false;
}

void MyGameManager::PlacePosition(const BoardGrid& grid) {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            Tile* tile = Board::TileAt(i, j);
            if (tile == nullptr || tile->status == Tile::Status::Unused)
                continue;
            RemovePiece(i, j);
            tile->status = Tile::Status::Free;
            const std::int32_t value = grid[i][j];
            if (value < 1)
                continue;
            const bool bottom = BoardTemplate::isMyPiece(value, Side::PlayerBottom);
            const Piece* original = (bottom ? pieceBottom : pieceTop).get();
            if (original == nullptr) {
                log().Error("A position has no piece template to place");
                continue;
            }
            Piece& placed = engine().Instantiate(*original, &tile->object());
            placed.myPosition = tile->id;
            placed.TakeRank(BoardTemplate::IsCrowned(value));
            tile->status = bottom ? Tile::Status::PieceBottom : Tile::Status::PieceTop;
        }
    }
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
}

void MyGameManager::RefreshUndo() {
    if (GameObject* button = _undoButton.get())
        button->SetActive(CanUndo());
    if (GameObject* button = _resignButton.get())
        button->SetActive(CanResign());
    if (GameObject* button = _hintButton.get())
        button->SetActive(CanHint());
}

}  // namespace checkers
