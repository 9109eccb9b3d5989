// The match scene's layout: the board with its square and piece templates, the match controller, and
// the match screen around the board (turn icon and label, hint line, coins, back control, the win panel
// with its video offer and the one-time rate-us prompt). Reference size 1080 x 1920 (portrait); a wide
// screen puts the board on the left and the controls on the right. The bottom 150 units (portrait) stay
// free for the banner.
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
#include "scenes/Scenes.h"
#include "texts/TranslateGame.h"
#include "ui/OrientationLayout.h"
#include "ui/UIManagerGame.h"

namespace checkers {
namespace {

constexpr Color kBackground{0.12f, 0.15f, 0.2f, 1.0f};
constexpr Color kFrame{0.28f, 0.18f, 0.1f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kCard{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Color kGo{0.2f, 0.62f, 0.3f, 1.0f};
constexpr Color kPlain{0.3f, 0.45f, 0.7f, 1.0f};
constexpr Color kStop{0.55f, 0.55f, 0.58f, 1.0f};
constexpr float kBoardPadding = 40.0f;
constexpr float kBanner = kSmartBannerHeight;

using scenes::At;
using scenes::SceneBuilder;
using scenes::Span;
using scenes::Wrapped;

// A call on the registered match screen, for the screen's controls, which are made before it.
template <class F>
std::function<void()> OnScreen(F call) {
    return scenes::OnRegistered<UIManagerGame>(std::move(call));
}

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

    GameObject& topBar = engine.CreateObject("topBar", &screenObject);
    // The back control at the bar's left end, the balance at its right end with the coin before it.
    ui.Control("RequestToGoBack", &topBar, {{0.0f, 0.5f}, {0.0f, 0.5f}, {40.0f, -75.0f}, {190.0f, 75.0f}},
               kWhite, OnScreen([](UIManagerGame& s) { s.RequestToGoBack(); }), art::Icon("back"));
    Image& coinImage =
        ui.Node("coinIcon", &topBar, {{1.0f, 0.5f}, {1.0f, 0.5f}, {-390.0f, -45.0f}, {-300.0f, 45.0f}})
            .AddComponent<Image>();
    coinImage.color = kWhite;
    coinImage.picture = art::Icon("coin");
    Text& coins = ui.Label("_coins", &topBar,
                           {{1.0f, 0.5f}, {1.0f, 0.5f}, {-285.0f, -45.0f}, {-40.0f, 45.0f}}, 64.0f, kWhite);
    coins.align = TextAlign::Left;

    // Taking a move back, beside the way back.
    GameObject& undoObject =
        ui.Control(
              "UndoMove", &topBar, {{0.0f, 0.5f}, {0.0f, 0.5f}, {230.0f, -75.0f}, {380.0f, 75.0f}}, kWhite,
              [] {
                  if (MyGameManager* game = MyGameManager::instance.get())
                      game->UndoMove();
              },
              art::Icon("undo"))
            .object();

    GameObject& turnBox = engine.CreateObject("turnBox", &screenObject);
    Text& turnLabel = ui.Label("_turn", &turnBox, At(0.5f, 0.14f, 700.0f, 70.0f), 56.0f, kWhite);
    Image& turnIcon = ui.Node("turnPiece", &turnBox, At(0.5f, 0.45f, 160.0f, 160.0f)).AddComponent<Image>();
    turnIcon.color = kWhite;
    Text& tip = Wrapped(ui.Label("tip", &turnBox, Span(0.04f, 0.7f, 0.96f, 0.95f), 48.0f, kWhite));
    // Who plays each side, each beside its man: Top above Bottom, as on the board (side by side on a
    // wide screen).
    GameObject& players = ui.Node("players", &turnBox, {});
    auto playerRow = [&](const char* row, const char* piece, const char* name) {
        GameObject& line = ui.Node(row, &players, {});
        Image& man = ui.Node(piece, &line, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, -36.0f}, {72.0f, 36.0f}})
                         .AddComponent<Image>();
        man.color = kWhite;
        Text& who = ui.Label(name, &line, {{0.0f, 0.0f}, {1.0f, 1.0f}, {86.0f, 0.0f}, {0.0f, 0.0f}}, 40.0f,
                             kWhite, TextAlign::Left);
        return std::pair<Image*, Text*>{&man, &who};
    };
    const auto [topMan, topName] = playerRow("topPlayerRow", "_topPlayerPiece", "_topPlayerName");
    const auto [bottomMan, bottomName] =
        playerRow("bottomPlayerRow", "_bottomPlayerPiece", "_bottomPlayerName");
    GameObject& topRow = *topMan->object().parent();
    GameObject& bottomRow = *bottomMan->object().parent();
    // The move list's control beside the turn icon.
    Button& movesButton = ui.Control("OpenMoveList", &turnBox, At(0.84f, 0.45f, 240.0f, 110.0f), kPlain,
                                     OnScreen([](UIManagerGame& s) { s.OpenMoveList(); }));
    // A hint (against the computer) and giving the match up (asked first), each shown only while it
    // can be used: beside the move list's control when tall, under the turn icon when wide.
    GameObject& hintObject = ui.Control(
                                   "ShowHint", &turnBox, {}, kWhite,
                                   [] {
                                       if (MyGameManager* game = MyGameManager::instance.get())
                                           game->ShowHint();
                                   },
                                   art::Icon("hint"))
                                 .object();
    GameObject& resignObject =
        ui.Control("RequestResign", &turnBox, {}, kWhite,
                   OnScreen([](UIManagerGame& s) { s.RequestResign(); }), art::Icon("flag"))
            .object();
    Text& moves = ui.Caption(movesButton, "_moves", 40.0f, kWhite);

