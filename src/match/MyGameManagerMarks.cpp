// Selection and marks: the scene side's model of the rules, also used as probes by the turn change.

#include <string>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/MyUtils.h"
#include "platform/Log.h"

namespace checkers {

namespace {

// Forward row step of the side to move.
std::int32_t Forward() {
    // Rows are numbered from the top side's edge, so the top side advances toward row 8 and the
    // bottom side toward row 1, the rows where each is crowned.
    return Settings::_CurrentTurn == Settings::CurrentTurn::PlayerTop ? 1 : -1;
}

}  // namespace

// Rebuilds the marks for one piece from nothing. It reads mustKill and lastPieceClickedIsKing, so
// both must already describe this piece and this turn when it is called.
void MyGameManager::CheckMovePositions(std::int32_t myPos) {
    // Old marks have to go before any probe runs: the probes answer true on a square that is
    // already marked, so a mark left by another piece would count as a move of this one.
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    const Color color = Settings::_colorforHighlight;
    HighlightTile(myPos, color);
    // A lambda, so that its early returns still lead to the final lighting of the piece's own
    // square.
    auto markTargets = [&] {
        if (CheckForAKill(myPos, color, lastPieceClickedIsKing)) {
            // A flying king's capture scan also marks its slides.
            if (mustKill)
                CleanHighlights(Tile::Status::Highlight);
            // In this mode a piece that can capture is offered no plain steps, even when mustKill
            // is not set.
            if (Settings::_ModeKillGame == Settings::ModeKillGame::MustKill)
                return;
        }
        // With a capture due, plain steps are offered only in ChooseKill mode. In the other modes
        // a piece that cannot capture ends up with its own square lit and no targets.
        if (mustKill) {
            CleanHighlights(Tile::Status::Highlight);
            if (Settings::_ModeKillGame != Settings::ModeKillGame::ChooseKill)
                return;
        }
        CheckForAMove(myPos, lastPieceClickedIsKing, color);
    };
    markTargets();
    // Clearing step marks when a capture is due repaints every unmarked square, the piece's own among
    // them: it is lit again, so the player always sees which piece is selected.
    HighlightTile(myPos, color);
}

// Marks landings as well as answering, so a caller using it only as a question still has marks to
// clear. The direction comes from the side to move, not from the piece on myPos.
bool MyGameManager::CheckForAKill(std::int32_t myPos, Color color, bool isKing) {
    if (isKing && MyUtils::KingsFly())
        return CheckForKingMultipleMoves(myPos, color);
    const std::int32_t i = MyUtils::evalI(myPos);
    const std::int32_t j = MyUtils::evalJ(myPos);
    const std::int32_t f = Forward();
    const bool backwards = isKing || Settings::_CanKillBackwards == Settings::CanKillBackwards::Yes;
    // The two forward jumps come first, so the loop limit alone decides whether backward ones are
    // tried. For the top side at id 34, f is 1: the squares jumped are (4,3) and (4,5), the
    // landings (5,2) and (5,6).
    const std::int32_t jumps[4][2] = {{f, -1}, {f, 1}, {-f, -1}, {-f, 1}};
    // A person sees every landing; for the computer only the answer matters.
    const bool all = MyUtils::isCurrentlyPlayerHuman();
    bool found = false;
    for (int n = 0; n < (backwards ? 4 : 2); ++n) {
        if (TryToHighlightKill(i, jumps[n][0], j, jumps[n][1], color)) {
            found = true;
            if (!all)
                break;
        }
    }
    return found;
}

// Looks one square away only, for kings too; longer slides are marked by
// CheckForKingMultipleMoves.
bool MyGameManager::CheckForAMove(std::int32_t myPos, bool isKing, Color color) {
    const std::int32_t i = MyUtils::evalI(myPos);
    const std::int32_t j = MyUtils::evalJ(myPos);
    const std::int32_t f = Forward();
    const std::int32_t steps[4][2] = {{f, -1}, {f, 1}, {-f, -1}, {-f, 1}};
    const bool all = MyUtils::isCurrentlyPlayerHuman();
    bool found = false;
    for (int n = 0; n < (isKing ? 4 : 2); ++n) {
        if (TryToHighlight(i, steps[n][0], j, steps[n][1], color, Tile::Status::Highlight)) {
            found = true;
            if (!all)
                break;
        }
    }
    return found;
}

bool MyGameManager::CheckForKingMultipleMoves(std::int32_t myPos, Color color) {
    const std::int32_t i = MyUtils::evalI(myPos);
    const std::int32_t j = MyUtils::evalJ(myPos);
    // Every diagonal is walked, so all the king's slides and landings get marked.
    const bool topLeft = CheckMultipleMoves(MyUtils::maxMoveTopLeft(i, j), i, j, -1, -1, color);
    const bool topRight = CheckMultipleMoves(MyUtils::maxMoveTopRight(i, j), i, j, -1, 1, color);
    const bool bottomRight = CheckMultipleMoves(MyUtils::maxMoveBottomRight(i, j), i, j, 1, 1, color);
    const bool bottomLeft = CheckMultipleMoves(MyUtils::maxMoveBottomLeft(i, j), i, j, 1, -1, color);
    // The four walks are finished before their answers are joined; calling them inside this
    // expression would stop at the first capture and leave the other diagonals unmarked.
    return topLeft || topRight || bottomRight || bottomLeft;
}

// Walks one diagonal outward and answers true only if it holds a capture. From (8,1) going -1, +1
// with an opponent on (6,3): (7,2) is marked as a slide, (6,3) is jumped and (5,4) marked as a
// landing, then free squares beyond become landings too. Slides marked on the way stay marked even
// when the answer is false.
bool MyGameManager::CheckMultipleMoves(std::int32_t count, std::int32_t i, std::int32_t j,
                                       std::int32_t factorI, std::int32_t factorJ, Color color) {
    if (count <= 0)
        return false;
    bool captured = false;
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t di = k * factorI;
        const std::int32_t dj = k * factorJ;
        if (!captured) {
            if (TryToHighlight(i, di, j, dj, color, Tile::Status::Highlight))
                continue;
            // The square is not free: either it can be jumped, or the walk ends here without a
            // capture.
            if (!TryToHighlightKill(i, di, j, dj, color))
                return false;
            // The next pass meets the landing just marked, which TryToHighlight accepts, so the
            // walk carries on past it.
            captured = true;
        } else if (!TryToHighlight(i, di, j, dj, color, Tile::Status::HighlightKill)) {
            // A second obstacle ends the landings, since one walk jumps a single piece; the
            // capture already found still counts.
            return true;
        }
    }
    return captured;
}

