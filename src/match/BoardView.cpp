/*
 * Shows the state of a match on the board and lets the rules engine read it. MatchTileView
 * translates tiles into the rules' own statuses, while BoardView changes tile statuses, square
 * colours and pieces. Both work on the tiles in Board's static grid, where a move target is marked
 * by its status and not just by its colour. Painting therefore follows the status changes: resting
 * colours first, then highlights on top. Remove also keeps the look of the last piece taken, which
 * ShowSlide needs to draw it fading out.
 */
#include "match/BoardView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/Board.h"
#include "match/Piece.h"
#include "rules/BoardTemplate.h"
#include "settings/Settings.h"

namespace checkers {

namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Marked(Tile::Status status) {
    return status == Tile::Status::Highlight || status == Tile::Status::HighlightKill;
}

// Takes itself away once its piece has faded out: drawing only, so no routine of the match waits
// on it.
class FadingPiece : public Component<FadingPiece> {
  public:
    // In engine time. Left at zero, the object would go at its first fixed step, so it is set as
    // soon as the component is added.
    std::int64_t endMicros = 0;

  protected:
    void OnFixedStep() override {
        if (engine().nowMicros() >= endMicros)
            engine().Destroy(object());
    }
};

}  // namespace

// --- The seams to the rules engine ----------------------------------------------------------------

TileGridView::Status MatchTileView::SquareStatus(std::int32_t i, std::int32_t j) const {
    const Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr)
        return Status::Other;
    switch (tile->status) {
        case Tile::Status::Free:
            return Status::Free;
        case Tile::Status::PieceBottom:
            return Status::PieceBottom;
        case Tile::Status::PieceTop:
            return Status::PieceTop;
        // Highlighted, died and unused squares all end up here, so a marked target does not read
        // as Free to the rules until its mark is cleared.
        default:
            return Status::Other;
    }
}

// Judges by the square's children and not by its status, so the two answers can differ, and a
// child that is not a Piece counts as well.
bool MatchTileView::HasPiece(std::int32_t i, std::int32_t j) const {
    const Tile* tile = Board::TileAt(i, j);
    return tile != nullptr && tile->object().childCount() > 0;
}

bool MatchTileView::PieceIsKing(std::int32_t i, std::int32_t j) const {
    const Piece* piece = Board::PieceAt(i, j);
    return piece != nullptr && piece->isKing;
}

// --- Colours ----------------------------------------------------------------------------------------

// The last move's squares: the board's dark colour, deepened where it is light enough to show it and
// lifted toward the light squares where it is nearly black, so every theme gets a tint of its own
// that still reads as part of the board and stays clear of the marks, which are bright.
Color BoardView::LastMoveColor() {
    const Color& dark = Settings::_blackTileColor;
    // Weighted brightness, with green counting most. A mid grey of 0.5 passes the 0.35 limit and
    // darkens to 0.35; a grey of 0.1 does not, and with light squares at 0.9 it rises to about
    // 0.44. The black keeps the dark colour's alpha so that only the shade changes.
    const float lightness = 0.2126f * dark.r + 0.7152f * dark.g + 0.0722f * dark.b;
    if (lightness > 0.35f)
        return Mix(dark, Color{0.0f, 0.0f, 0.0f, dark.a}, 0.3f);
    return Mix(dark, Settings::_whiteTileColor, 0.42f);
}

// A piece that must capture: half way from the dark colour to the theme's mark, so it reads as one
// of the pieces to pick and still differs from the one picked, lit in the full mark.
Color BoardView::MustCaptureColor() {
    // A channel at 0.2 with a mark at 1.0 comes out at 0.64, a little nearer the mark than the
    // board.
    return Mix(Settings::_blackTileColor, Settings::_colorforHighlight, 0.55f);
}

void BoardView::ChangeColor(std::int32_t i, std::int32_t j, Color color) const {
    Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr)
        return;
    // Light squares never take part in play, so a request to colour one is logged and refused.
    if (tile->status == Tile::Status::Unused) {
        if (log_ != nullptr)
            log_->Error("Highlight Unused Piece!!!");
        return;
    }
    if (Image* image = tile->object().GetComponent<Image>())
        image->color = color;
}

