// The match scene's layout: the board with its square and piece templates, the match controller, and
// the match screen around the board (turn icon and label, hint line, coins, back control, the win panel
// with its video offer and the one-time rate-us prompt). Reference size 1080 x 1920 (portrait); a wide
// screen puts the board on the left and the controls on the right. The bottom 150 units (portrait) stay
// free for the banner.
//
// The parts of the screen are built in MatchPanels.cpp (MatchParts.h); this file puts them together,
// fills the match screen, the texts and the controller, and places the parts for each orientation.
//
// Start order, which the match relies on: the match screen registers when it comes to life, the board
// builds the squares and pieces in its start step, and only then does the controller start.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/Piece.h"
#include "match/Tile.h"
#include "platform/AdSdk.h"
#include "rules/Pdn.h"
#include "scenes/LayoutHelpers.h"
#include "scenes/MatchParts.h"
#include "scenes/Scenes.h"
#include "texts/TranslateGame.h"
#include "ui/OrientationLayout.h"
#include "ui/UIManagerGame.h"

namespace checkers {
namespace {

using namespace matchscene;

GameObject& SquareTemplate(Engine& engine, const char* name) {
    GameObject& square = engine.CreateTemplate(name);
    square.AddComponent<Image>();
    square.AddComponent<Tile>();
    square.AddComponent<Tappable>().onTap = [](Tappable& tapped) {
        if (Tile* tile = tapped.object().GetComponent<Tile>())
            tile->CheckMove();
    };
    return square;
}

Piece& PieceTemplate(Engine& engine, const char* name, const char* tag) {
    GameObject& piece = engine.CreateTemplate(name);
    piece.SetTag(tag);
    piece.SetLayout({{0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f}, {-8.0f, -8.0f}});
    piece.AddComponent<Image>().color = kWhite;
    Piece& component = piece.AddComponent<Piece>();
    piece.AddComponent<Tappable>().onTap = [](Tappable& tapped) {
        if (Piece* p = tapped.object().GetComponent<Piece>())
            p->FindMove();
    };
    return component;
}

// Every part of the match screen, as built.
struct MatchScreenParts {
    TopBar top;
    TurnBox turn;
    Question leave;
    Question resign;
    WinPanel win;
    OnlineParts online;
    MoveListPanel list;
};

// The match screen's fields: what it shows and hides, and what it asks of the match.
void FillScreen(UIManagerGame& screen, const MatchScreenParts& parts) {
    screen.turnPiece = *parts.turn.icon;
    screen.tip = *parts.turn.tip;
    screen.winPanelText = *parts.win.winner;
    screen._matchOutcome = *parts.win.outcome;
    screen._topPlayerName = *parts.turn.topName;
    screen._bottomPlayerName = *parts.turn.bottomName;
    screen._topPlayerPiece = *parts.turn.topMan;
    screen._bottomPlayerPiece = *parts.turn.bottomMan;
    screen.winPanel = *parts.win.panel;
    screen._rateUsPanel = *parts.win.prompt;
    screen._question1 = *parts.win.question1;
    screen._question2 = *parts.win.question2;
    screen._adsAfterMatch = *parts.win.offer;
    screen._rateUsControl = *parts.win.rateUsControl;
    screen._coins = *parts.top.coins;
    screen._leavePanel = *parts.leave.panel;
    screen._resignPanel = *parts.resign.panel;
    screen.resignMatch = [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->Resign();
    };
    screen._moveListPanel = *parts.list.panel;
    screen._moveList = *parts.list.list;
    screen._moveListPage = *parts.list.page;
    screen._moveListEarlier = *parts.list.earlier;
    screen._moveListLater = *parts.list.later;
    screen._saveGameResult = *parts.list.saveResult;
    screen._onlineStatus = *parts.online.status;
    screen._leaveQuestion = *parts.leave.question;
    screen._offerDrawButton = *parts.online.offerDraw;
    screen._offerDrawLabel = *parts.online.offerDrawLabel;
    screen._drawOfferPanel = *parts.online.offerPanel;
    screen._drawOfferText = *parts.online.offerText;
    screen._acceptDrawLabel = *parts.online.acceptLabel;
    screen._declineDrawLabel = *parts.online.declineLabel;
    screen._rematchButton = *parts.online.rematch;
    screen._rematchLabel = *parts.online.rematchLabel;
    screen._rematchNote = *parts.online.rematchNote;
    screen.leavingMatch = [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->LeavingMatch();
    };
    screen.matchUnderWay = [] {
        const MyGameManager* game = MyGameManager::instance.get();
        return game != nullptr && game->MatchUnderWay();
    };
    screen.matchAsPdn = [](const std::string& date) -> std::optional<std::string> {
        const MyGameManager* game = MyGameManager::instance.get();
        if (game == nullptr)
            return std::nullopt;
        return WritePdn(game->Record().ForPdn(game->Result(), date));
    };
}

// The labels the match scene's texts are written into.
void FillTexts(TranslateGame& texts, const MatchScreenParts& parts) {
    texts._turn = *parts.turn.label;
    texts._youwincoin = *parts.win.prize;
    texts._continue = *parts.win.continueLabel;
    texts._seeads = *parts.win.seeAds;
    texts._areYouEnjoyingtheGame = *parts.win.enjoying;
    texts._yesiam = *parts.win.yesIam;
    texts._notreally = *parts.win.notReally;
    texts._rateUs = *parts.win.rateUs;
    texts._sure = *parts.win.sure;
    texts._notnow = *parts.win.notNow;
    texts._leaveQuestion = *parts.leave.question;
    texts._leaveYesLabel = *parts.leave.yes;
    texts._leaveNoLabel = *parts.leave.no;
    texts._resignQuestion = *parts.resign.question;
    texts._resignYesLabel = *parts.resign.yes;
    texts._resignNoLabel = *parts.resign.no;
    texts._moves = *parts.turn.moves;
    texts._movesAfterMatch = *parts.win.movesAfter;
    texts._saveGame = *parts.list.saveLabel;
}

// Portrait: a top bar, the board, the turn box, then the banner's strip. Landscape: the board on the
// left, the controls on the right.
std::vector<OrientationLayout::Placement> Placements(GameObject& boardObject, const MatchScreenParts& parts) {
    const MoveListPanel& list = parts.list;
    return {
        {boardObject, Span(0.0f, 0.09f, 1.0f, 0.655f), Span(0.0f, 0.0f, 0.56f, 0.86f)},
        {*parts.top.bar, Span(0.0f, 0.0f, 1.0f, 0.09f), Span(0.56f, 0.0f, 1.0f, 0.2f)},
        {*parts.turn.box, Span(0.0f, 0.655f, 1.0f, 0.92f), Span(0.56f, 0.22f, 1.0f, 0.86f)},
        // Tall: who plays at the left, the turn in the middle, the controls at the right, the hint
        // line across the foot; wide: who plays across the top, the turn under it with the move list's
        // control beside it, the hint and resign controls under the turn, the hint line at the foot.
        {parts.turn.label->object(), At(0.5f, 0.13f, 430.0f, 70.0f), At(0.5f, 0.09f, 600.0f, 70.0f)},
        {parts.turn.icon->object(), At(0.5f, 0.44f, 160.0f, 160.0f), At(0.5f, 0.42f, 150.0f, 150.0f)},
        {parts.turn.tip->object(), Span(0.04f, 0.72f, 0.96f, 0.97f), Span(0.04f, 0.76f, 0.96f, 0.98f)},
        {*parts.turn.players, Span(0.03f, 0.22f, 0.34f, 0.66f), Span(0.04f, 0.15f, 0.96f, 0.28f)},
        {*parts.turn.hint,
         {{1.0f, 0.0f}, {1.0f, 0.0f}, {-324.0f, 24.0f}, {-184.0f, 164.0f}},
         At(0.38f, 0.64f, kFinger, kFinger)},
        {*parts.turn.resign,
         {{1.0f, 0.0f}, {1.0f, 0.0f}, {-172.0f, 24.0f}, {-32.0f, 164.0f}},
         At(0.62f, 0.64f, kFinger, kFinger)},
        {*parts.turn.movesButton,
         {{1.0f, 0.0f}, {1.0f, 0.0f}, {-324.0f, 180.0f}, {-32.0f, 320.0f}},
         At(0.8f, 0.42f, 240.0f, kFinger)},
        // Online: the status line where the hint line is; the draw offer where taking back is; the
        // rematch above the end panel's last row, and a line about it above that.
        {parts.online.status->object(), Span(0.04f, 0.72f, 0.96f, 0.97f), Span(0.04f, 0.76f, 0.96f, 0.98f)},
        {*parts.online.offerDraw,
         {{0.0f, 0.5f}, {0.0f, 0.5f}, {210.0f, -66.0f}, {560.0f, 66.0f}},
         {{0.0f, 0.5f}, {0.0f, 0.5f}, {210.0f, -66.0f}, {445.0f, 66.0f}}},
        {*parts.online.rematch, At(0.5f, 0.78f, 500.0f, 140.0f), At(0.5f, 0.74f, 500.0f, 140.0f)},
        {parts.online.rematchNote->object(), Span(0.05f, 0.69f, 0.95f, 0.74f),
         Span(0.05f, 0.6f, 0.95f, 0.66f)},
        {*parts.turn.topMan->object().parent(), Span(0.0f, 0.0f, 1.0f, 0.5f), Span(0.0f, 0.0f, 0.5f, 1.0f)},
        {*parts.turn.bottomMan->object().parent(), Span(0.0f, 0.5f, 1.0f, 1.0f),
         Span(0.5f, 0.0f, 1.0f, 1.0f)},
        // The move list: tall, the list with its page's arrows beside it, saving under them; wide, the
        // list and the arrows over a foot row of saving and where the game went.
        {*list.box, Span(0.05f, 0.08f, 0.95f, 0.86f), Span(0.1f, 0.04f, 0.9f, 0.85f)},
        {list.list->object(), Span(0.06f, 0.04f, 0.78f, 0.62f), Span(0.04f, 0.05f, 0.62f, 0.7f)},
        {list.earlier->object(), At(0.89f, 0.14f, kFinger, kFinger), At(0.72f, 0.16f, kFinger, kFinger)},
        {list.page->object(), At(0.89f, 0.27f, 170.0f, 60.0f), At(0.72f, 0.34f, 170.0f, 60.0f)},
        {list.later->object(), At(0.89f, 0.40f, kFinger, kFinger), At(0.72f, 0.52f, kFinger, kFinger)},
        {*list.close, At(0.86f, 0.70f, kFinger, kFinger), At(0.9f, 0.14f, kFinger, kFinger)},
        {*list.save, Strip(0.06f, 0.7f, 0.70f, kFinger), Strip(0.04f, 0.36f, 0.85f, kFinger)},
        {list.saveResult->object(), Span(0.05f, 0.78f, 0.95f, 0.97f), Span(0.4f, 0.72f, 0.97f, 0.98f)},
    };
}

// The match controller with its sounds and the controls and layers it drives.
void AddController(Engine& engine, GameObject& controllerObject, const MatchScreenParts& parts,
                   GameObject& effects, Piece& pieceBottom, Piece& pieceTop) {
    SoundSource& checkerSound =
        engine.CreateObject("_checkerSound", &controllerObject).AddComponent<SoundSource>();
    checkerSound.clip = "checker";
    const auto sound = [&](const char* name, const char* clip) -> SoundSource& {
        SoundSource& source = engine.CreateObject(name, &controllerObject).AddComponent<SoundSource>();
        source.clip = clip;
        return source;
    };
    MyGameManager& game = controllerObject.AddComponent<MyGameManager>();
    game._checkerSound = checkerSound;
    game._captureSound = sound("_captureSound", "capture");
    game._crownSound = sound("_crownSound", "crown");
    game._winSound = sound("_winSound", "win");
    game._lossSound = sound("_lossSound", "loss");
    game._drawSound = sound("_drawSound", "draw");
    game._undoButton = *parts.top.undo;
    game._hintButton = *parts.turn.hint;
    game._resignButton = *parts.turn.resign;
    game._effects = effects;
    game.pieceBottom = pieceBottom;
    game.pieceTop = pieceTop;
}

}  // namespace

void BuildMatchScene(Engine& engine) {
    SceneBuilder ui(engine);

    // --- Objects, in drawing order -----------------------------------------------------------------
    GameObject& background = engine.CreateObject("background");
    background.AddComponent<Image>().color = kBackground;

    GameObject& boardObject = engine.CreateObject("board");
    boardObject.AddComponent<Image>().color = kFrame;
    GridLayout& grid = boardObject.AddComponent<GridLayout>();
    grid.columns = 8;
    grid.align = GridAlign::Center;

    GameObject& screenObject = engine.CreateObject("MatchScreen");
    MatchScreenParts parts{};
    parts.top = BuildTopBar(engine, ui, screenObject);
    parts.turn = BuildTurnBox(engine, ui, screenObject);
    // Captured pieces fade out on this layer, over the board; it takes no taps.
    GameObject& effects = engine.CreateObject("boardEffects");
    parts.leave = BuildLeavePanel(engine, ui);
    parts.resign = BuildResignPanel(engine, ui);
    parts.win = BuildWinPanel(engine, ui);
    parts.online = BuildOnlineParts(engine, ui, parts.top, parts.turn, parts.win);
    parts.list = BuildMoveList(engine, ui);

    GameObject& controllerObject = engine.CreateObject("GameManager");

    // --- Templates -------------------------------------------------------------------------------------
    GameObject& blackTile = SquareTemplate(engine, "blackTile");
    GameObject& whiteTile = SquareTemplate(engine, "whiteTile");
    Piece& pieceBottom = PieceTemplate(engine, "pieceBottom", Piece::kBottomTag);
    Piece& pieceTop = PieceTemplate(engine, "pieceTop", Piece::kTopTag);

    // --- Behaviour. Components come to life and start in the order they are added, and the match
    // relies on it: the orientation places the boxes as it comes to life; the match screen registers
    // as it comes to life, so the board and the controller find it; the texts, the hint's and the
    // winner's lines among them, are written before the board and the controller start; the board
    // builds the squares and places the pieces in its start step; and only then does the controller
    // start: it gives the piece templates their pictures and, when the computer is to move, starts its
    // turn on the squares the board made.
    OrientationLayout& layout = screenObject.AddComponent<OrientationLayout>();
    UIManagerGame& screen = screenObject.AddComponent<UIManagerGame>();
    FillScreen(screen, parts);

    FillTexts(screenObject.AddComponent<TranslateGame>(), parts);

    Board& board = boardObject.AddComponent<Board>();
    board.blackTile = blackTile;
    board.whiteTile = whiteTile;
    board.pieceBottom = pieceBottom;
    board.pieceTop = pieceTop;
    board.padding = kBoardPadding;

    AddController(engine, controllerObject, parts, effects, pieceBottom, pieceTop);

    layout.onResize = [board = Ref<Board>(board)] {
        if (Board* b = board.get())
            b->SetupTileSize();
    };
    layout.placements = Placements(boardObject, parts);
    // The questions' cards, placed where they are built.
    layout.placements.insert(layout.placements.end(), ui.placements.begin(), ui.placements.end());
}

}  // namespace checkers
