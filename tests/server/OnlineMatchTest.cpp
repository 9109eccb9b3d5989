// The server's referee: hops are taken only from the side to move and only when the rules list them;
// chains, endings and draws come out as the game's own rules say.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "rules/Fen.h"
#include "rules/Notation.h"
#include "server/OnlineMatch.h"

namespace checkers::server {
namespace {

Position At(const char* fen) {
    std::string error;
    const std::optional<Position> position = ParseFen(fen, error);
    EXPECT_TRUE(position) << error;
    return *position;
}

TEST(OnlineMatchTest, TakesOnlyTheListedHopsOfTheSideToMove) {
    OnlineMatch match{PlayRules{}};
    // Bottom opens; 22-18 is one of its steps, 18-14 is not, and Top may not move first.
    EXPECT_EQ(match.Play(Side::PlayerTop, {11, 15}).refusal, HopRefusal::NotYourTurn);
    EXPECT_EQ(match.Play(Side::PlayerBottom, {22, 14}).refusal, HopRefusal::NotLegal);
    EXPECT_EQ(match.Play(Side::PlayerBottom, {11, 15}).refusal, HopRefusal::NotLegal);
    EXPECT_TRUE(match.Hops().empty());
    const OnlineMatch::Played played = match.Play(Side::PlayerBottom, {22, 18});
    ASSERT_TRUE(played.outcome);
    EXPECT_TRUE(played.outcome->turnEnds);
    EXPECT_EQ(match.ToMove(), Side::PlayerTop);
    EXPECT_EQ(match.Hops(), (std::vector<Hop>{{22, 18}}));
}

TEST(OnlineMatchTest, ACaptureChainHoldsTheTurnAndMustBeTaken) {
    // Bottom's man on 25 can take 22 and then 14 (landings 18 and 9); a step elsewhere is refused
    // while the capture is due.
    OnlineMatch match(PlayRules{}, At("W:W25,31:B22,14,4"));
    EXPECT_EQ(match.Play(Side::PlayerBottom, {31, 26}).refusal, HopRefusal::NotLegal);
    OnlineMatch::Played first = match.Play(Side::PlayerBottom, {25, 18});
    ASSERT_TRUE(first.outcome);
    EXPECT_EQ(first.outcome->captured, 22);
    EXPECT_FALSE(first.outcome->turnEnds);
    EXPECT_EQ(match.ChainSquare(), 18);
    EXPECT_EQ(match.ToMove(), Side::PlayerBottom);
    // Only the chain's piece goes on.
    EXPECT_EQ(match.LegalHops(), (std::vector<Hop>{{18, 9}}));
    OnlineMatch::Played second = match.Play(Side::PlayerBottom, {18, 9});
    ASSERT_TRUE(second.outcome);
    EXPECT_EQ(second.outcome->captured, 14);
    EXPECT_TRUE(second.outcome->turnEnds);
    EXPECT_EQ(match.ToMove(), Side::PlayerTop);
}

TEST(OnlineMatchTest, OptionalCaptureAllowsAStepToo) {
    PlayRules rules;
    rules.mandatoryCapture = false;
    OnlineMatch match(rules, At("W:W25,31:B22,4"));
    EXPECT_TRUE(match.Play(Side::PlayerBottom, {31, 26}).outcome);
}

TEST(OnlineMatchTest, EndsWhenASideHasNoPieceOrNoMove) {
    OnlineMatch taken(PlayRules{}, At("W:W25:B22"));
    ASSERT_TRUE(taken.Play(Side::PlayerBottom, {25, 18}).outcome);
    ASSERT_TRUE(taken.Result());
    EXPECT_EQ(*taken.Result(), (Ending{Side::PlayerBottom, EndReason::NoPieces}));
    EXPECT_EQ(taken.Play(Side::PlayerTop, {1, 5}).refusal, HopRefusal::MatchOver);

    // Top's man on 4 is walled in once Bottom's king steps from 12 to 8 (11 stands behind it).
    OnlineMatch blocked(PlayRules{}, At("W:WK12,K11:B4"));
    ASSERT_TRUE(blocked.Play(Side::PlayerBottom, {12, 8}).outcome);
    ASSERT_TRUE(blocked.Result());
    EXPECT_EQ(*blocked.Result(), (Ending{Side::PlayerBottom, EndReason::Blocked}));
}

TEST(OnlineMatchTest, AThirdRepetitionDraws) {
    // Two kings far apart shuffle back and forth.
    OnlineMatch match(PlayRules{}, At("W:WK32:BK1"));
    const Hop shuffle[4] = {{32, 28}, {1, 5}, {28, 32}, {5, 1}};
    for (int round = 0; round < 2 && !match.Result(); ++round) {
        for (const Hop& hop : shuffle) {
            const Side side = match.ToMove();
            ASSERT_TRUE(match.Play(side, hop).outcome);
        }
    }
    ASSERT_TRUE(match.Result());
    EXPECT_EQ(*match.Result(), (Ending{std::nullopt, EndReason::Repetition}));
}

TEST(OnlineMatchTest, ResignAndAgreedDrawEndOnlyAMatchUnderWay) {
    OnlineMatch match{PlayRules{}};
    match.Resign(Side::PlayerTop);
    EXPECT_EQ(*match.Result(), (Ending{Side::PlayerBottom, EndReason::Resigned}));
    match.AgreeDraw();
    EXPECT_EQ(match.Result()->reason, EndReason::Resigned);
    EXPECT_TRUE(match.LegalHops().empty());
}

// Random games under every rule switch, hop by hop: the first hops listed at a turn's start are the
// first hops of the rules engine's whole turns, and every chain played is one of those turns' start.
TEST(OnlineMatchTest, HopsAgreeWithTheRulesEnginesTurns) {
    std::mt19937 random(30);
    for (int rulesIndex = 0; rulesIndex < 8; ++rulesIndex) {
        const PlayRules rules{(rulesIndex & 1) != 0, (rulesIndex & 2) != 0, (rulesIndex & 4) != 0};
        for (int game = 0; game < 20; ++game) {
            OnlineMatch match(rules);
            std::vector<Turn> turns = LegalTurns(match.Now(), rules);
            std::vector<std::int32_t> path;
            for (int hops = 0; hops < 300 && !match.Result(); ++hops) {
                const std::vector<Hop> legal = match.LegalHops();
                ASSERT_FALSE(legal.empty());
                if (path.empty()) {
                    std::set<std::pair<int, int>> mine, engine;
                    for (const Hop& h : legal)
                        mine.insert({h.from, h.to});
                    for (const Turn& t : turns)
                        engine.insert({t.squares[0], t.squares[1]});
                    ASSERT_EQ(mine, engine) << FormatFen(match.Now().grid, match.ToMove());
                }
                const Hop hop = legal[random() % legal.size()];
                const OnlineMatch::Played played = match.Play(match.ToMove(), hop);
                ASSERT_TRUE(played.outcome);
                if (path.empty())
                    path.push_back(hop.from);
                path.push_back(hop.to);
                const bool prefix = std::any_of(turns.begin(), turns.end(), [&](const Turn& t) {
                    return t.squares.size() >= path.size() &&
                           std::equal(path.begin(), path.end(), t.squares.begin());
                });
                ASSERT_TRUE(prefix) << "chain off the rules' turns";
                if (played.outcome->turnEnds) {
                    path.clear();
                    turns = LegalTurns(match.Now(), rules);
                }
            }
        }
    }
}

}  // namespace
}  // namespace checkers::server
