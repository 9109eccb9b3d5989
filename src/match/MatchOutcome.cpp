/*
 * Turns a finished match into the words shown for it, and a side into the name of its player.
 * Nothing is kept between calls: each function picks from TranslateGame's strings or the caller's
 * OnlineTexts. Offline, PlayerOf and LonePersonSide are asked at the time of the call, so the
 * players must still be those of the match being described. Online, the caller's own side decides
 * the wording.
 */
#include "match/MatchOutcome.h"

#include "match/MatchStatistics.h"
#include "texts/TranslateGame.h"

namespace checkers {

namespace {

Settings::CurrentTurn Other(Settings::CurrentTurn side) {
    return side == Settings::CurrentTurn::PlayerBottom ? Settings::CurrentTurn::PlayerTop
                                                       : Settings::CurrentTurn::PlayerBottom;
}

// A computer whose level was never chosen (its depth still the start value, next to Easy's) is named
// Easy rather than left without a name.
const std::string& LevelName(std::optional<Settings::PlayerCode> level) {
    switch (level.value_or(Settings::PlayerCode::Easy)) {
        case Settings::PlayerCode::Normal:
            return TranslateGame::_levelNormal;
        case Settings::PlayerCode::Hard:
            return TranslateGame::_levelHard;
        case Settings::PlayerCode::Master:
            return TranslateGame::_levelMaster;
        case Settings::PlayerCode::Easy:
        // Both callers rule a person out first, so Human only completes the switch and shares
        // Easy's name.
        case Settings::PlayerCode::Human:
            break;
    }
    return TranslateGame::_levelEasy;
}

}  // namespace

std::string OutcomeLine(std::optional<Settings::CurrentTurn> winner, HowItEnded how) {
    // The two drawn endings are settled first, so a winner passed along with them is ignored.
    if (how == HowItEnded::Repetition)
        return TranslateGame::_drawnRepetition;
    if (how == HowItEnded::QuietTurns)
        return TranslateGame::_drawnQuietTurns;
    // No winner and no reason handled above gives an empty line.
    if (!winner)
        return {};
    const bool resigned = how == HowItEnded::Resigned;
    if (const std::optional<Settings::CurrentTurn> person = LonePersonSide()) {
        const std::string& computer = LevelName(PlayerOf(Other(*person)));
        if (*winner == *person)
            return TranslateGame::_youWonAgainst + computer;
        // The person lost here, so a resignation was theirs; a computer's would read as a plain
        // win above.
        return (resigned ? TranslateGame::_youResignedAgainst : TranslateGame::_youLostAgainst) + computer;
    }
    const bool bottomWon = *winner == Settings::CurrentTurn::PlayerBottom;
    // The resignation line names the loser, so the bottom's win picks the top's line.
    if (resigned)
        return bottomWon ? TranslateGame::_topResignedLine : TranslateGame::_bottomResignedLine;
    return bottomWon ? TranslateGame::_bottomWonLine : TranslateGame::_topWonLine;
}

EndLines OnlineEndLines(std::optional<Side> winner, Side mine, HowItEnded how, const OnlineTexts& texts) {
    EndLines lines;
    // An empty winner equals neither side, so a draw leaves this false and must be tested first
    // below.
    const bool won = winner == mine;
    lines.winner = !winner ? TranslateGame::_matchDrawn : won ? texts.youWon : texts.friendWon;
    switch (how) {
        case HowItEnded::Resigned:
            lines.outcome = won ? texts.friendResigned : texts.youResigned;
            break;
        case HowItEnded::Abandoned:
            lines.outcome = won ? texts.friendLeft : texts.youWereAway;
            break;
        case HowItEnded::DrawAgreed:
            lines.outcome = texts.drawAgreed;
            break;
        case HowItEnded::Repetition:
            lines.outcome = TranslateGame::_drawnRepetition;
            break;
        case HowItEnded::QuietTurns:
            lines.outcome = TranslateGame::_drawnQuietTurns;
            break;
        // The big line already tells it all, so the outcome stays empty.
        case HowItEnded::Won:
            break;
    }
    return lines;
}

std::string PlayerName(Settings::CurrentTurn side) {
    const std::optional<Settings::PlayerCode> player = PlayerOf(side);
    // An empty answer also differs from Human and goes to LevelName, which calls it Easy.
    if (player != Settings::PlayerCode::Human)
        return LevelName(player);
    if (LonePersonSide())
        return TranslateGame::_you;
    return side == Settings::CurrentTurn::PlayerBottom ? TranslateGame::_bottomPerson
                                                       : TranslateGame::_topPerson;
}

}  // namespace checkers
