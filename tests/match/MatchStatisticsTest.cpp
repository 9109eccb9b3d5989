// The person's record against each computer level, counted as a match ends.

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "MatchFixture.h"
#include "match/MatchStatistics.h"

namespace checkers::testing {
namespace {

// The first test gets its counts by playing a capture that ends a match; the second calls
// CountMatch directly.
class MatchStatisticsTest : public MatchTest {};

TEST_F(MatchStatisticsTest, OnlyAPersonAgainstAChosenComputerLevelIsCounted) {
    struct Case {
        Who bottom;
        std::int32_t bottomDepth;
        Who top;
        std::int32_t topDepth;
        Turn mover;  // takes the other side's last piece
        // Everything expected in the store afterwards, apart from the coins. An empty map means
        // that the match must leave no count at all.
        std::map<std::string, std::int32_t> counted;
        std::map<std::string, std::int32_t> before = {};  // stored when the match starts
    };
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    // The key joins the person's result to the computer's level. In the second row Top, a computer
    // at depth 0, takes the person's last man, which gives LOSSESEASY; in the third the person
    // plays Top and beats depth 2, which gives WINSNORMAL.
    const Case cases[] = {
        {Who::Human, 1, Who::Computer, 4, Turn::PlayerBottom, {{"WINSHARD", 1}}},
        {Who::Human, 1, Who::Computer, 0, Turn::PlayerTop, {{"LOSSESEASY", 1}}},
        {Who::Computer, 2, Who::Human, 1, Turn::PlayerTop, {{"WINSNORMAL", 1}}},
        {Who::Human, 1, Who::Computer, Settings::_MASTER, Turn::PlayerBottom, {{"WINSMASTER", 1}}},
        {Who::Human, 1, Who::Human, 1, Turn::PlayerBottom, {}},
        {Who::Computer, 2, Who::Computer, 4, Turn::PlayerTop, {}},
        // A computer whose level was never chosen is no level.
        {Who::Human, 1, Who::Computer, 1, Turn::PlayerBottom, {}},
        // A count stops at its largest value rather than wrapping round.
        {Who::Human,
         1,
         Who::Computer,
         2,
         Turn::PlayerBottom,
         {{"WINSNORMAL", kMost}},
         {{"WINSNORMAL", kMost}}},
    };
    for (const Case& c : cases) {
        // The store is emptied so that no count carries over from the case before.
        fakes.prefs.values.clear();
        for (const auto& [key, value] : c.before)
            fakes.prefs.values[key] = value;
        // Both sides are people while the scene loads, so no computer starts on the opening
        // position. The case's real players are set before Place, whose turn change hands the move
        // to the mover.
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
        // The same two men serve both movers: Bottom jumps from (6,3) to (4,5), Top from (5,4) to
        // (7,2). A computer makes its own move once the clock runs on.
        if (person && c.mover == Turn::PlayerBottom)
            Move(6, 3, 4, 5);
        else if (person)
            Move(5, 4, 7, 2);
        else
            driver.Advance(2.0);
        // Without this, a match that never ended would pass the cases that expect no count.
        ASSERT_TRUE(Deref(Screen().winPanel).object().activeSelf());
        std::map<std::string, std::int32_t> counted;
        for (const auto& [key, value] : fakes.prefs.values) {
            // A finished match also pays a coin into the same store, which is no part of the
            // record.
            if (key != "COINS")
                counted[key] = value;
        }
        EXPECT_EQ(counted, c.counted) << static_cast<int>(c.bottom) << " " << static_cast<int>(c.top);
    }
}

// Each ending is counted under the level that was played, whichever side the person took.
TEST_F(MatchStatisticsTest, EachEndingIsCountedUnderTheLevelPlayed) {
    struct Level {
        std::int32_t depth;
        Settings::PlayerCode code;
        std::string name;
    };
    const Level levels[] = {{Settings::_EASY, Settings::PlayerCode::Easy, "EASY"},
                            {Settings::_NORMAL, Settings::PlayerCode::Normal, "NORMAL"},
                            {Settings::_HARD, Settings::PlayerCode::Hard, "HARD"},
                            {Settings::_MASTER, Settings::PlayerCode::Master, "MASTER"}};
    struct Ending {
        std::string key;
        // The order must match the array built from won, lost and drawn at the end of the loop.
        std::array<std::int32_t, 3> counts;  // won, lost, drawn
    };
    const Ending endings[] = {{"WINS", {1, 0, 0}}, {"LOSSES", {0, 1, 0}}, {"DRAWS", {0, 0, 1}}};
    for (const Level& level : levels) {
        for (const Ending& ending : endings) {
            for (const Turn person : {Turn::PlayerBottom, Turn::PlayerTop}) {
                SCOPED_TRACE(ending.key + level.name + (person == Turn::PlayerBottom ? " below" : " above"));
                fakes.prefs.values.clear();
                const bool bottom = person == Turn::PlayerBottom;
                const Turn computer = bottom ? Turn::PlayerTop : Turn::PlayerBottom;
                Settings::_PlayerBottom = bottom ? Who::Human : Who::Computer;
                Settings::_PlayerTop = bottom ? Who::Computer : Who::Human;
                // The person's side gets depth 1, which the test above treats as no level, so
                // reading the depth from the wrong side would not give the expected key.
                Settings::_bottomDifficulty = bottom ? 1 : level.depth;
                Settings::_topDifficulty = bottom ? level.depth : 1;
                // A win names the person's side, a loss the computer's, and a draw has no winner.
                const std::optional<Turn> winner = ending.counts[0] == 1   ? std::optional(person)
                                                   : ending.counts[1] == 1 ? std::optional(computer)
                                                                           : std::nullopt;
                CountMatch(fakes.prefs, winner);
                // The whole store is compared, so a second key written by mistake fails as well.
                EXPECT_EQ(fakes.prefs.values, (MemoryPreferenceStore::Values{{ending.key + level.name, 1}}));
                // The count is written from the depth in Settings but read back by player code, so
                // this also checks that the two agree on the level.
                const LevelStatistics read = StatisticsOf(fakes.prefs, level.code);
                EXPECT_EQ((std::array{read.won, read.lost, read.drawn}), ending.counts);
            }
        }
    }
}

}  // namespace
}  // namespace checkers::testing
