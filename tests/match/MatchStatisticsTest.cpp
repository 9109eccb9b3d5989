// The person's record against each computer level, counted as a match ends.

#include <map>
#include <string>

#include "MatchFixture.h"

namespace checkers::testing {
namespace {

// Plays a two-piece match to its end for different pairings of people and computers, then checks
// which win or loss counter is left in the stored preferences. The seats and levels are set only
// after the match has begun with two people, and Place then hands the turn to the side that will
// take the last piece. A person's capture is tapped in, while a computer's comes from advancing
// time.
class MatchStatisticsTest : public MatchTest {};

TEST_F(MatchStatisticsTest, OnlyAPersonAgainstAChosenComputerLevelIsCounted) {
    struct Case {
        Who bottom;
        std::int32_t bottomDepth;
        Who top;
        std::int32_t topDepth;
        Turn mover;  // takes the other side's last piece
        std::map<std::string, std::int32_t> counted;
    };
    // The computer's depth picks the counter: 0 counts under EASY, 2 under NORMAL and 4 under
    // HARD, while a computer at 1 counts nothing.
    const Case cases[] = {
        {Who::Human, 1, Who::Computer, 4, Turn::PlayerBottom, {{"WINSHARD", 1}}},
        {Who::Human, 1, Who::Computer, 0, Turn::PlayerTop, {{"LOSSESEASY", 1}}},
        {Who::Computer, 2, Who::Human, 1, Turn::PlayerTop, {{"WINSNORMAL", 1}}},
        {Who::Human, 1, Who::Computer, Settings::_MASTER, Turn::PlayerBottom, {{"WINSMASTER", 1}}},
        {Who::Human, 1, Who::Human, 1, Turn::PlayerBottom, {}},
        {Who::Computer, 2, Who::Computer, 4, Turn::PlayerTop, {}},
        // A computer whose level was never chosen is no level.
        {Who::Human, 1, Who::Computer, 1, Turn::PlayerBottom, {}},
    };
    for (const Case& c : cases) {
        // A counter left by the case before would make the exact comparison below fail.
        fakes.prefs.values.clear();
        Settings::_PlayerBottom = Who::Human;
        Settings::_PlayerTop = Who::Human;
        StartMatch();
        Settings::_PlayerBottom = c.bottom;
        Settings::_bottomDifficulty = c.bottomDepth;
        Settings::_PlayerTop = c.top;
        Settings::_topDifficulty = c.topDepth;
        // Either side can take the other's only piece.
        Place(With({{6, 3, 'b'}, {5, 4, 't'}}), c.mover);
        const bool person = (c.mover == Turn::PlayerBottom ? c.bottom : c.top) == Who::Human;
        if (person && c.mover == Turn::PlayerBottom)
            Move(6, 3, 4, 5);
        else if (person)
            Move(5, 4, 7, 2);
        else
            driver.Advance(2.0);
        ASSERT_TRUE(Deref(Screen().winPanel).object().activeSelf());
        std::map<std::string, std::int32_t> counted;
        for (const auto& [key, value] : fakes.prefs.values) {
            if (key != "COINS")
                counted[key] = value;
        }
        // Whole maps are compared, so a counter written in addition to the expected one fails too.
        EXPECT_EQ(counted, c.counted) << static_cast<int>(c.bottom) << " " << static_cast<int>(c.top);
    }
}

}  // namespace
}  // namespace checkers::testing