// Gives the colour of a square with no highlight. Must-capture wins over last move when a square
// is in both lists, but only while a piece still stands there; once it has left, the square falls
// through to the last-move or normal colour.
Color BoardView::RestColor(std::int32_t i, std::int32_t j, const RestMarks& rest) const {
    // Must be built the same way as Tile::id, since mustCapture lists squares by that number.
    const std::int32_t id = 10 * i + j;
    if (std::find(rest.mustCapture.begin(), rest.mustCapture.end(), id) != rest.mustCapture.end() &&
        Board::PieceAt(i, j) != nullptr)
        return MustCaptureColor();
    if (std::find(rest.lastMove.begin(), rest.lastMove.end(), Square{i, j}) != rest.lastMove.end())
        return LastMoveColor();
    return Settings::_normalColor;
}

void BoardView::PaintRest(const RestMarks& rest) const {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            const Tile* tile = Board::TileAt(i, j);
            if (tile == nullptr)
                continue;
            // Highlighted squares are left out so that a repaint does not wipe the marks, and
            // unused ones because ChangeColor would log an error for each.
            switch (tile->status) {
                case Tile::Status::Free:
                case Tile::Status::PieceBottom:
                case Tile::Status::PieceTop:
                case Tile::Status::Died:
                    ChangeColor(i, j, RestColor(i, j, rest));
                    break;
                default:
                    break;
            }
        }
    }
}

// Clears one kind of mark at a time: passing Highlight leaves the HighlightKill squares marked.
void BoardView::Unmark(Tile::Status status, const RestMarks& rest) const {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            Tile* tile = Board::TileAt(i, j);
            if (tile != nullptr && tile->status == status)
                tile->status = Tile::Status::Free;
        }
    }
    // Runs after the statuses change, because a square still marked would be skipped and keep its
    // highlight colour.
    PaintRest(rest);
}

// Replaces whatever was marked before. Old marks go back to Free first, since a target is only
// marked when its square is Free, and one shared by the old and new selections would otherwise be
// passed over with its old kind of mark.
void BoardView::ShowSelection(const Selection& selection, const RestMarks& rest) const {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            Tile* tile = Board::TileAt(i, j);
            if (tile != nullptr && Marked(tile->status))
                tile->status = Tile::Status::Free;
        }
    }
    for (const Selection::Target& target : selection.Targets()) {
        Tile* tile = Board::TileAt(target.square.i, target.square.j);
        // Captures and plain moves get different statuses but the same colour below, so the status
        // alone tells them apart.
        if (tile != nullptr && tile->status == Tile::Status::Free)
            tile->status = target.capture ? Tile::Status::HighlightKill : Tile::Status::Highlight;
    }
    // The highlights must come after this: the picked piece's square has an ordinary piece status,
    // so PaintRest would paint over its colour.
    PaintRest(rest);
    for (const Selection::Target& target : selection.Targets())
        ChangeColor(target.square.i, target.square.j, Settings::_colorforHighlight);
    if (const std::optional<Square> picked = selection.Picked())
        ChangeColor(picked->i, picked->j, Settings::_colorforHighlight);
}

void BoardView::ShowChain(const Selection& selection, const RestMarks& rest) const {
    ShowSelection(selection, rest);
}

// --- Pieces ---------------------------------------------------------------------------------------

Piece* BoardView::Place(const Piece* original, std::int32_t i, std::int32_t j, bool bottom) const {
    Tile* tile = Board::TileAt(i, j);
    if (original == nullptr || tile == nullptr || engine_ == nullptr)
        return nullptr;
    // Made a child of the square, which is how PieceAt and HasPiece find it. Nothing here clears
    // an occupied square, so ShowPosition calls Remove first.
    Piece& placed = engine_->Instantiate(*original, &tile->object());
    placed.myPosition = tile->id;
    tile->status = bottom ? Tile::Status::PieceBottom : Tile::Status::PieceTop;
    return &placed;
}

// Returns false and changes nothing, the remembered piece included, when no piece stands there or
// there is no engine.
bool BoardView::Remove(std::int32_t i, std::int32_t j) {
    Tile* tile = Board::TileAt(i, j);
    GameObject* standing = tile != nullptr ? tile->object().child(0) : nullptr;
    if (standing == nullptr || engine_ == nullptr)
        return false;
    // Overwritten whole, so a piece without an Image leaves an empty picture and not the one from
    // an earlier removal. Picture and colour are copied now because the object is about to be
    // destroyed.
    removed_ = {Square{i, j}, {}, {}};
    if (const Image* image = standing->GetComponent<Image>()) {
        removed_.picture = image->picture;
        removed_.color = image->color;
    }
    tile->status = Tile::Status::Free;
    standing->SetTag(Piece::kDeadTag);
    engine_->Destroy(*standing);
    return true;
}