bool MyGameManager::TryToHighlight(std::int32_t i, std::int32_t offsetI, std::int32_t j, std::int32_t offsetJ,
                                   Color color, Tile::Status status) {
    const std::int32_t ti = i + offsetI;
    const std::int32_t tj = j + offsetJ;
    Tile* target = Board::TileAt(ti, tj);
    if (target == nullptr)
        return false;
    // Free means both empty and unmarked. A marked square is empty too, but its status holds the
    // mark until CleanHighlights sets it back to Free.
    if (target->status == Tile::Status::Free) {
        target->status = status;
        ChangeColor(ti, tj, color);
        return true;
    }
    // An earlier mark is kept as it is and still counts as reachable, while a piece or an unused
    // square gives false.
    return target->status == Tile::Status::Highlight || target->status == Tile::Status::HighlightKill;
}

bool MyGameManager::TryToHighlightKill(std::int32_t i, std::int32_t offsetI, std::int32_t j,
                                       std::int32_t offsetJ, Color color) {
    const std::int32_t ji = i + offsetI;
    const std::int32_t jj = j + offsetJ;
    // The offset leads to the jumped piece, and the landing lies one square further the same way:
    // from row 8 with offset -2, the piece is in row 6 and the landing in row 5.
    const std::int32_t li = ji + (offsetI >= 1 ? 1 : -1);
    const std::int32_t lj = jj + (offsetJ >= 1 ? 1 : -1);
    // Off the board, TileAt answers null.
    Tile* jumped = Board::TileAt(ji, jj);
    Tile* landing = Board::TileAt(li, lj);
    if (jumped == nullptr || landing == nullptr)
        return false;
    if (jumped->status == MyUtils::GetTarget() && landing->status == Tile::Status::Free) {
        landing->status = Tile::Status::HighlightKill;
        ChangeColor(li, lj, color);
        return true;
    }
    if (landing->status == Tile::Status::HighlightKill) {
        log().Plain("i can kill this piece!" + std::to_string(MyUtils::ConvertIdIntoArrayPosition(li, lj)));
        return true;
    }
    return false;
}

