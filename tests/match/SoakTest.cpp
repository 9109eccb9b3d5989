// Many short matches under every rule combination, people and computers mixed, driven by random taps
// and waits. After every step the tile grid must agree with the piece objects, no side may gain a
// piece, and the match's record must have followed.

#include <random>

#include "MatchFixture.h"

namespace checkers::testing {
namespace {

class SoakTest : public MatchTest {
  protected:
    void Soak(std::uint32_t seed, int matches, int actions);
};

TEST_F(SoakTest, RandomTapsAndWaitsKeepTheBoardConsistent) {
    Soak(20261223, 16, 450);
    // Some of the matches got to their end and paid (or the soak never got far).
    EXPECT_GT(CoinManager::_myCoins, 0);
}

// As in the window: the computer thinks on a worker while taps and steps go on, and a match left
// mid-search drops the answer.
TEST_F(SoakTest, TheSameWithTheSearchOnAWorkerThread) {
    fakes.platform.searchOnWorker = true;
    Soak(77, 6, 300);
}

void SoakTest::Soak(std::uint32_t seed, int matches, int actions) {
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const char* controls[] = {"RequestToGoBack", "_continue", "_yesiam",       "_notreally",
                              "_sure",           "_notnow",   "AdsAfterMatch", "CloseAdsAfterMatchButton",
                              "winPanel"};

    // Short pauses, so that computers get far in few engine steps.
    Settings::time = 0.1f;
    for (int match = 0; match < matches && !HasFailure(); ++match) {
        SCOPED_TRACE(match);
        Settings::_ModeKillGame = static_cast<Settings::ModeKillGame>(match % 2);
        Settings::_CanKillBackwards = static_cast<Settings::CanKillBackwards>((match / 2) % 2);
        Settings::_CanKingMoveMultipleTiles =
            static_cast<Settings::CanKingMoveMultipleTiles>((match / 4) % 2);
        Settings::_PlayerBottom = chance(35) ? Who::Computer : Who::Human;
        Settings::_PlayerTop = chance(60) ? Who::Computer : Who::Human;
        Settings::_bottomDifficulty = pick(0, 1);
        Settings::_topDifficulty = pick(0, 1);
        StartMatch();
        int bottom = LiveCount(Piece::kBottomTag);
        int top = LiveCount(Piece::kTopTag);
        for (int action = 0; action < actions && engine.sceneIndex() == 1; ++action) {
            const int roll = pick(0, 99);
            if (Deref(Screen().winPanel).shown() && roll < 50) {
                TapNamed(controls[pick(1, 8)]);
            } else if (roll < 30) {
                // A finger anywhere on the board: a piece if one stands there, else the square.
                TapSquare(pick(1, 8), pick(1, 8));
            } else if (roll < 60) {
                // A finger that aims: at a lit square when there is one, else at a piece of the side to move.
                std::vector<Tile*> aims;
                for (int i = 1; i <= 8; ++i)
                    for (int j = 1; j <= 8; ++j)
                        if (Tile& t = TileAt(i, j);
                            t.status == Tile::Status::Highlight || t.status == Tile::Status::HighlightKill)
                            aims.push_back(&t);
                if (!aims.empty()) {
                    driver.Tap(aims[pick(0, static_cast<int>(aims.size()) - 1)]->object());
                } else {
                    const auto pieces = engine.FindObjectsWithTag(
                        Settings::_CurrentTurn == Turn::PlayerBottom ? Piece::kBottomTag : Piece::kTopTag);
                    if (!pieces.empty())
                        driver.Tap(*pieces[pick(0, static_cast<int>(pieces.size()) - 1)]);
                }
            } else if (roll < 61) {
                // Now and then the player walks away mid-match.
                if (pick(0, 9) == 0)
                    TapNamed(controls[0]);
            } else {
                driver.Advance(pick(0, 20) * 0.02);
            }
            // The record of the match (the saved match, the move list) follows every move played, each
            // one of the rules' legal turns.
            for (const LogLine& line : fakes.log.lines)
                ASSERT_FALSE(line.text.starts_with("The record of the match lost track")) << line.text;
            // Flying kings fill the log at every node of a search; only the board matters here.
            fakes.log.Clear();
            if (engine.sceneIndex() != 1)
                break;
            ExpectStatusesMatchPieces();
            ASSERT_FALSE(HasFailure()) << "after action " << action;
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
