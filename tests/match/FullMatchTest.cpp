// Whole matches between two people, played by taps from the start position. The rules engine is the
// referee: before every tap the scene's position must equal the one the engine's own move application
// gives, square by square, and a tapped piece must light exactly the targets the engine lists for it.

#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include "MatchFixture.h"
#include "match/BoardView.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

// What one match showed, for either side. Both won and drawn stay false when the match stops at
// the ply cap, at a blocked side or at a failed check.
struct Outcome {
    bool won = false;
    bool drawn = false;
    bool chain = false;
    bool crowned = false;
};

class FullMatchTest : public MatchTest {
  protected:
    // The position on the board; a lit landing of a chain is an empty square.
    static BoardGrid SceneGrid() {
        // The marks are turned back to 0 because the loop in Play also reads the board in the
        // middle of a chain, when the next landings are already lit. The engine's grid holds 0 on
        // those squares.
        NullRulesLog quiet;
        BoardGrid grid = BoardTemplate::CloneBoard(MatchTileView{}, quiet);
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                if (const auto s = TileAt(i, j).status;
                    s == Tile::Status::Highlight || s == Tile::Status::HighlightKill)
                    grid[i][j] = 0;
        return grid;
    }

    static std::set<std::pair<int, int>> MarkedSquares() {
        std::set<std::pair<int, int>> marked;
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                if (const auto s = TileAt(i, j).status;
                    s == Tile::Status::Highlight || s == Tile::Status::HighlightKill)
                    marked.insert({i, j});
        return marked;
    }

    // Plays up to plyCap moves chosen at random from the seed. The expected grid is read from the
    // scene once and after that changed only by ApplyMove, so a square the scene gets wrong shows
    // up at the next ply instead of being copied into the expectation.
    Outcome Play(std::uint32_t seed, int plyCap) {
        Outcome outcome;
        std::mt19937 random(seed);
        RuleSettings rules;
        // These must agree with the Settings the test passes to Rules, or the engine would list
        // other moves than the scene lights.
        rules._CanKillBackwards = RuleSettings::Switch::No;
        rules._CanKingMoveMultipleTiles = RuleSettings::Switch::No;
        NullRulesLog quiet;
        StartMatch();
        BoardGrid expected = SceneGrid();
        std::optional<Square> chain;
        for (int ply = 0; ply < plyCap; ++ply) {
            const Side side = static_cast<Side>(Settings::_CurrentTurn);
            const BoardGrid now = SceneGrid();
            // Indices 0 and 9 take in the border around the 8 by 8 squares.
            for (int i = 0; i <= 9; ++i)
                for (int j = 0; j <= 9; ++j)
                    EXPECT_EQ(now[i][j], expected[i][j]) << "ply " << ply << " square " << i << "," << j;
            // The checks above do not stop the test by themselves. Leaving here keeps one wrong
            // square from causing failures at every later ply.
            if (::testing::Test::HasFailure())
                return outcome;

            std::vector<Movement> moves = BoardTemplate::EvalMoves(now, side, rules, quiet);
            if (chain) {
                // In a chain only the piece that has just landed may move, and only to capture
                // again.
                std::erase_if(moves, [&](const Movement& m) {
                    return m._fromI != chain->i || m._fromJ != chain->j || !m.IsKill(now, side);
                });
            }
            if (moves.empty())
                return outcome;  // a blocked side: another test covers that ending
            // The distribution includes its upper bound, hence size() - 1, which would wrap round
            // on an empty list; the return above rules that out.
            const Movement move =
                moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];

            // The piece lights exactly the engine's targets for it (in a chain they are lit already).
            if (!chain) {
                EXPECT_TRUE(TapPiece(move._fromI, move._fromJ));
            }
            std::set<std::pair<int, int>> targets;
            for (const Movement& m : moves)
                if (m._fromI == move._fromI && m._fromJ == move._fromJ)
                    targets.insert({m._toI, m._toJ});
            EXPECT_EQ(MarkedSquares(), targets) << "ply " << ply;

            // Both are judged on the position before the move. A king that reaches the far row
            // again does not count as a crowning.
            const bool capture = move.IsKill(now, side);
            const bool crowning =
                Movement::BecomeAKing(move, side) && !BoardTemplate::IsCrowned(now[move._fromI][move._fromJ]);
            EXPECT_TRUE(TapSquare(move._toI, move._toJ));
            engine.RunPending();
            BoardTemplate::ApplyMove(expected, move, side);
            // Worked out after ApplyMove, since a further capture depends on the board with the
            // taken piece gone. A capture that ends on the crowning row ends the turn, even if
            // another capture would be possible.
            const bool goesOn = capture && !Movement::BecomeAKing(move, side) &&
                                BoardTemplate::CanKillAgain(move, expected, side, rules);
            EXPECT_EQ(MyGameManager::doubleKill, goesOn) << "ply " << ply;
            ExpectStatusesMatchPieces();
            outcome.chain = outcome.chain || goesOn;
            outcome.crowned = outcome.crowned || crowning;
            chain = goesOn ? std::optional<Square>(Square{move._toI, move._toJ}) : std::nullopt;

            // A draw uses the same panel as a win, so its text is tested first; otherwise the
            // branch below would take it for a win.
            if (Deref(Screen().winPanel).shown() &&
                Deref(Screen().winPanelText).text == TranslateGame::_matchDrawn) {
                EXPECT_NE(Game().History().DrawReached(), MatchHistory::Draw::None) << "ply " << ply;
                outcome.drawn = true;
                return outcome;
            }
            if (Deref(Screen().winPanel).shown()) {
                // The winner is found from the pieces left: no Top piece alive means Bottom won.
                // The turn must stay with the side that made the last move.
                const bool bottomWon = LiveCount(Piece::kTopTag) == 0;
                EXPECT_TRUE(bottomWon || LiveCount(Piece::kBottomTag) == 0);
                EXPECT_EQ(Deref(Screen().winPanelText).text,
                          bottomWon ? TranslateGame::_playerBottomWon : TranslateGame::_playerTopWon);
                EXPECT_EQ(static_cast<Side>(Settings::_CurrentTurn), side);
                outcome.won = true;
                return outcome;
            }
            EXPECT_EQ(static_cast<Side>(Settings::_CurrentTurn),
                      goesOn ? side : BoardTemplate::Opposite(side));
        }
        return outcome;
    }
};

TEST_F(FullMatchTest, PeoplePlayWholeMatchesByTapsToAWin) {
    Rules(Settings::ModeKillGame::MustKill, Settings::CanKillBackwards::No,
          Settings::CanKingMoveMultipleTiles::No);
    bool wonWithChainAndCrowning = false;
    int wins = 0;
    int draws = 0;
    for (std::uint32_t seed = 1; seed <= 30 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        const Outcome o = Play(seed, 400);
        wins += o.won ? 1 : 0;
        draws += o.drawn ? 1 : 0;
        // One and the same match must have the win, the chain and the crowning; spread over
        // several matches they do not count.
        wonWithChainAndCrowning = wonWithChainAndCrowning || (o.won && o.chain && o.crowned);
    }
    EXPECT_TRUE(wonWithChainAndCrowning);
    // A drawn match pays its coin as a won one does.
    EXPECT_EQ(CoinManager::_myCoins, wins + draws);
}

}  // namespace
}  // namespace checkers::testing