// No flag holds the selection: the piece must be the last one clicked and its square must still
// show the highlight colour.
bool MyGameManager::IsSelected(std::int32_t myPos) const {
    if (myPos != lastPieceIdClicked)
        return false;
    const Tile* tile = Board::TileAt(MyUtils::evalI(myPos), MyUtils::evalJ(myPos));
    const Image* image = tile != nullptr ? tile->object().GetComponent<Image>() : nullptr;
    return image != nullptr && image->color == Settings::_colorforHighlight;
}

// The repaint in CleanHighlights takes the highlight off the piece's square, so IsSelected turns
// false although lastPieceIdClicked is unchanged.
void MyGameManager::Deselect() {
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
}

void MyGameManager::HighlightTile(std::int32_t myPos, Color color) {
    ChangeColor(MyUtils::evalI(myPos), MyUtils::evalJ(myPos), color);
}

// Takes the rank as an argument instead of reading lastPieceClickedIsKing, which Resume sets to
// false just before passing the piece's real rank.
bool MyGameManager::MarkFurtherCapture(std::int32_t myPos, bool isKing) {
    const bool further = isKing && MyUtils::KingsFly()
                             ? CheckForKingMultipleMoves(myPos, Settings::_colorforHighlight)
                             : CheckForAKill(myPos, Settings::_colorforHighlight, isKing);
    if (further) {
        // Only the landings stay lit, and the piece that must capture again from its own square.
        CleanHighlights(Tile::Status::Highlight);
        HighlightTile(myPos, Settings::_colorforHighlight);
    }
    return further;
}

// Changes the picture only, never the status, so colour put on an unmarked square lasts until the
// next PaintRestColors.
void MyGameManager::ChangeColor(std::int32_t i, std::int32_t j, Color color) {
    Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr)
        return;
    if (tile->status == Tile::Status::Unused) {
        log().Error("Highlight Unused Piece!!!");
        return;
    }
    if (Image* image = tile->object().GetComponent<Image>())
        image->color = color;
}

// Meant for the two mark statuses: given a piece's status, it would declare occupied squares free.
void MyGameManager::CleanHighlights(Tile::Status status) {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            Tile* tile = Board::TileAt(i, j);
            if (tile != nullptr && tile->status == status)
                tile->status = Tile::Status::Free;
        }
    }
    // Runs even when no square matched. Squares holding the other kind of mark keep their colour,
    // so clearing steps leaves capture landings lit.
    PaintRestColors();
}

void MyGameManager::PaintRestColors() {
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            const Tile* tile = Board::TileAt(i, j);
            if (tile == nullptr)
                continue;
            // Marked squares fall to the default and stay lit; unused ones do too, as ChangeColor
            // would log an error for each.
            switch (tile->status) {
                case Tile::Status::Free:
                case Tile::Status::PieceBottom:
                case Tile::Status::PieceTop:
                case Tile::Status::Died:
                    ChangeColor(i, j, RestColor(i, j));
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace checkers
