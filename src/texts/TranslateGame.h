#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Widgets.h"

namespace checkers {

// Writes the match screen's labels, and the messages that turn control and the board show later, in
// the device's language when the match scene starts.
class TranslateGame : public Component<TranslateGame> {
  public:
    Ref<Text> _turn;
    Ref<Text> _youwincoin;
    Ref<Text> _continue;
    Ref<Text> _seeads;
    Ref<Text> _areYouEnjoyingtheGame;
    Ref<Text> _yesiam;
    Ref<Text> _notreally;
    Ref<Text> _rateUs;
    Ref<Text> _sure;
    Ref<Text> _notnow;
    // The question before leaving a match under way, and its two answers.
    Ref<Text> _leaveQuestion;
    Ref<Text> _leaveYesLabel;
    Ref<Text> _leaveNoLabel;
    // The question before the match is given up, and its two answers.
    Ref<Text> _resignQuestion;
    Ref<Text> _resignYesLabel;
    Ref<Text> _resignNoLabel;
    // The move list: the control that opens it, and its save control.
    Ref<Text> _moves;
    Ref<Text> _movesAfterMatch;
    Ref<Text> _saveGame;

    // Empty until the first match scene starts; kept across scene loads.
    static std::string _mustkillpiece;
    static std::string _playerBottomWon;
    static std::string _playerTopWon;
    // The hint line's answer to a tap while the computer is to move.
    static std::string _computerthinking;
    // The end panel's text for a drawn match.
    static std::string _matchDrawn;
    // What the move list says: before the first move, after a save (then the file), after a failed one
    // (then why).
    static std::string _noMovesYet;
    static std::string _gameSavedTo;
    static std::string _gameNotSaved;
    // The end panel's line under the winner: what happened to the person against the computer (each
    // before the level's name), who won between two people or two computers, or why it was drawn.
    static std::string _youWonAgainst;
    static std::string _youLostAgainst;
    static std::string _youResignedAgainst;
    static std::string _bottomWonLine;
    static std::string _topWonLine;
    static std::string _bottomResignedLine;
    static std::string _topResignedLine;
    static std::string _drawnRepetition;
    static std::string _drawnQuietTurns;
    // Who plays a side, as the match screen names them: the computer's levels, the one person, and
    // each of two people.
    static std::string _levelEasy;
    static std::string _levelNormal;
    static std::string _levelHard;
    static std::string _levelMaster;
    static std::string _you;
    static std::string _bottomPerson;
    static std::string _topPerson;

    static void ResetStatics();

  protected:
    void OnStart() override;

  private:
    void English();
    void Spanish();
    void Portuguese();
    void CAPS();
};

}  // namespace checkers
