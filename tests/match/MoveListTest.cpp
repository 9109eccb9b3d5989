// The move list: the moves of the match in the 1-32 notation as they are made, a page at a time.

#include <string>
#include <vector>

#include "MatchFixture.h"

namespace checkers::testing {
namespace {

class MoveListTest : public MatchTest {
  protected:
    std::string Shown() { return Deref(Screen()._moveList).text; }
};

TEST_F(MoveListTest, MovesAreWrittenInPairsAsTheyAreMadeAndTakenBack) {
    StartMatch();
    Screen().OpenMoveList();
    EXPECT_EQ(Shown(), "No moves yet");
    Screen().CloseMoveList();
    Move(6, 3, 5, 4);
    Move(3, 6, 4, 5);
    Move(5, 4, 3, 6);
    EXPECT_EQ(Shown(), "1. 22-18  11-15\n2. 18x11");
    ASSERT_TRUE(fakes.matches.saved);
    EXPECT_NE(fakes.matches.saved->find("\nmoves 22-18 11-15 18x11\n"), std::string::npos);
    // Taken back, the move leaves the list and the match kept to go on with.
    Game().UndoMove();
    EXPECT_EQ(Shown(), "1. 22-18  11-15");
    EXPECT_NE(fakes.matches.saved->find("\nmoves 22-18 11-15\n"), std::string::npos);
}

TEST_F(MoveListTest, ALongListScrollsAPageAtATimeAndFollowsTheNewestMoves) {
    StartMatch();
    const auto lines = [](int count) {
        std::vector<std::string> made;
        for (int n = 1; n <= count; ++n)
            made.push_back(std::to_string(n) + ".");
        return made;
    };
    const auto page = [](int first, int last) {
        std::string text;
        for (int n = first; n <= last; ++n)
            text += (n == first ? "" : "\n") + std::to_string(n) + ".";
        return text;
    };
    UIManagerGame& screen = Screen();
    // The page number, and which arrows can be used: none at either end is greyed for nothing.
    const Text* number = screen._moveListPage.get();
    const Button* earlierArrow = screen._moveListEarlier.get();
    const Button* laterArrow = screen._moveListLater.get();
    ASSERT_TRUE(number != nullptr && earlierArrow != nullptr && laterArrow != nullptr);
    const auto at = [&](const char* shown, bool earlier, bool later) {
        EXPECT_EQ(number->text, shown);
        EXPECT_EQ(earlierArrow->interactable, earlier) << shown;
        EXPECT_EQ(laterArrow->interactable, later) << shown;
    };
    screen.OpenMoveList();
    at("1 / 1", false, false);
    screen.ShowMoves(lines(25));
    EXPECT_EQ(Shown(), page(16, 25));
    at("3 / 3", true, false);
    screen.MoveListEarlier();
    EXPECT_EQ(Shown(), page(6, 15));
    at("2 / 3", true, true);
    screen.MoveListEarlier();
    EXPECT_EQ(Shown(), page(1, 10));
    at("1 / 3", false, true);
    screen.MoveListLater();
    EXPECT_EQ(Shown(), page(11, 20));
    at("2 / 3", true, true);
    // Scrolled back, the page stays put as moves come.
    screen.ShowMoves(lines(26));
    EXPECT_EQ(Shown(), page(11, 20));
    screen.MoveListLater();
    EXPECT_EQ(Shown(), page(17, 26));
    screen.ShowMoves(lines(27));
    EXPECT_EQ(Shown(), page(18, 27));
    // Moves taken back shorten the list under the page.
    screen.MoveListEarlier();
    screen.ShowMoves(lines(4));
    EXPECT_EQ(Shown(), page(1, 4));
}

}  // namespace
}  // namespace checkers::testing