    // Captured pieces fade out on this layer, over the board; it takes no taps.
    GameObject& effects = engine.CreateObject("boardEffects");

    // The question before a match under way is left; it covers the screen, so nothing else is tapped
    // while it is asked.
    GameObject& leaveObject = engine.CreateObject("_leavePanel");
    leaveObject.AddComponent<Image>().color = kDim;
    Panel& leavePanel = leaveObject.AddComponent<Panel>();
    GameObject& leaveCard = ui.Node("leaveCard", &leaveObject, Span(0.08f, 0.34f, 0.92f, 0.6f));
    leaveCard.AddComponent<Image>().color = kCard;
    Text& leaveQuestion =
        Wrapped(ui.Label("_leaveQuestion", &leaveCard, Span(0.05f, 0.08f, 0.95f, 0.5f), 64.0f, kInk));
    Button& leaveYes = ui.Control("_leaveYes", &leaveCard, Span(0.05f, 0.58f, 0.48f, 0.9f), kStop,
                                  OnScreen([](UIManagerGame& s) { s.LeaveMatch(); }));
    Text& leaveYesLabel =
        ui.Label("_leaveYesLabel", &leaveYes.object(), RectLayout::Stretch(), 52.0f, kWhite);
    Button& leaveNo = ui.Control("_leaveNo", &leaveCard, Span(0.52f, 0.58f, 0.95f, 0.9f), kGo,
                                 OnScreen([](UIManagerGame& s) { s.StayInMatch(); }));
    Text& leaveNoLabel = ui.Label("_leaveNoLabel", &leaveNo.object(), RectLayout::Stretch(), 52.0f, kWhite);
    // The device's back gesture (Escape) closes the question as "no" does.
    ui.Control("closeLeavePanel", &leaveCard, At(0.93f, 0.12f, 90.0f, 90.0f), kInk,
               OnScreen([](UIManagerGame& s) { s.StayInMatch(); }), art::Icon("close"));

    // The question before the match is given up, laid out as the one before leaving.
    GameObject& resignPanelObject = engine.CreateObject("_resignPanel");
    resignPanelObject.AddComponent<Image>().color = kDim;
    Panel& resignPanel = resignPanelObject.AddComponent<Panel>();
    GameObject& resignCard = ui.Node("resignCard", &resignPanelObject, Span(0.08f, 0.34f, 0.92f, 0.6f));
    resignCard.AddComponent<Image>().color = kCard;
    Text& resignQuestion =
        Wrapped(ui.Label("_resignQuestion", &resignCard, Span(0.05f, 0.08f, 0.95f, 0.5f), 56.0f, kInk));
    Button& resignYes = ui.Control("ConfirmResign", &resignCard, Span(0.05f, 0.58f, 0.48f, 0.9f), kStop,
                                   OnScreen([](UIManagerGame& s) { s.ConfirmResign(); }));
    Text& resignYesLabel = Wrapped(ui.Caption(resignYes, "_resignYesLabel", 48.0f, kWhite));
    Button& resignNo = ui.Control("CloseResign", &resignCard, Span(0.52f, 0.58f, 0.95f, 0.9f), kGo,
                                  OnScreen([](UIManagerGame& s) { s.CloseResign(); }));
    Text& resignNoLabel = Wrapped(ui.Caption(resignNo, "_resignNoLabel", 48.0f, kWhite));