// Rebuilds every playing square from the grid. Statuses and pieces change here but colours do not,
// so squares that were highlighted keep their tint until PaintRest runs.
void BoardView::ShowPosition(const BoardGrid& grid, const Piece* bottom, const Piece* top) {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            Tile* tile = Board::TileAt(i, j);
            if (tile == nullptr || tile->status == Tile::Status::Unused)
                continue;
            // Each removal replaces the remembered piece, so after a rebuild the record no longer
            // belongs to the last capture.
            Remove(i, j);
            // Needed even after Remove, which returns early on an empty square and would leave a
            // Highlight or Died status behind.
            tile->status = Tile::Status::Free;
            const std::int32_t value = grid[i][j];
            // Values below 1 mean an empty square.
            if (value < 1)
                continue;
            const bool isBottom = BoardTemplate::isMyPiece(value, Side::PlayerBottom);
            Piece* placed = Place(isBottom ? bottom : top, i, j, isBottom);
            if (placed == nullptr) {
                if (log_ != nullptr)
                    log_->Error("A position has no piece template to place");
                continue;
            }
            placed->TakeRank(BoardTemplate::IsCrowned(value));
        }
    }
}

// Animates a move already made on the board: the piece must be standing on `to`, or nothing is
// drawn.
void BoardView::ShowSlide(Square from, Square to, bool crowned, bool captured, GameObject* effects) const {
    const Tile* start = Board::TileAt(from.i, from.j);
    const Tile* end = Board::TileAt(to.i, to.j);
    Piece* piece = Board::PieceAt(to.i, to.j);
    if (start == nullptr || end == nullptr || piece == nullptr || engine_ == nullptr)
        return;
    const Vec2 a = start->object().ScreenRect().Center();
    const Vec2 b = end->object().ScreenRect().Center();
    Glide& glide = piece->object().AddComponent<Glide>();
    // The start square's centre relative to the landing square's: from (100, 700) to (200, 600)
    // gives (-100, 100).
    glide.from = {a.x - b.x, a.y - b.y};
    glide.startMicros = engine_->nowMicros();
    glide.seconds = kSlideSeconds;
    if (crowned) {
        // The piece already has its new rank by now, so the glide is handed the uncrowned picture
        // to show beforehand.
        glide.before = piece->myNormalPiece;
        glide.pop = true;
    }
    // Relies on the record left by the latest Remove, so the captured piece has to be removed
    // before this call, with no other removal in between.
    const Tile* taken = Board::TileAt(removed_.square.i, removed_.square.j);
    if (!captured || effects == nullptr || taken == nullptr || !removed_.picture)
        return;
    // The captured piece's picture, where it stood, over the board.
    const Rect place = taken->object().ScreenRect();
    const Rect area = effects->ScreenRect();
    // The captured object may be gone, so the moving piece's layout, resolved in a rectangle the
    // size of the captured square, gives the ghost its inset and size.
    const Rect inset = piece->object().layout().Resolve({0.0f, 0.0f, place.width, place.height});
    GameObject& ghost = engine_->CreateObject("capturedPiece", effects);
    // Screen place turned into a place inside the effects object: a square at x 300, effects at x
    // 100 and an inset of 5 give 205.
    const Vec2 corner{place.x - area.x + inset.x, place.y - area.y + inset.y};
    ghost.SetLayout({{0.0f, 0.0f}, {0.0f, 0.0f}, corner, {corner.x + inset.width, corner.y + inset.height}});
    Image& image = ghost.AddComponent<Image>();
    image.picture = removed_.picture;
    image.color = removed_.color;
    Glide& fade = ghost.AddComponent<Glide>();
    fade.startMicros = engine_->nowMicros();
    fade.seconds = kFadeSeconds;
    fade.fadeTo = 0.0f;
    // One fixed step beyond the end of the fade, so the ghost is not destroyed before its fade
    // time has fully passed.
    ghost.AddComponent<FadingPiece>().endMicros =
        fade.startMicros + static_cast<std::int64_t>(kFadeSeconds * 1e6) + Engine::kFixedStepMicros;
}

}  // namespace checkers
