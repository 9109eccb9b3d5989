#pragma once

// The menu's way to a friend elsewhere: "Play online" opens a panel that makes a room with the menu's
// rules and a side (or joins the friend's by its code, typed on an on-screen letter pad or the
// keyboard), then shows the code large, its link and a copy control while the friend is awaited. Once
// both are seated the match scene opens by itself; a restart comes back to the seat kept, and a code
// handed in at start (a link) is joined at once. Where no server is set or reached it says so.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Handles.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "rules/Types.h"

namespace checkers {

class OnlineMenu : public Component<OnlineMenu> {
  public:
    // --- Filled by the layout ------------------------------------------------------------------------
    Ref<Panel> _onlinePanel;
    ObjectRef _chooseView;   // a side and create a room, or on to joining one
    ObjectRef _joinView;     // the code typed on a letter pad
    ObjectRef _waitingView;  // the room made: its code, its link, waiting for the friend
    Ref<Toggle> _sideBottom;
    Ref<Toggle> _sideTop;
    Ref<Toggle> _sideRandom;
    Ref<Text> _joinCode;
    Ref<Text> _onlineStatus;
    Ref<Text> _roomCode;
    Ref<Text> _roomLink;
    ObjectRef _copyButton;
    Ref<Text> _copyLabel;
    // The words of the panel, written in the device's language at the menu's start.
    Ref<Text> _playOnlineLabel;
    Ref<Text> _title;
    Ref<Text> _yourSide;
    Ref<Text> _sideBottomLabel;
    Ref<Text> _sideTopLabel;
    Ref<Text> _sideRandomLabel;
    Ref<Text> _createLabel;
    Ref<Text> _orJoin;
    Ref<Text> _joinLabel;
    Ref<Text> _shareCode;
    Ref<Text> _waitingLine;
    Ref<Text> _cancelLabel;

    // The letters a room's code is made of (none that can be taken for another), and how many.
    static constexpr std::string_view kCodeLetters = "ABCDEFGHJKMNPQRSTVWXYZ";
    static constexpr std::size_t kCodeLength = 8;

    static Ref<OnlineMenu> instance;

    void OpenOnline();
    // Closes the panel; a room made and not yet joined by the friend is left.
    void CloseOnline();
    void CreateRoom();
    // On to typing the friend's code (the panel's close control leaves it).
    void OpenJoin();
    // A letter of the pad (or the keyboard, in either case); others are ignored. The code stops at its
    // length.
    void TypeLetter(char letter);
    void EraseLetter();
    void JoinRoom();
    // The room's link, for the friend, onto the clipboard.
    void CopyCode();
    void CancelRoom();
    // What is typed so far.
    const std::string& TypedCode() const { return typed_; }
    // The side the room is made with: none for one drawn by the server.
    std::optional<Side> ChosenSide() const { return side_; }
    void ChooseSide(std::optional<Side> side);

    static void ResetStatics();

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

  private:
    double Now() const;
    void Show();
    void Refused(const std::string& code);
    void Say(const std::string& line);

    std::string typed_;
    std::optional<Side> side_ = Side::PlayerBottom;
    std::string status_;
    bool copied_ = false;
    bool joining_ = false;  // the join view is open
};

}  // namespace checkers
