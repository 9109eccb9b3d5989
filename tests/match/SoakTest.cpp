// Many short matches under every rule combination, people and computers mixed, driven by random taps
// and waits. After every step the tile grid must agree with the piece objects and no side may gain a
// piece.

#include <random>

#include "MatchFixture.h"

namespace checkers::testing {
namespace {

TEST_F(MatchTest, RandomTapsAndWaitsKeepTheBoardConsistent) {
    std::mt19937 random(20261223);
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const char* controls[] = {"RequestToGoBack", "_continue", "_yesiam",       "_notreally",
                              "_sure",           "_notnow",   "AdsAfterMatch", "CloseAdsAfterMatchButton",
                              "winPanel"};

    for (int match = 0; match < 48 && !HasFatalFailure(); ++match) {
        SCOPED_TRACE(match);
        Settings::_ModeKillGame = static_cast<Settings::ModeKillGame>(match % 2);
        Settings::_CanKillBackwards = static_cast<Settings::CanKillBackwards>((match / 2) % 2);
        Settings::_CanKingMoveMultipleTiles =
            static_cast<Settings::CanKingMoveMultipleTiles>((match / 4) % 2);
        Settings::_PlayerBottom = chance(35) ? Who::Computer : Who::Human;
        Settings::_PlayerTop = chance(60) ? Who::Computer : Who::Human;
        Settings::_bottomDifficulty = pick(0, 2);
        Settings::_topDifficulty = pick(0, 2);
        StartMatch();
        int bottom = LiveCount(Piece::kBottomTag);
        int top = LiveCount(Piece::kTopTag);
        for (int action = 0; action < 160 && engine.sceneIndex() == 1; ++action) {
            const int roll = pick(0, 99);
            if (roll < 62) {
                // A finger anywhere on the board: a piece if one stands there, else the square.
                TapSquare(pick(1, 8), pick(1, 8));
            } else if (roll < 66) {
                TapNamed(controls[pick(0, 8)]);
            } else {
                driver.Advance(pick(0, 50) * 0.02);
            }
            if (engine.sceneIndex() != 1)
                break;
            ExpectStatusesMatchPieces();
            ASSERT_FALSE(HasFatalFailure()) << "after action " << action;
            const int nowBottom = LiveCount(Piece::kBottomTag);
            const int nowTop = LiveCount(Piece::kTopTag);
            ASSERT_LE(nowBottom, bottom);
            ASSERT_LE(nowTop, top);
            bottom = nowBottom;
            top = nowTop;
        }
    }
}

}  // namespace
}  // namespace checkers::testing
