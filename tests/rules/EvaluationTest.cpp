#include <gtest/gtest.h>

#include "RulesTestSupport.h"
#include "rules/BoardTemplate.h"

namespace checkers {
namespace {

using rulestest::At;
using rulestest::Rules;
using B = BoardTemplate;

TEST(BoardScoreTest, MaterialEdgesAndDanger) {
    // A Top king on [4,5] and a Bottom man on [8,1]: 35 - 20 - 10.
    const BoardGrid grid = At("W:W29:BK15").grid;
    EXPECT_EQ(B::BoardScore(grid, Side::PlayerTop, RuleSettings()), 5);
    EXPECT_EQ(B::BoardScore(grid, Side::PlayerBottom, RuleSettings()), -5);
    EXPECT_EQ(B::BoardScore(StartPosition().grid, Side::PlayerBottom, RuleSettings()), 0);
    EXPECT_EQ(B::BoardScore(B::ClearBoard(), Side::PlayerTop, RuleSettings()), 0);

    // A corner man counts its edge once; a king gets no edge term.
    EXPECT_EQ(B::BoardScore(At("W:W4:B").grid, Side::PlayerBottom, RuleSettings()), 30);
    EXPECT_EQ(B::BoardScore(At("W:WK4:B").grid, Side::PlayerBottom, RuleSettings()), 35);
    // A Bottom man on [4,3] under a Top king on [5,4]: the king can take the man, and the man can
    // take the king only when men capture backwards.
    EXPECT_EQ(B::BoardScore(At("W:W14:BK18").grid, Side::PlayerBottom, Rules(true, true)),
              (20 - 10) - (35 - 10));
    EXPECT_EQ(B::BoardScore(At("W:W14:BK18").grid, Side::PlayerBottom, Rules(false, true)), (20 - 10) - 35);
}

TEST(CanBeKilledTest, WhoCanJumpWhichWay) {
    struct Case {
        const char* fen;
        std::int32_t i, j;
        bool backwards;
        bool danger;
    };
    const Case cases[] = {
        // A Bottom man on [5,4] and a Top man on [4,3]: each can jump the other forwards.
        {"W:W18:B14", 5, 4, false, true},
        {"W:W18:B14", 4, 3, false, true},
        // Swapped, on [4,3] and [5,4], each would have to jump backwards...
        {"W:W14:B18", 4, 3, false, false},
        {"W:W14:B18", 5, 4, false, false},
        {"W:W14:B18", 4, 3, true, true},     // ...which the switch allows.
        {"W:W14:BK18", 4, 3, false, true},   // A king jumps either way.
        {"W:W14:BK18", 5, 4, false, false},  // The man under it still may not.
        // The landing square is taken.
        {"W:W18,23:B14", 5, 4, true, false},
        // Pieces of one side do not threaten each other.
        {"W:W18,14:B1", 5, 4, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(B::CanBeKilled(At(c.fen).grid, c.i, c.j, Side::PlayerBottom, Rules(c.backwards, true)),
                  c.danger)
            << c.fen << " [" << c.i << "," << c.j << "] backwards " << c.backwards;
    }
    EXPECT_FALSE(B::CanBeKilled(At("W:W18:B14").grid, 6, 5, Side::PlayerBottom, RuleSettings()));
}

}  // namespace
}  // namespace checkers
