#pragma once

// What the parts of the match scene's layout share: its colours, the call on the match screen, and the
// parts of the screen around the board, each built by one function in MatchPanels.cpp.

#include <functional>
#include <utility>

#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "platform/AdSdk.h"
#include "scenes/LayoutHelpers.h"
#include "ui/UIManagerGame.h"

namespace checkers::matchscene {

inline constexpr Color kBackground{0.12f, 0.15f, 0.2f, 1.0f};
inline constexpr Color kFrame{0.28f, 0.18f, 0.1f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.72f};
inline constexpr Color kCard{0.98f, 0.95f, 0.88f, 1.0f};
inline constexpr Color kGo{0.2f, 0.62f, 0.3f, 1.0f};
inline constexpr Color kPlain{0.3f, 0.45f, 0.7f, 1.0f};
inline constexpr Color kStop{0.55f, 0.55f, 0.58f, 1.0f};
inline constexpr float kBoardPadding = 40.0f;
// A control's least side: a finger's width on a small phone.
inline constexpr float kFinger = 140.0f;
inline constexpr float kBanner = kSmartBannerHeight;

using scenes::At;
using scenes::SceneBuilder;
using scenes::Span;
using scenes::Strip;
using scenes::Wrapped;

// A call on the registered match screen, for the screen's controls, which are made before it.
template <class F>
std::function<void()> OnScreen(F call) {
    return scenes::OnRegistered<UIManagerGame>(std::move(call));
}

struct TopBar {
    GameObject* bar;
    Text* coins;
    GameObject* undo;
};

struct TurnBox {
    GameObject* box;
    Text* label;
    Image* icon;
    Text* tip;
    GameObject* players;
    Image* topMan;
    Text* topName;
    Image* bottomMan;
    Text* bottomName;
    GameObject* movesButton;
    Text* moves;
    GameObject* hint;
    GameObject* resign;
};

// A question over the whole screen, so nothing else is tapped while it is asked.
struct Question {
    Panel* panel;
    Text* question;
    Text* yes;
    Text* no;
};

struct WinPanel {
    Panel* panel;
    Text* winner;
    Text* outcome;
    Text* prize;
    Panel* offer;
    Text* seeAds;
    Panel* prompt;
    Panel* question1;
    Text* enjoying;
    Text* yesIam;
    Text* notReally;
    Panel* question2;
    Text* rateUs;
    GameObject* rateUsControl;
    Text* sure;
    Text* notNow;
    Text* movesAfter;
    Text* continueLabel;
};

// A match with a friend elsewhere: the status line and the draw offer's control in the turn box, the
// friend's offer over the screen, and the rematch on the end panel.
struct OnlineParts {
    Text* status;
    GameObject* offerDraw;
    Text* offerDrawLabel;
    Panel* offerPanel;
    Text* offerText;
    Text* acceptLabel;
    Text* declineLabel;
    GameObject* rematch;
    Text* rematchLabel;
    Text* rematchNote;
};

struct MoveListPanel {
    GameObject* box;
    Panel* panel;
    Text* list;
    Text* page;
    Button* earlier;
    Button* later;
    GameObject* save;
    Text* saveLabel;
    GameObject* close;
    Text* saveResult;
};

TopBar BuildTopBar(Engine& engine, SceneBuilder& ui, GameObject& screenObject);
TurnBox BuildTurnBox(Engine& engine, SceneBuilder& ui, GameObject& screenObject);
Question BuildLeavePanel(Engine& engine, SceneBuilder& ui);
Question BuildResignPanel(Engine& engine, SceneBuilder& ui);
WinPanel BuildWinPanel(Engine& engine, SceneBuilder& ui);
MoveListPanel BuildMoveList(Engine& engine, SceneBuilder& ui);
// The online parts; the offer panel is made last but the move list, so it lies over the board.
OnlineParts BuildOnlineParts(Engine& engine, SceneBuilder& ui, const TopBar& top, const TurnBox& turn,
                             const WinPanel& win);

}  // namespace checkers::matchscene
