// A match with a friend elsewhere: the session (OnlinePlay) holds the match as the server referees
// it; the controller shows it. The person here plays their own side through the session; the
// friend's hops come from it as the model's events and glide as the computer's do; the server ends
// the match (resign, a draw agreed, a seat gone too long) and starts the rematch.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Board.h"
#include "match/MyGameManager.h"
#include "match/OnlinePlay.h"
#include "match/Piece.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "texts/Language.h"
#include "texts/OnlineTexts.h"
#include "texts/TranslateGame.h"
#include "ui/UIManagerGame.h"

namespace checkers {

namespace {

using Phase = OnlineSession::Phase;

// The cast is right only while Side and Settings::CurrentTurn number the two sides alike.
// Reordering one of the enums would swap the players with no error from the compiler.
Settings::CurrentTurn TurnOf(Side side) {
    return static_cast<Settings::CurrentTurn>(side);
}

Side Other(Side side) {
    return side == Side::PlayerBottom ? Side::PlayerTop : Side::PlayerBottom;
}

}  // namespace

// Offline the answer comes from the settings. Online both settings say Human, so only the
// session's seat tells the two people apart: exactly one side is played here. Without a session or
// a seat neither side is, and the answer is false for both.
bool MyGameManager::PlayedHere(Settings::CurrentTurn side) const {
    if (!online_) {
        return (side == Settings::CurrentTurn::PlayerBottom
                    ? Settings::_PlayerBottom
                    : Settings::_PlayerTop) == Settings::WhoIsPlaying::Human;
    }
    const OnlineSession* session = OnlinePlay::Session();
    return session != nullptr && session->MySide() && TurnOf(*session->MySide()) == side;
}

// Sets up the screen from the session, which must already exist because it is used here without a
// test. The order matters: the settings and the listener come first, then the position is placed,
// and only then does a turn begin or the end show.
void MyGameManager::StartOnline() {
    OnlineSession& session = *OnlinePlay::Session();
    online_ = true;
    // Kept so that OnlineChanged can tell a rematch, which has another game value, from further
    // news of this match.
    onlineGame_ = session.Game();
    // Starting from the link's present state keeps the first change from being taken for a
    // connection that came back.
    linkWasUp_ = session.LinkUp();
    // Both sides are people: no computer moves, the hint is not offered, and the statistics against
    // the computer do not count the match; the prize is paid as for any finished match.
    Settings::_PlayerBottom = Settings::WhoIsPlaying::Human;
    Settings::_PlayerTop = Settings::WhoIsPlaying::Human;
    // The room's rules replace what the settings held, so code that reads Settings goes by the
    // same rules as the session's match.
    const PlayRules& rules = session.Rules();
    Settings::_ModeKillGame =
        rules.mandatoryCapture ? Settings::ModeKillGame::MustKill : Settings::ModeKillGame::ChooseKill;
    Settings::_CanKillBackwards =
        rules.backwardCapture ? Settings::CanKillBackwards::Yes : Settings::CanKillBackwards::No;
    Settings::_CanKingMoveMultipleTiles =
        rules.flyingKings ? Settings::CanKingMoveMultipleTiles::Yes : Settings::CanKingMoveMultipleTiles::No;
    // The session outlives the scene, so the handlers hold a Ref and not a bare pointer: a call
    // that comes after this object has gone finds null and does nothing. The third handler, for
    // refusals, is left empty, and OnlinePlay tests for that before calling it.
    OnlinePlay::Listen(this, {[self = Ref<MyGameManager>(*this)] {
                                  if (MyGameManager* game = self.get())
                                      game->OnlineChanged();
                              },
                              [self = Ref<MyGameManager>(*this)](const std::vector<MatchEvent>& events) {
                                  if (MyGameManager* game = self.get())
                                      game->FriendMoved(events);
                              },
                              {}});

    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    if (UIManagerGame* screen = UIManagerGame::instance.get()) {
        // MySide is optional, and an empty one compares unequal to a side, so a missing seat is
        // laid out as Top.
        const bool bottomMine = session.MySide() == Side::PlayerBottom;
        // The board is turned round for Top: the rows follow it, the person's own at the foot.
        screen->ShowPlayers(bottomMine ? texts.friendName : TranslateGame::_you,
                            bottomMine ? TranslateGame::_you : texts.friendName, !bottomMine);
        SetText(screen->_offerDrawLabel, texts.offerDraw);
        SetText(screen->_drawOfferText, texts.friendOffersDraw);
        SetText(screen->_acceptDrawLabel, texts.accept);
        SetText(screen->_declineDrawLabel, texts.decline);
        SetText(screen->_rematchLabel, texts.rematch);
        SetText(screen->_leaveQuestion, texts.leaveQuestion);
    }
    log().Plain("Playing a friend online, as " +
                std::string(session.MySide() == Side::PlayerTop ? "Top" : "Bottom"));

    // From here on match_ is a copy of its own. FriendMoved advances it hop by hop so that each
    // can be animated, and FollowSession compares it with the session's match and takes that one
    // again when they differ.
    match_ = session.CurrentMatch();
    PlacePosition(match_.Position());
    Settings::_CurrentTurn = TurnOf(match_.ToMove());
    // The flag must be set before EndOnline, which reads it to leave the sound out. No turn is
    // begun on this path.
    if (session.CurrentPhase() == Phase::Over) {
        // Over before this screen opened (a restart after the end): shown again, not paid again.
        endSeenBefore_ = true;
        EndOnline();
        return;
    }
    BeginTurn();
    ShowOnline();
}

// Runs on each change the session reports, in a fixed order: a rematch first, since it makes the
// rest pointless for this scene, then the link, the board, the end and last the texts and buttons,
// which depend on all of these.
void MyGameManager::OnlineChanged() {
    OnlineSession* session = OnlinePlay::Session();
    if (!online_ || session == nullptr)
        return;
    // Both conditions are needed: another game value alone is not enough until the session is
    // playing that game.
    if (session->Game() != onlineGame_ && session->CurrentPhase() == Phase::Playing) {
        // The rematch: a new match scene, the sides as the server swapped them.
        log().Plain("Rematch");
        Settings::_CurrentTurn = Settings::CurrentTurn::PlayerBottom;
        engine().LoadScene(1);
        return;
    }
    const bool up = session->LinkUp();
    // Only the step from down to up counts. With linkWasUp_ false and up true the line is shown
    // and its timer started; at the next change both are true and nothing restarts.
    if (up && !linkWasUp_) {
        sayBack_ = true;
        StartRoutine(ClearBackLine());
    }
    linkWasUp_ = up;
    // The board is brought level before the end is handled, so the result appears over the
    // session's final position. The MatchOver test then keeps later changes from ending the match
    // a second time.
    FollowSession();
    if (session->CurrentPhase() == Phase::Over && !MatchOver())
        EndOnline();
    ShowOnline();
}

// Plays one hop of the friend's: the first Moved event is looked up in match_, applied there, and
// then shown on the board. Whatever cannot be played this way falls back on FollowSession, which
// places the whole position without a glide.
void MyGameManager::FriendMoved(const std::vector<MatchEvent>& events) {
    if (!online_ || MatchOver())
        return;
    const MatchEvent* moved = nullptr;
    for (const MatchEvent& event : events) {
        if (event.kind == MatchEvent::Kind::Moved) {
            moved = &event;
            break;
        }
    }
    // Find is asked about the match as it stands here, so a hop that is not possible in this
    // position gives nothing, just as a list without a Moved event does.
    const std::optional<Movement> hop =
        moved != nullptr ? match_.Find(moved->from, moved->to) : std::optional<Movement>{};
    if (!hop || PlayedHere(Settings::_CurrentTurn)) {
        log().Warning(
            "The friend's hop does not follow the board here: the board follows the server's match");
        FollowSession();
        return;
    }
    const Square from = moved->from;
    const Square to = moved->to;
    // Read while the piece still stands on its old square: RemovePiece clears that square, and
    // MovePiece has to be told whether to put down a king.
    const Piece* piece = Board::PieceAt(from.i, from.j);
    const bool king = piece != nullptr && piece->isKing;
    // The person may have picked a piece meanwhile: the friend's hop takes the marks away.
    Deselect();
    // The events used from here on are those of the local match, not the ones received, so
    // captures are worked out from the same position that the board shows.
    const std::vector<MatchEvent> mine = match_.Apply(*hop, ChainRule::CrownedManGoesOn);
    log().Plain("Friend moved From (" + std::to_string(from.i) + "," + std::to_string(from.j) + ") (" +
                std::to_string(to.i) + "," + std::to_string(to.j) + ")");
    RemovePiece(from.i, from.j);
    MovePiece(to.i, to.j, king);
    KeepMatchRank(to);
    CheckKill(mine);
    StepMade(from, to, mine);
    // A chain means the same side captures again, so the turn must not change yet. A capture of
    // two hops takes two calls: the first returns here, the second finds no chain and goes on to
    // ChangeTurn.
    if (match_.Chain()) {
        RecordChanged();
        ShowOnline();
        return;
    }
    ChangeTurn();
    ShowOnline();
}

// Makes the session's match the one on the board when the two differ, and costs only a comparison
// when they agree, so it can be called after any change.
void MyGameManager::FollowSession() {
    const OnlineSession* session = OnlinePlay::Session();
    if (session == nullptr)
        return;
    const Match& theirs = session->CurrentMatch();
    // The chain is compared too, because grid and side to move can agree while only one of the
    // matches is in the middle of a capture, and that decides which piece may go on.
    if (theirs.Position() == match_.Position() && theirs.ToMove() == match_.ToMove() &&
        theirs.Chain() == match_.Chain())
        return;
    log().Plain("The board takes the server's match again");
    // Asked before match_ is replaced, so it tells whether the match had already ended here.
    const bool over = MatchOver();
    // The turn in progress belongs to the old position and has to be dropped before the pieces are
    // placed anew.
    CancelTurn();
    match_ = theirs;
    PlacePosition(match_.Position());
    Settings::_CurrentTurn = TurnOf(match_.ToMove());
    // A new turn begins only if the match was running here and the one taken over is not finished.
    // Otherwise the person could be given a turn in a match that is already decided.
    if (!over && !match_.Over())
        BeginTurn();
}

// Turns the session's reason and winner into the arguments of EndMatch. Without a seat there is no
// telling a win from a loss, so nothing happens then.
void MyGameManager::EndOnline() {
    const OnlineSession* session = OnlinePlay::Session();
    if (session == nullptr || !session->MySide())
        return;
    CancelTurn();
    CleanHighlights(Tile::Status::Highlight);
    CleanHighlights(Tile::Status::HighlightKill);
    const std::string& reason = session->EndReason();
    const std::optional<Side> winner = session->Winner();
    // This value stays for a reason that has no branch below; who won is passed on separately, in
    // side.
    HowItEnded how = HowItEnded::Won;
    if (reason == "resigned")
        how = HowItEnded::Resigned;
    else if (reason == "drawAgreed")
        how = HowItEnded::DrawAgreed;
    else if (reason == "abandoned")
        how = HowItEnded::Abandoned;
    else if (reason == "repetition")
        how = HowItEnded::Repetition;
    else if (reason == "quietTurns")
        how = HowItEnded::QuietTurns;
    const std::optional<Settings::CurrentTurn> side =
        winner ? std::optional<Settings::CurrentTurn>(TurnOf(*winner)) : std::nullopt;
    // The seat is known to be set by the test at the top, so a draw, where winner is empty,
    // compares unequal and gives false.
    const bool won = winner == session->MySide();
    // The order of the tests matters: an end already seen is silent whatever the result, and a
    // draw has to be caught before won is asked, or it would sound like a loss.
    const SoundSource* sound = endSeenBefore_ ? nullptr
                               : !winner      ? _drawSound.get()
                               : won          ? _winSound.get()
                                              : _lossSound.get();
    EndMatch(std::string(), sound, side, how);
}

// Works everything out afresh from the session and match_ and changes neither, so it can be called
// after any event and as often as needed.
void MyGameManager::ShowOnline() {
    UIManagerGame* screen = UIManagerGame::instance.get();
    const OnlineSession* session = OnlinePlay::Session();
    if (!online_ || screen == nullptr || session == nullptr)
        return;
    const OnlineTexts& texts = OnlineTextsIn(ChooseLanguage(platform().device));
    const std::optional<Side> mine = session->MySide();
    // With no seat known the person is taken for Bottom, which makes the friend Top.
    const Side friendSide = Other(mine.value_or(Side::PlayerBottom));
    std::string line;
    // The first case that holds gives the line, so the order is the order of importance. If the
    // link is down during the friend's turn, the lost connection is shown and not the turn, since
    // what is known of the friend may be out of date.
    if (!session->LinkUp())
        line = texts.connectionLost;
    else if (sayBack_)
        line = texts.connectionBack;
    else if (!session->FriendJoined())
        line = texts.waitingForFriend;
    else if (!session->Connected(friendSide))
        line = texts.friendAway;
    else if (session->DrawOfferBy() == mine && !MatchOver())
        line = texts.drawOffered;
    else if (!MatchOver() && match_.ToMove() == friendSide)
        line = texts.friendsTurn;
    // The line stands in the hint line's place while it has something to say; the hint shows again
    // when it has not (the board's marks show a capture due meanwhile).
    if (Text* status = screen->_onlineStatus.get()) {
        status->object().SetActive(!line.empty());
        status->text = line;
    }
    if (Text* hint = screen->tip.get())
        hint->object().SetActive(line.empty());
    if (GameObject* offer = screen->_offerDrawButton.get())
        offer->SetActive(CanOfferDraw());
    // Only the friend's offer opens the panel; the person's own offer appears in the status line
    // instead.
    SetShown(screen->_drawOfferPanel, !MatchOver() && session->DrawOfferBy() == friendSide);
    // The button goes once this side has asked, so the note below takes over from it.
    if (GameObject* rematch = screen->_rematchButton.get())
        rematch->SetActive(MatchOver() && session->LinkUp() && !(mine && session->RematchAsked(*mine)));
    std::string note;
    // The person's own request is tested first: if both have asked, the note says that the friend
    // is awaited.
    if (MatchOver() && mine && session->RematchAsked(*mine))
        note = texts.waitingForFriend;
    else if (MatchOver() && session->RematchAsked(friendSide))
        note = texts.friendWantsRematch;
    SetText(screen->_rematchNote, note);
    RefreshUndo();
}

// If the link has dropped again during the wait, clearing the flag does no harm, because
// ShowOnline tests the link before it.
Routine MyGameManager::ClearBackLine() {
    co_await WaitSeconds(kBackSeconds);
    sayBack_ = false;
    ShowOnline();
}

// Shared by the button's visibility and by OfferDraw, so both follow one rule. An open offer from
// either side blocks a new one, and both the match here and the session must still be running.
bool MyGameManager::CanOfferDraw() const {
    const OnlineSession* session = OnlinePlay::Session();
    return online_ && session != nullptr && !MatchOver() && session->CurrentPhase() == Phase::Playing &&
           session->LinkUp() && !session->DrawOfferBy();
}

// Asked again at the press, since things may have changed after the button was last drawn. It also
// guarantees that the session used below is not null.
void MyGameManager::OfferDraw() {
    if (!CanOfferDraw())
        return;
    log().Plain("Draw offered");
    OnlinePlay::Session()->OfferDraw();
}

// Only an offer that is open and came from the friend can be answered; the person's own is turned
// away here.
void MyGameManager::AnswerDraw(bool accept) {
    OnlineSession* session = OnlinePlay::Session();
    if (!online_ || session == nullptr || !session->DrawOfferBy() ||
        session->DrawOfferBy() == session->MySide())
        return;
    log().Plain(accept ? "Draw accepted" : "Draw declined");
    session->AnswerDraw(accept);
    // Hidden at once, without waiting for the session to report that the offer is gone.
    if (UIManagerGame* screen = UIManagerGame::instance.get())
        SetShown(screen->_drawOfferPanel, false);
}

// Only sends the request. The new match begins later, when OnlineChanged sees another game being
// played.
void MyGameManager::AskRematch() {
    OnlineSession* session = OnlinePlay::Session();
    if (!online_ || session == nullptr || !MatchOver())
        return;
    log().Plain("Rematch asked");
    session->AskRematch();
}

// While a resignation is under way OnlinePlay passes no changes on to the listener, so this screen
// does not show the result of it.
void MyGameManager::LeavingMatch() {
    OnlineSession* session = OnlinePlay::Session();
    if (!online_ || session == nullptr)
        return;
    // Leaving gives the match up at once, rather than letting the friend wait for the seat to time out.
    OnlinePlay::Quit(platform());
}

}  // namespace checkers