    // The win panel covers the whole screen, so no square can be reached once a match is over; what
    // it shows stands in a column above the banner's strip: the winner, the prize, the video offer,
    // the rate-us prompt (below the offer, so both can be read) and the continue control.
    GameObject& winObject = engine.CreateObject("winPanel");
    winObject.AddComponent<Image>().color = kDim;
    Panel& winPanel = winObject.AddComponent<Panel>();
    // Its own ground, so nothing of the match screen shows through behind its words.
    GameObject& winBox =
        ui.Node("winBox", &winObject, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, -kBanner}});
    winBox.AddComponent<Image>().color = kBackground;
    Text& winText =
        Wrapped(ui.Label("winPanelText", &winBox, Span(0.05f, 0.03f, 0.95f, 0.135f), 72.0f, kWhite));
    Text& outcome =
        Wrapped(ui.Label("_matchOutcome", &winBox, Span(0.05f, 0.14f, 0.95f, 0.205f), 40.0f, kWhite));
    Text& prize = ui.Label("_youwincoin", &winBox, Span(0.05f, 0.21f, 0.95f, 0.265f), 48.0f, kWhite);

    GameObject& offerObject = ui.Node("_adsAfterMatch", &winBox, Span(0.08f, 0.27f, 0.92f, 0.47f));
    offerObject.AddComponent<Image>().color = kCard;
    Panel& offer = offerObject.AddComponent<Panel>();
    Button& watch = ui.Control("AdsAfterMatch", &offerObject, Span(0.05f, 0.2f, 0.8f, 0.8f), kPlain,
                               OnScreen([](UIManagerGame& s) { s.AdsAfterMatch(); }));
    Text& seeAds = Wrapped(ui.Caption(watch, "_seeads", 44.0f, kWhite));
    ui.Control("CloseAdsAfterMatchButton", &offerObject, At(0.9f, 0.5f, 100.0f, 100.0f), kWhite,
               OnScreen([](UIManagerGame& s) { s.CloseAdsAfterMatchButton(); }), art::Icon("close"));

    // The prompt leaves the continue control uncovered: a second press of it leads to the menu.
    GameObject& promptObject = ui.Node("_rateUsPanel", &winBox, Span(0.05f, 0.5f, 0.95f, 0.79f));
    promptObject.AddComponent<Image>().color = kCard;
    Panel& prompt = promptObject.AddComponent<Panel>();

    GameObject& q1Object = engine.CreateObject("_question1", &promptObject);
    Panel& question1 = q1Object.AddComponent<Panel>();
    Text& enjoying =
        Wrapped(ui.Label("_areYouEnjoyingtheGame", &q1Object, Span(0.05f, 0.06f, 0.95f, 0.5f), 60.0f, kInk));
    Button& yesIam = ui.Control("EnjoyTheGame", &q1Object, Span(0.05f, 0.58f, 0.48f, 0.92f), kGo,
                                OnScreen([](UIManagerGame& s) { s.EnjoyTheGame(); }));
    Text& yesiam = Wrapped(ui.Caption(yesIam, "_yesiam", 44.0f, kWhite));
    Button& notReally = ui.Control("_notreally", &q1Object, Span(0.52f, 0.58f, 0.95f, 0.92f), kStop,
                                   OnScreen([](UIManagerGame& s) { s.NoThanks(); }));
    Text& notreally = Wrapped(ui.Caption(notReally, "_notreally", 44.0f, kWhite));

    GameObject& q2Object = engine.CreateObject("_question2", &promptObject);
    Panel& question2 = q2Object.AddComponent<Panel>();
    Text& rateUs = Wrapped(ui.Label("_rateUs", &q2Object, Span(0.05f, 0.06f, 0.95f, 0.5f), 60.0f, kInk));
    Button& sureObject = ui.Control("RateUs", &q2Object, Span(0.05f, 0.58f, 0.48f, 0.92f), kGo,
                                    OnScreen([](UIManagerGame& s) { s.RateUs(); }));
    Text& sure = Wrapped(ui.Caption(sureObject, "_sure", 44.0f, kWhite));
    Button& notNow = ui.Control("_notnow", &q2Object, Span(0.52f, 0.58f, 0.95f, 0.92f), kStop,
                                OnScreen([](UIManagerGame& s) { s.NoThanks(); }));
    Text& notnow = Wrapped(ui.Caption(notNow, "_notnow", 44.0f, kWhite));
    q2Object.SetActive(false);

    // The finished game's moves, to look at or save before leaving, beside the continue control.
    Button& movesAfter = ui.Control("OpenMoveListAfterMatch", &winBox, At(0.22f, 0.9f, 360.0f, 140.0f),
                                    kPlain, OnScreen([](UIManagerGame& s) { s.OpenMoveList(); }));
    Text& movesAfterLabel = ui.Caption(movesAfter, "_movesAfterMatch", 48.0f, kWhite);
    Button& continueObject = ui.Control("ReturnToMenuAfterGame", &winBox, At(0.66f, 0.9f, 500.0f, 140.0f),
                                        kGo, OnScreen([](UIManagerGame& s) { s.ReturnToMenuAfterGame(); }));
    Text& continueLabel = ui.Caption(continueObject, "_continue", 56.0f, kWhite);

    // The move list, over everything else, the win panel included.
    GameObject& listObject = engine.CreateObject("_moveListPanel");
    listObject.AddComponent<Image>().color = kDim;
    Panel& moveListPanel = listObject.AddComponent<Panel>();
    GameObject& listBox = ui.Node("moveListBox", &listObject, {});
    listBox.AddComponent<Image>().color = kCard;
    Text& moveList =
        ui.Label("_moveList", &listBox, Span(0.06f, 0.05f, 0.8f, 0.68f), 48.0f, kInk, TextAlign::Left);
    moveList.fromTop = true;
    Button& earlier = ui.Control("MoveListEarlier", &listBox, At(0.89f, 0.2f, 120.0f, 120.0f), kPlain,
                                 OnScreen([](UIManagerGame& s) { s.MoveListEarlier(); }), art::Icon("up"));
    Text& listPage = ui.Label("_moveListPage", &listBox, At(0.89f, 0.36f, 170.0f, 60.0f), 36.0f, kInk);
    Button& later = ui.Control("MoveListLater", &listBox, At(0.89f, 0.52f, 120.0f, 120.0f), kPlain,
                               OnScreen([](UIManagerGame& s) { s.MoveListLater(); }), art::Icon("down"));
    Button& saveGame = ui.Control("SaveGame", &listBox, Span(0.06f, 0.71f, 0.66f, 0.82f), kGo,
                                  OnScreen([](UIManagerGame& s) { s.SaveGame(); }));
    Text& saveGameLabel = ui.Caption(saveGame, "_saveGame", 44.0f, kWhite);
    // Dark on the light card, as every close control of a card: it must not look disabled.
    ui.Control("CloseMoveList", &listBox, At(0.84f, 0.765f, 110.0f, 110.0f), kInk,
               OnScreen([](UIManagerGame& s) { s.CloseMoveList(); }), art::Icon("close"));
    Text& saveGameResult =
        Wrapped(ui.Label("_saveGameResult", &listBox, Span(0.05f, 0.84f, 0.95f, 0.98f), 32.0f, kInk));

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
    screen.turnPiece = turnIcon;
    screen.tip = tip;
    screen.winPanelText = winText;
    screen._matchOutcome = outcome;
    screen._topPlayerName = *topName;
    screen._bottomPlayerName = *bottomName;
    screen._topPlayerPiece = *topMan;
    screen._bottomPlayerPiece = *bottomMan;
    screen.winPanel = winPanel;
    screen._rateUsPanel = prompt;
    screen._question1 = question1;
    screen._question2 = question2;
    screen._adsAfterMatch = offer;
    screen._rateUsControl = sureObject.object();
    screen._coins = coins;
    screen._leavePanel = leavePanel;
    screen._resignPanel = resignPanel;
    screen.resignMatch = [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->Resign();
    };
    screen._moveListPanel = moveListPanel;
    screen._moveList = moveList;
    screen._moveListPage = listPage;
    screen._moveListEarlier = earlier;
    screen._moveListLater = later;
    screen._saveGameResult = saveGameResult;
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

    TranslateGame& texts = screenObject.AddComponent<TranslateGame>();
    texts._turn = turnLabel;
    texts._youwincoin = prize;
    texts._continue = continueLabel;
    texts._seeads = seeAds;
    texts._areYouEnjoyingtheGame = enjoying;
    texts._yesiam = yesiam;
    texts._notreally = notreally;
    texts._rateUs = rateUs;
    texts._sure = sure;
    texts._notnow = notnow;
    texts._leaveQuestion = leaveQuestion;
    texts._leaveYesLabel = leaveYesLabel;
    texts._leaveNoLabel = leaveNoLabel;
    texts._resignQuestion = resignQuestion;
    texts._resignYesLabel = resignYesLabel;
    texts._resignNoLabel = resignNoLabel;
    texts._moves = moves;
    texts._movesAfterMatch = movesAfterLabel;
    texts._saveGame = saveGameLabel;

    Board& board = boardObject.AddComponent<Board>();
    board.blackTile = blackTile;
    board.whiteTile = whiteTile;
    board.pieceBottom = pieceBottom;
    board.pieceTop = pieceTop;
    board.padding = kBoardPadding;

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
    game._undoButton = undoObject;
    game._hintButton = hintObject;
    game._resignButton = resignObject;
    game._effects = effects;
    game.pieceBottom = pieceBottom;
    game.pieceTop = pieceTop;

    // Portrait: a top bar, the board, the turn box, then the banner's strip. Landscape: the board on the
    // left, the controls on the right.
    layout.onResize = [board = Ref<Board>(board)] {
        if (Board* b = board.get())
            b->SetupTileSize();
    };
    layout.placements = {
        {boardObject, Span(0.0f, 0.104f, 1.0f, 0.677f), Span(0.0f, 0.0f, 0.56f, 0.86f)},
        {topBar, Span(0.0f, 0.0f, 1.0f, 0.104f), Span(0.56f, 0.0f, 1.0f, 0.2f)},
        {turnBox, Span(0.0f, 0.68f, 1.0f, 0.92f), Span(0.56f, 0.22f, 1.0f, 0.86f)},
        {listBox, Span(0.05f, 0.1f, 0.95f, 0.84f), Span(0.2f, 0.04f, 0.8f, 0.84f)},
        {players, Span(0.03f, 0.24f, 0.34f, 0.66f), Span(0.04f, 0.2f, 0.96f, 0.32f)},
        // Tall: the two small controls under the turn label's right end, the move list's under them;
        // wide: the two under the turn icon.
        {hintObject,
         {{1.0f, 0.14f}, {1.0f, 0.14f}, {-320.0f, 45.0f}, {-200.0f, 145.0f}},
         At(0.4f, 0.633f, 80.0f, 80.0f)},
        {resignObject,
         {{1.0f, 0.14f}, {1.0f, 0.14f}, {-160.0f, 45.0f}, {-40.0f, 145.0f}},
         At(0.6f, 0.633f, 80.0f, 80.0f)},
        {movesButton.object(),
         {{1.0f, 0.14f}, {1.0f, 0.14f}, {-320.0f, 155.0f}, {-40.0f, 255.0f}},
         At(0.84f, 0.45f, 240.0f, 110.0f)},
        {topRow, Span(0.0f, 0.0f, 1.0f, 0.5f), Span(0.0f, 0.0f, 0.5f, 1.0f)},
        {bottomRow, Span(0.0f, 0.5f, 1.0f, 1.0f), Span(0.5f, 0.0f, 1.0f, 1.0f)},
    };
}

}  // namespace checkers
