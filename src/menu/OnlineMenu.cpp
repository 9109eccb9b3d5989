/*
 * Runs the panel where a person makes or joins an online room, and hands over to the match scene
 * once both are seated. The room itself lives in the session reached through OnlinePlay; the menu
 * keeps just the typed letters, the chosen side, a status line and two flags. Control goes from a
 * button to the session, and news comes back through the handlers given to OnlinePlay::Listen,
 * which end in Show. Show redraws everything from the session's phase and the menu's own state, so
 * a method changes state first and calls it last.
 */
#include "menu/OnlineMenu.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/OnlinePlay.h"
#include "platform/Clipboard.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "texts/Language.h"
#include "texts/OnlineTexts.h"

namespace checkers {

constinit Ref<OnlineMenu> OnlineMenu::instance;

namespace {

using Phase = OnlineSession::Phase;

// The rules of the room: the menu's three switches.
PlayRules SwitchesOfTheMenu() {
    // Each rule is on for exactly one value of its setting; any other value leaves it off. The
    // switches are read as a room is created, while joining passes only the code and the time.
    PlayRules rules;
    rules.mandatoryCapture = Settings::_ModeKillGame == Settings::ModeKillGame::MustKill;
    rules.backwardCapture = Settings::_CanKillBackwards == Settings::CanKillBackwards::Yes;
    rules.flyingKings = Settings::_CanKingMoveMultipleTiles == Settings::CanKingMoveMultipleTiles::Yes;
    return rules;
}

}  // namespace

void OnlineMenu::ResetStatics() {
    instance = nullptr;
}

void OnlineMenu::OnCreate() {
    instance = this;
}

// Engine time in seconds, the unit the session counts its retries in. The cast comes before the
// division, so fractions survive: 2500000 microseconds give 2.5.
double OnlineMenu::Now() const {
    return static_cast<double>(engine().nowMicros()) / 1e6;
}

void OnlineMenu::OnStart() {
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    SetText(_playOnlineLabel, UpperCase(texts.playOnline));
    SetText(_title, texts.title);
    SetText(_yourSide, texts.yourSide);
    SetText(_sideBottomLabel, texts.sideBottom);
    SetText(_sideTopLabel, texts.sideTop);
    SetText(_sideRandomLabel, texts.sideRandom);
    SetText(_createLabel, texts.createRoom);
    SetText(_orJoin, texts.orJoin);
    SetText(_joinLabel, texts.join);
    SetText(_shareCode, texts.shareCode);
    SetText(_waitingLine, texts.waitingForFriend);
    SetText(_cancelLabel, texts.cancel);
    SetText(_copyLabel, texts.copy);
    SetShown(_onlinePanel, false);
    // Matches the initial side_, PlayerBottom, without running the toggle's handler.
    if (Toggle* bottom = _sideBottom.get())
        bottom->SetIsOnWithoutNotify(true);

    // The handlers hold a Ref and ask it for the menu on each call, so one that arrives after the
    // menu is gone does nothing.
    OnlinePlay::Listen(this, {[self = Ref<OnlineMenu>(*this)] {
                                  if (OnlineMenu* menu = self.get())
                                      menu->Show();
                              },
                              {},
                              [self = Ref<OnlineMenu>(*this)](const std::string& code) {
                                  if (OnlineMenu* menu = self.get())
                                      menu->Refused(code);
                              }});
    // Back from a match with the friend: the room is done with.
    if (OnlinePlay::InMatch())
        OnlinePlay::Quit(platform());
    // Looked up only after the quit above, so the phase tested is the one it left. A session that
    // is still connecting or waiting gets neither a resume nor a join; Show simply displays it.
    const OnlineSession* session = OnlinePlay::Session();
    const bool idle = session == nullptr || session->CurrentPhase() == Phase::Idle;
    if (idle && OnlinePlay::ResumeKept(platform(), Now())) {
        // A seat kept from the last run: the match goes on where it was.
        OpenOnline();
        // Said after OpenOnline, which may write its own line about the server.
        Say(texts.comingBack);
    } else if (idle && !platform().joinCode.empty()) {
        // A friend's link opened the game: their room is joined at once.
        const std::string code = platform().joinCode;
        // Emptied before joining, so the next start of the menu does not join the same room again;
        // the copy above keeps the letters.
        platform().joinCode.clear();
        // The code goes through the same path as typing: TypeLetter raises the case, drops foreign
        // characters and stops at eight, so "abcd-efgh" becomes "ABCDEFGH". A code left too short
        // is turned down by JoinRoom.
        OpenJoin();
        typed_.clear();
        for (const char c : code)
            TypeLetter(c);
        JoinRoom();
    }
    Show();
}

// The session has no clock of its own: while the menu is open, tries to reconnect depend on this
// call.
void OnlineMenu::OnFixedStep() {
    OnlinePlay::Tick(Now());
}

void OnlineMenu::OnDestroy() {
    OnlinePlay::StopListening(this);
}

// The line is stored as well as shown, because Show writes the label again from status_ each time
// it redraws.
void OnlineMenu::Say(const std::string& line) {
    status_ = line;
    SetText(_onlineStatus, status_);
}

void OnlineMenu::OpenOnline() {
    SetShown(_onlinePanel, true);
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    if (platform().online == nullptr || platform().onlineServer.empty())
        Say(texts.noServer);
    Show();
}

// A match already under way is not left here. Clearing joining_ makes the panel open on the choice
// of side next time, while the typed letters stay.
void OnlineMenu::CloseOnline() {
    const OnlineSession* session = OnlinePlay::Session();
    // A room of our own that the friend has not joined, or a try still under way, is given up.
    if (session != nullptr && !OnlinePlay::InMatch() && session->CurrentPhase() != Phase::Idle)
        OnlinePlay::Leave(platform());
    status_.clear();
    joining_ = false;
    SetShown(_onlinePanel, false);
    Show();
}

// Both fields change before OpenOnline: its Show picks the view by joining_, and it may put a
// message into status_ that a later clear would lose.
void OnlineMenu::OpenJoin() {
    joining_ = true;
    status_.clear();
    OpenOnline();
}

// Takes effect at the next CreateRoom; a room already made keeps its side.
void OnlineMenu::ChooseSide(std::optional<Side> side) {
    side_ = side;
}

void OnlineMenu::CreateRoom() {
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    OnlineSession* session = OnlinePlay::Open(platform());
    if (session == nullptr) {
        Say(texts.noServer);
        return;
    }
    log().Plain(std::string("Making a room online, as ") + (!side_                      ? "either side"
                                                            : *side_ == Side::PlayerTop ? "Top"
                                                                                        : "Bottom"));
    // Said before Create, so a refusal reported during that call would not be overwritten by this
    // line.
    Say(texts.connecting);
    session->Create(SwitchesOfTheMenu(), side_, Now());
    Show();
}

void OnlineMenu::TypeLetter(char letter) {
    // Through unsigned char, since toupper is undefined for negative values other than EOF, which
    // a plain char may hold.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (kCodeLetters.find(upper) == std::string_view::npos || typed_.size() >= kCodeLength)
        return;
    typed_ += upper;
    Show();
}

void OnlineMenu::EraseLetter() {
    if (!typed_.empty())
        typed_.pop_back();
    Show();
}

void OnlineMenu::JoinRoom() {
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    // TypeLetter never lets the code grow past its length, so this catches codes that are too
    // short, before any session is opened.
    if (typed_.size() != kCodeLength) {
        Say(texts.codeLength);
        return;
    }
    OnlineSession* session = OnlinePlay::Open(platform());
    if (session == nullptr) {
        Say(texts.noServer);
        return;
    }
    log().Plain("Joining a room online");
    Say(texts.connecting);
    session->Join(typed_, Now());
    Show();
}

void OnlineMenu::CopyCode() {
    const OnlineSession* session = OnlinePlay::Session();
    Clipboard* clipboard = platform().clipboard;
    if (session == nullptr || clipboard == nullptr || session->Code().empty())
        return;
    const std::string text = session->JoinLink().empty() ? session->Code() : session->JoinLink();
    // The result comes through a callback, so the menu is looked up again there. copied_ only
    // changes the label, and Show resets it once no room is waiting.
    clipboard->Copy(text, [self = Ref<OnlineMenu>(*this)](bool copied) {
        OnlineMenu* menu = self.get();
        if (menu == nullptr)
            return;
        menu->copied_ = copied;
        menu->Show();
    });
}

// Unlike CloseOnline this keeps the panel open, and Show returns to the view that joining_
// selects.
void OnlineMenu::CancelRoom() {
    OnlinePlay::Leave(platform());
    status_.clear();
    Show();
}

// Turns the server's code into a line in the device's language; a code not listed gets the general
// refusal. Show follows because the views may have to change along with the text.
void OnlineMenu::Refused(const std::string& code) {
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    if (code == "noRoom")
        Say(texts.noRoom);
    else if (code == "roomFull")
        Say(texts.roomFull);
    else if (code == "tooManyGuesses")
        Say(texts.tooManyGuesses);
    else if (code == "wrongToken" || code == "roomRemoved")
        Say("");  // the seat kept is gone: a new room or a join, as from the start
    else
        Say(texts.refused);
    Show();
}

// Safe to call at any moment: without a session the phase counts as Idle. That is also why the
// waiting branches below use session unchecked, since waiting can be true only when there is one.
void OnlineMenu::Show() {
    const OnlineSession* session = OnlinePlay::Session();
    const Phase phase = session != nullptr ? session->CurrentPhase() : Phase::Idle;
    // Both conditions are needed: a match that is already over does not open the scene. The return
    // skips the widgets, as this scene is being replaced.
    if (OnlinePlay::InMatch() && phase == Phase::Playing) {
        // Both seated: the match, on both devices.
        log().Plain("The friend is here: to the match");
        Settings::_CurrentTurn = Settings::CurrentTurn::PlayerBottom;
        engine().LoadScene(1);
        return;
    }
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    const bool waiting = phase == Phase::WaitingForFriend;
    // Exactly one of the three views is active: waiting wins over joining_, and joining_ decides
    // between the other two.
    if (GameObject* view = _chooseView.get())
        view->SetActive(!waiting && !joining_);
    if (GameObject* view = _joinView.get())
        view->SetActive(!waiting && joining_);
    if (GameObject* view = _waitingView.get())
        view->SetActive(waiting);
    if (waiting) {
        SetText(_roomCode, session->Code());
        // On two lines, the room's part under the server's address, so neither runs off the box.
        std::string link = session->JoinLink();
        // The break goes just before the query, so "X?join=ABCDEFGH" shows as "X" above
        // "?join=ABCDEFGH". A link without that part stays on one line.
        if (const std::size_t query = link.find("?join="); query != std::string::npos)
            link = link.substr(0, query) + '\n' + link.substr(query);
        SetText(_roomLink, link);
        if (GameObject* copy = _copyButton.get())
            copy->SetActive(platform().clipboard != nullptr);
        SetText(_copyLabel, copied_ ? texts.copied : texts.copy);
        // Drops "connecting" and the like, which would otherwise reappear when the waiting ends.
        status_.clear();
    } else {
        copied_ = false;
    }
    SetText(_joinCode, typed_.empty() ? texts.codeHint : typed_);
    std::string line = status_;
    // Replaces only the local line, so status_ returns once the link is up. The first try has no
    // retries yet and still shows the stored status.
    if (session != nullptr && phase == Phase::Connecting && !session->LinkUp() && session->Retries() > 0)
        line = texts.unreachable;
    SetText(_onlineStatus, line);
    // While waiting, the line under the code says how the link is.
    if (waiting)
        SetText(_waitingLine, session->LinkUp() ? texts.waitingForFriend : texts.connectionLost);
}

}  // namespace checkers
