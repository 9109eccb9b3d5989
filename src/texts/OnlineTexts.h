#pragma once

// The words of a match with a friend elsewhere, in the menu (creating a room, joining one, waiting for
// the friend) and in the match screen (who is connected, the draw offer, the rematch, how it ended),
// in the device's language.

#include <string>

#include "texts/Language.h"

namespace checkers {

struct OnlineTexts {
    // --- The menu ----------------------------------------------------------------------------------
    std::string playOnline;  // the menu's control (shown upper-cased)
    std::string title;
    std::string yourSide;
    std::string sideBottom;
    std::string sideTop;
    std::string sideRandom;
    std::string createRoom;
    std::string orJoin;    // on to joining a room
    std::string codeHint;  // the code entry before a letter is typed
    std::string join;
    std::string codeLength;  // a code of fewer letters
    std::string connecting;
    std::string comingBack;
    std::string noServer;
    std::string unreachable;
    std::string noRoom;
    std::string roomFull;
    std::string tooManyGuesses;
    std::string refused;
    std::string shareCode;
    std::string copy;
    std::string copied;
    std::string cancel;
    // --- The match screen --------------------------------------------------------------------------
    std::string friendName;
    std::string waitingForFriend;
    std::string friendAway;
    std::string connectionLost;
    std::string connectionBack;
    std::string friendsTurn;
    std::string offerDraw;
    std::string drawOffered;
    std::string friendOffersDraw;
    std::string accept;
    std::string decline;
    std::string drawDeclined;
    std::string rematch;
    std::string friendWantsRematch;
    std::string leaveQuestion;
    // The end panel: who won, and the line under it.
    std::string youWon;
    std::string friendWon;
    std::string youResigned;
    std::string friendResigned;
    std::string drawAgreed;
    std::string youWereAway;
    std::string friendLeft;
};

const OnlineTexts& OnlineTextsIn(Language language);

}  // namespace checkers
