// The parts of the match screen around the board, in drawing order: the top bar, the turn box, the
// questions before leaving and before giving up, the win panel, the move list.

#include <string>
#include <utility>

#include "art/Art.h"
#include "match/MyGameManager.h"
#include "scenes/MatchParts.h"

namespace checkers::matchscene {

// The back control at the bar's left end, the balance at its right end with the coin before it, and
// taking a move back beside the way back.
TopBar BuildTopBar(Engine& engine, SceneBuilder& ui, GameObject& screenObject) {
    GameObject& topBar = engine.CreateObject("topBar", &screenObject);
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

    return {&topBar, &coins, &undoObject};
}

// The turn's label and icon, the hint line, who plays each side, the move list's control, the hint
// and giving the match up.
TurnBox BuildTurnBox(Engine& engine, SceneBuilder& ui, GameObject& screenObject) {
    GameObject& turnBox = engine.CreateObject("turnBox", &screenObject);
    Text& turnLabel = ui.Label("_turn", &turnBox, {}, 50.0f, kWhite);
    Image& turnIcon = ui.Node("turnPiece", &turnBox, {}).AddComponent<Image>();
    turnIcon.color = kWhite;
    Text& tip = Wrapped(ui.Label("tip", &turnBox, {}, 52.0f, kWhite));
    // Who plays each side, each beside its man: Top above Bottom, as on the board (side by side on a
    // wide screen).
    GameObject& players = ui.Node("players", &turnBox, {});
    auto playerRow = [&](const char* row, const char* piece, const char* name) {
        GameObject& line = ui.Node(row, &players, {});
        Image& man = ui.Node(piece, &line, {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, -36.0f}, {72.0f, 36.0f}})
                         .AddComponent<Image>();
        man.color = kWhite;
        Text& who = ui.Label(name, &line, {{0.0f, 0.0f}, {1.0f, 1.0f}, {86.0f, 0.0f}, {0.0f, 0.0f}}, 44.0f,
                             kWhite, TextAlign::Left);
        return std::pair<Image*, Text*>{&man, &who};
    };
    const auto [topMan, topName] = playerRow("topPlayerRow", "_topPlayerPiece", "_topPlayerName");
    const auto [bottomMan, bottomName] =
        playerRow("bottomPlayerRow", "_bottomPlayerPiece", "_bottomPlayerName");
    // The move list's control beside the turn icon.
    Button& movesButton = ui.Control("OpenMoveList", &turnBox, {}, kPlain,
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
    Text& moves = ui.Caption(movesButton, "_moves", 44.0f, kWhite);

    return {&turnBox, &turnLabel,  &turnIcon,    &tip,       &players,
            topMan,   topName,     bottomMan,    bottomName, &movesButton.object(),
            &moves,   &hintObject, &resignObject};
}

// Where a question's card stands, tall and wide.
const RectLayout kQuestionTall = Span(0.08f, 0.34f, 0.92f, 0.6f);
const RectLayout kQuestionWide = Span(0.22f, 0.22f, 0.78f, 0.74f);

// The question before a match under way is left; it covers the screen, so nothing else is tapped
// while it is asked.
Question BuildLeavePanel(Engine& engine, SceneBuilder& ui) {
    GameObject& leaveObject = engine.CreateObject("_leavePanel");
    leaveObject.AddComponent<Image>().color = kDim;
    Panel& leavePanel = leaveObject.AddComponent<Panel>();
    GameObject& leaveCard = ui.Node("leaveCard", &leaveObject, {});
    ui.placements.push_back({&leaveCard, kQuestionTall, kQuestionWide});
    leaveCard.AddComponent<Image>().color = kCard;
    Text& leaveQuestion =
        Wrapped(ui.Label("_leaveQuestion", &leaveCard, Span(0.05f, 0.08f, 0.83f, 0.5f), 64.0f, kInk));
    Button& leaveYes = ui.Control("_leaveYes", &leaveCard, Span(0.05f, 0.58f, 0.48f, 0.9f), kStop,
                                  OnScreen([](UIManagerGame& s) { s.LeaveMatch(); }));
    Text& leaveYesLabel =
        ui.Label("_leaveYesLabel", &leaveYes.object(), RectLayout::Stretch(), 52.0f, kWhite);
    Button& leaveNo = ui.Control("_leaveNo", &leaveCard, Span(0.52f, 0.58f, 0.95f, 0.9f), kGo,
                                 OnScreen([](UIManagerGame& s) { s.StayInMatch(); }));
    Text& leaveNoLabel = ui.Label("_leaveNoLabel", &leaveNo.object(), RectLayout::Stretch(), 52.0f, kWhite);
    // The device's back gesture (Escape) closes the question as "no" does.
    ui.Control("closeLeavePanel", &leaveCard,
               {{1.0f, 0.0f}, {1.0f, 0.0f}, {-150.0f, 10.0f}, {-10.0f, 150.0f}}, kInk,
               OnScreen([](UIManagerGame& s) { s.StayInMatch(); }), art::Icon("close"));

    return {&leavePanel, &leaveQuestion, &leaveYesLabel, &leaveNoLabel};
}

// The question before the match is given up, laid out as the one before leaving.
Question BuildResignPanel(Engine& engine, SceneBuilder& ui) {
    GameObject& resignPanelObject = engine.CreateObject("_resignPanel");
    resignPanelObject.AddComponent<Image>().color = kDim;
    Panel& resignPanel = resignPanelObject.AddComponent<Panel>();
    GameObject& resignCard = ui.Node("resignCard", &resignPanelObject, {});
    ui.placements.push_back({&resignCard, kQuestionTall, kQuestionWide});
    resignCard.AddComponent<Image>().color = kCard;
    Text& resignQuestion =
        Wrapped(ui.Label("_resignQuestion", &resignCard, Span(0.05f, 0.08f, 0.95f, 0.5f), 56.0f, kInk));
    Button& resignYes = ui.Control("ConfirmResign", &resignCard, Span(0.05f, 0.58f, 0.48f, 0.9f), kStop,
                                   OnScreen([](UIManagerGame& s) { s.ConfirmResign(); }));
    Text& resignYesLabel = Wrapped(ui.Caption(resignYes, "_resignYesLabel", 48.0f, kWhite));
    Button& resignNo = ui.Control("CloseResign", &resignCard, Span(0.52f, 0.58f, 0.95f, 0.9f), kGo,
                                  OnScreen([](UIManagerGame& s) { s.CloseResign(); }));
    Text& resignNoLabel = Wrapped(ui.Caption(resignNo, "_resignNoLabel", 48.0f, kWhite));
    return {&resignPanel, &resignQuestion, &resignYesLabel, &resignNoLabel};
}

// The win panel covers the whole screen, so no square can be reached once a match is over; what it
// shows stands in a column above the banner's strip: the winner, the prize, the video offer, the
// rate-us prompt (below the offer, so both can be read) and the continue control.
WinPanel BuildWinPanel(Engine& engine, SceneBuilder& ui) {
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
        Wrapped(ui.Label("_matchOutcome", &winBox, Span(0.05f, 0.14f, 0.95f, 0.205f), 50.0f, kWhite));
    Text& prize = ui.Label("_youwincoin", &winBox, Span(0.05f, 0.21f, 0.95f, 0.265f), 48.0f, kWhite);

    // Tall: the offer above the prompt; wide: side by side, so the prompt's answers keep a finger's
    // height.
    GameObject& offerObject = ui.Node("_adsAfterMatch", &winBox, {});
    ui.placements.push_back(
        {&offerObject, Span(0.08f, 0.27f, 0.92f, 0.47f), Span(0.04f, 0.27f, 0.48f, 0.595f)});
    offerObject.AddComponent<Image>().color = kCard;
    Panel& offer = offerObject.AddComponent<Panel>();
    Button& watch = ui.Control("AdsAfterMatch", &offerObject, Strip(0.05f, 0.8f, 0.5f, kFinger), kPlain,
                               OnScreen([](UIManagerGame& s) { s.AdsAfterMatch(); }));
    Text& seeAds = Wrapped(ui.Caption(watch, "_seeads", 50.0f, kWhite));
    ui.Control("CloseAdsAfterMatchButton", &offerObject, At(0.9f, 0.5f, kFinger, kFinger), kWhite,
               OnScreen([](UIManagerGame& s) { s.CloseAdsAfterMatchButton(); }), art::Icon("close"));

    // The prompt leaves the continue control uncovered: a second press of it leads to the menu.
    GameObject& promptObject = ui.Node("_rateUsPanel", &winBox, {});
    ui.placements.push_back(
        {&promptObject, Span(0.05f, 0.5f, 0.95f, 0.79f), Span(0.52f, 0.27f, 0.96f, 0.595f)});
    promptObject.AddComponent<Image>().color = kCard;
    Panel& prompt = promptObject.AddComponent<Panel>();

    GameObject& q1Object = engine.CreateObject("_question1", &promptObject);
    Panel& question1 = q1Object.AddComponent<Panel>();
    Text& enjoying =
        Wrapped(ui.Label("_areYouEnjoyingtheGame", &q1Object, Span(0.05f, 0.04f, 0.95f, 0.47f), 60.0f, kInk));
    Button& yesIam = ui.Control("EnjoyTheGame", &q1Object, Strip(0.05f, 0.48f, 0.72f, kFinger), kGo,
                                OnScreen([](UIManagerGame& s) { s.EnjoyTheGame(); }));
    Text& yesiam = Wrapped(ui.Caption(yesIam, "_yesiam", 44.0f, kWhite));
    Button& notReally = ui.Control("_notreally", &q1Object, Strip(0.52f, 0.95f, 0.72f, kFinger), kStop,
                                   OnScreen([](UIManagerGame& s) { s.NoThanks(); }));
    Text& notreally = Wrapped(ui.Caption(notReally, "_notreally", 44.0f, kWhite));

    GameObject& q2Object = engine.CreateObject("_question2", &promptObject);
    Panel& question2 = q2Object.AddComponent<Panel>();
    Text& rateUs = Wrapped(ui.Label("_rateUs", &q2Object, Span(0.05f, 0.04f, 0.95f, 0.47f), 60.0f, kInk));
    Button& sureObject = ui.Control("RateUs", &q2Object, Strip(0.05f, 0.48f, 0.72f, kFinger), kGo,
                                    OnScreen([](UIManagerGame& s) { s.RateUs(); }));
    Text& sure = Wrapped(ui.Caption(sureObject, "_sure", 44.0f, kWhite));
    Button& notNow = ui.Control("_notnow", &q2Object, Strip(0.52f, 0.95f, 0.72f, kFinger), kStop,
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

    return {&winPanel,  &winText,  &outcome,         &prize,        &offer,     &seeAds, &prompt,
            &question1, &enjoying, &yesiam,          &notreally,    &question2, &rateUs, &sureObject.object(),
            &sure,      &notnow,   &movesAfterLabel, &continueLabel};
}

// Online: the status line in the hint line's place (who is connected, how the link is, whose turn),
// the draw offer's control in the top bar where taking back would be, the friend's offer as a question over
// the screen, and the rematch on the end panel beside its continue control. All hidden but in a match with a
// friend elsewhere.
OnlineParts BuildOnlineParts(Engine& engine, SceneBuilder& ui, const TopBar& top, const TurnBox& turn,
                             const WinPanel& win) {
    Text& status = Wrapped(ui.Label("_onlineStatus", turn.box, {}, 50.0f, kWhite));
    status.object().SetActive(false);
    Button& offer = ui.Control("OfferDraw", top.bar, {}, kPlain, [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->OfferDraw();
    });
    Text& offerLabel = Wrapped(ui.Caption(offer, "_offerDrawLabel", 44.0f, kWhite));
    offer.object().SetActive(false);

    GameObject& panelObject = engine.CreateObject("_drawOfferPanel");
    panelObject.AddComponent<Image>().color = kDim;
    Panel& panel = panelObject.AddComponent<Panel>();
    GameObject& card = ui.Node("drawOfferCard", &panelObject, {});
    ui.placements.push_back({&card, kQuestionTall, kQuestionWide});
    card.AddComponent<Image>().color = kCard;
    Text& offerText =
        Wrapped(ui.Label("_drawOfferText", &card, Span(0.05f, 0.08f, 0.95f, 0.5f), 56.0f, kInk));
    Button& accept = ui.Control("AcceptDraw", &card, Span(0.05f, 0.58f, 0.48f, 0.9f), kGo, [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->AnswerDraw(true);
    });
    Text& acceptLabel = Wrapped(ui.Caption(accept, "_acceptDrawLabel", 48.0f, kWhite));
    Button& decline = ui.Control("DeclineDraw", &card, Span(0.52f, 0.58f, 0.95f, 0.9f), kStop, [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->AnswerDraw(false);
    });
    Text& declineLabel = Wrapped(ui.Caption(decline, "_declineDrawLabel", 48.0f, kWhite));

    GameObject& winBox = *win.continueLabel->object().parent()->parent();
    Text& note = Wrapped(ui.Label("_rematchNote", &winBox, {}, 50.0f, kWhite));
    Button& rematch = ui.Control("AskRematch", &winBox, {}, kPlain, [] {
        if (MyGameManager* game = MyGameManager::instance.get())
            game->AskRematch();
    });
    Text& rematchLabel = ui.Caption(rematch, "_rematchLabel", 48.0f, kWhite);
    rematch.object().SetActive(false);

    return {&status,      &offer.object(), &offerLabel,       &panel,        &offerText,
            &acceptLabel, &declineLabel,   &rematch.object(), &rematchLabel, &note};
}

// The move list, over everything else, the win panel included.
MoveListPanel BuildMoveList(Engine& engine, SceneBuilder& ui) {
    GameObject& listObject = engine.CreateObject("_moveListPanel");
    listObject.AddComponent<Image>().color = kDim;
    Panel& moveListPanel = listObject.AddComponent<Panel>();
    GameObject& listBox = ui.Node("moveListBox", &listObject, {});
    listBox.AddComponent<Image>().color = kCard;
    // Placed for the screen's orientation (MatchScene.cpp).
    Text& moveList = ui.Label("_moveList", &listBox, {}, 50.0f, kInk, TextAlign::Left);
    moveList.fromTop = true;
    Button& earlier = ui.Control("MoveListEarlier", &listBox, {}, kPlain,
                                 OnScreen([](UIManagerGame& s) { s.MoveListEarlier(); }), art::Icon("up"));
    Text& listPage = ui.Label("_moveListPage", &listBox, {}, 44.0f, kInk);
    Button& later = ui.Control("MoveListLater", &listBox, {}, kPlain,
                               OnScreen([](UIManagerGame& s) { s.MoveListLater(); }), art::Icon("down"));
    Button& saveGame =
        ui.Control("SaveGame", &listBox, {}, kGo, OnScreen([](UIManagerGame& s) { s.SaveGame(); }));
    Text& saveGameLabel = ui.Caption(saveGame, "_saveGame", 48.0f, kWhite);
    // Dark on the light card, as every close control of a card: it must not look disabled.
    GameObject& close = ui.Control("CloseMoveList", &listBox, {}, kInk,
                                   OnScreen([](UIManagerGame& s) { s.CloseMoveList(); }), art::Icon("close"))
                            .object();
    Text& saveGameResult = Wrapped(ui.Label("_saveGameResult", &listBox, {}, 50.0f, kInk));

    return {&listBox, &moveListPanel,     &moveList,      &listPage, &earlier,
            &later,   &saveGame.object(), &saveGameLabel, &close,    &saveGameResult};
}

}  // namespace checkers::matchscene
