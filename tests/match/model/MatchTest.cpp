// The match model: what it lets each side play, what a hop answers, and how a match ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/model/Match.h"
#include "match/model/Selection.h"
#include "rules/Fen.h"
#include "rules/Notation.h"

namespace checkers {
namespace {

using Kind = MatchEvent::Kind;

Match At(const std::string& fen, MatchRules rules = {}) {
    std::string error;
    const std::optional<Position> position = ParseFen(fen, error);
    EXPECT_TRUE(position) << fen << ": " << error;
    return Match(position->grid, position->toMove, rules);
}

// A hop between squares numbered 1 to 32.
Movement Hop(std::int32_t from, std::int32_t to) {
    const SquareAt a = SquareOf(from);
    const SquareAt b = SquareOf(to);
    return Movement(a.i, a.j, b.i, b.j, false);
}

Square Sq(std::int32_t n) {
    const SquareAt s = SquareOf(n);
    return {s.i, s.j};
}

std::vector<Kind> Kinds(const std::vector<MatchEvent>& events) {
    std::vector<Kind> kinds;
    for (const MatchEvent& e : events)
        kinds.push_back(e.kind);
    return kinds;
}

MatchRules Switches(bool mandatory, bool backwards = true, bool flying = true) {
    MatchRules rules;
    rules.captureIsMandatory = mandatory;
    rules.moves._CanKillBackwards = backwards ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    rules.moves._CanKingMoveMultipleTiles = flying ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    return rules;
}

TEST(MatchTest, OnlyAListedHopIsPlayed) {
    Match match(StartPosition().grid, Side::PlayerBottom);
    EXPECT_EQ(match.LegalHops().size(), 7u);
    const BoardGrid before = match.Position();
    // Backwards, two squares, the other side's man, an empty square.
    for (const Movement& wrong : {Hop(21, 25), Hop(22, 15), Hop(9, 13), Hop(17, 13)}) {
        EXPECT_TRUE(match.Apply(wrong).empty());
        EXPECT_EQ(match.Position(), before);
        EXPECT_EQ(match.ToMove(), Side::PlayerBottom);
    }
    const std::vector<MatchEvent> events = match.Apply(Hop(22, 18));
    ASSERT_EQ(Kinds(events), (std::vector{Kind::Moved, Kind::TurnBegan}));
    EXPECT_EQ(events[0].from, Sq(22));
    EXPECT_EQ(events[0].to, Sq(18));
    EXPECT_EQ(events[1].side, Side::PlayerTop);
    EXPECT_EQ(match.ToMove(), Side::PlayerTop);
    EXPECT_EQ(match.History().Turns(), 1u);
    EXPECT_EQ(match.History().Current().move.path, (std::vector{Sq(22), Sq(18)}));
}

TEST(MatchTest, ACaptureDueIsTheOnlyChoiceOnlyWhenCapturesAreMandatory) {
    const std::string fen = "W:W22,30:B18,1";
    Match mandatory = At(fen, Switches(true));
    ASSERT_EQ(mandatory.LegalHops().size(), 1u);
    EXPECT_EQ(mandatory.LegalHops()[0], Movement(6, 3, 4, 5, false));
    EXPECT_EQ(mandatory.MustCapture(), std::vector{Sq(22)});
    EXPECT_TRUE(mandatory.Apply(Hop(30, 26)).empty());

    Match optional = At(fen, Switches(false));
    EXPECT_EQ(optional.LegalHops().size(), 4u);
    EXPECT_TRUE(optional.MustCapture().empty());
    EXPECT_EQ(Kinds(optional.Apply(Hop(30, 26))), (std::vector{Kind::Moved, Kind::TurnBegan}));
}

TEST(MatchTest, TakingTheLastPieceWinsAndTheWinnerStaysToMove) {
    Match match = At("W:W22:B18");
    const std::vector<MatchEvent> events = match.Apply(Hop(22, 15));
    ASSERT_EQ(Kinds(events), (std::vector{Kind::Moved, Kind::Captured, Kind::MatchEnded}));
    EXPECT_EQ(events[1].at, Sq(18));
    EXPECT_EQ(events[2].result, MatchResult::BottomWon);
    EXPECT_EQ(events[2].ending, MatchEnding::NoPieceLeft);
    EXPECT_EQ(match.ToMove(), Side::PlayerBottom);
    EXPECT_TRUE(match.LegalHops().empty());
    EXPECT_TRUE(match.Apply(Hop(15, 11)).empty());
}

TEST(MatchTest, AChainKeepsTheTurnWithItsPieceUntilItsLastCapture) {
    Match match = At("W:W30,32:B26,19,1");
    EXPECT_EQ(Kinds(match.Apply(Hop(30, 23))), (std::vector{Kind::Moved, Kind::Captured}));
    EXPECT_EQ(match.ToMove(), Side::PlayerBottom);
    EXPECT_EQ(match.Chain(), Sq(23));
    // Only the chain's piece, and only its capture.
    ASSERT_EQ(match.LegalHops().size(), 1u);
    EXPECT_TRUE(match.Apply(Hop(32, 27)).empty());
    EXPECT_TRUE(match.MustCapture().empty());
    EXPECT_EQ(Kinds(match.Apply(Hop(23, 16))), (std::vector{Kind::Moved, Kind::Captured, Kind::TurnBegan}));
    EXPECT_FALSE(match.Chain());
    EXPECT_EQ(match.History().Current().move.path, (std::vector{Sq(30), Sq(23), Sq(16)}));
}

// A man crowned by a capture with a backward jump open from its crowning square.
TEST(MatchTest, ACrownedManGoesOnOnlyUnderThePersonsChainRule) {
    struct Case {
        ChainRule rule;
        bool backwards;
        bool goesOn;
    };
    for (const Case& c :
         {Case{ChainRule::CrownedManStops, true, false}, Case{ChainRule::CrownedManGoesOn, true, true},
          Case{ChainRule::CrownedManGoesOn, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.rule) * 10 + c.backwards);
        Match match = At("W:W9:B6,7,32", Switches(true, c.backwards));
        const std::vector<MatchEvent> events = match.Apply(Hop(9, 2), c.rule);
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[2].kind, Kind::Crowned);
        EXPECT_EQ(match.Chain().has_value(), c.goesOn);
        if (!c.goesOn)
            continue;
        // Asked as a man, made as a king.
        ASSERT_EQ(match.LegalHops().size(), 1u);
        EXPECT_EQ(match.LegalHops()[0], Movement(1, 4, 3, 6, true));
        // And so when the match is taken up again halfway (a flying king would have more landings).
        Match resumed = At("W:W9:B6,7,32", Switches(true, c.backwards));
        resumed.Restore(match.History(), match.Position(), match.ToMove(), match.TurnUnderWay());
        EXPECT_EQ(resumed.LegalHops(), match.LegalHops());
        match.Apply(Hop(2, 11), c.rule);
        EXPECT_EQ(match.Position()[3][6], 3);
        EXPECT_EQ(match.ToMove(), Side::PlayerTop);
    }
}

MatchRules Named(Variant variant) {
    MatchRules rules;
    rules.moves.variant = variant;
    return rules;
}

// Under a federation's rules a whole capture is one turn: hop by hop, the pieces it jumps stay until
// its last hop, and a man crowned on the way goes on as the variant says.
TEST(MatchTest, AVariantsWholeCaptureIsPlayedHopByHopAndLiftedAtItsEnd) {
    struct Case {
        Variant variant;
        std::vector<Movement> hops;
        std::vector<Kind> last;  // the events of the last hop
        const char* after;
    };
    const std::vector<Kind> takesTwo = {Kind::Moved, Kind::Captured, Kind::Captured, Kind::TurnBegan};
    const std::vector<Kind> crownedToo = {Kind::Moved, Kind::Captured, Kind::Captured, Kind::Crowned,
                                          Kind::TurnBegan};
    const Case cases[] = {
        {Variant::Pool, {Hop(9, 2), Hop(2, 11)}, takesTwo, "B:W11:B1"},
        {Variant::Russian, {Hop(9, 2), Hop(2, 16)}, crownedToo, "B:WK16:B1"},
        {Variant::English,
         {Hop(9, 2)},
         {Kind::Moved, Kind::Captured, Kind::Crowned, Kind::TurnBegan},
         "B:WK2:B1,7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        Match match = At("W:W9:B1,6,7", Named(c.variant));
        for (std::size_t k = 0; k + 1 < c.hops.size(); ++k) {
            EXPECT_EQ(Kinds(match.Apply(c.hops[k])), std::vector<Kind>{Kind::Moved});
            EXPECT_EQ(match.Chain(), (Square{c.hops[k]._toI, c.hops[k]._toJ}));
            // Still on the board: it blocks, and cannot be jumped twice.
            EXPECT_EQ(match.Position()[2][3], 2);
            EXPECT_EQ(match.MustCapture(), std::vector<Square>{});
        }
        EXPECT_EQ(Kinds(match.Apply(c.hops.back())), c.last);
        EXPECT_EQ(FormatFen(match.Position(), match.ToMove()), c.after);
        EXPECT_EQ(match.History().Current().move.path.size(), c.hops.size() + 1);
    }
    // The Russian king may land anywhere behind 7; Pool's man only right behind it.
    Match russian = At("W:W9:B1,6,7", Named(Variant::Russian));
    russian.Apply(Hop(9, 2));
    EXPECT_EQ(russian.LegalHops().size(), 3u);
    Match pool = At("W:W9:B1,6,7", Named(Variant::Pool));
    pool.Apply(Hop(9, 2));
    EXPECT_EQ(pool.LegalHops(), std::vector<Movement>{Movement(1, 4, 3, 6, false)});
}

// Two whole captures between the same squares that take different pieces: a person picks one by the
// squares landed on, and the pieces taken are that route's. Halfway, the rest of the route is known.
TEST(MatchTest, TwoWholeCapturesBetweenTheSameSquaresArePickedByTheirLandings) {
    struct Case {
        std::vector<std::int32_t> landings;
        std::vector<std::int32_t> taken;
    };
    const Case cases[] = {{{2, 16, 26, 13}, {7, 22, 23}}, {{2, 20, 31, 13}, {7, 22, 27}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landings[1]);
        Match match = At("W:WK2,9:B7,22,23,27", Named(Variant::Brazilian));
        std::vector<std::int32_t> taken;
        for (std::size_t k = 0; k + 1 < c.landings.size(); ++k) {
            if (k == 1) {
                const std::vector<Square> rest = match.RestOfRoute();
                ASSERT_EQ(rest.size(), 2u);
                EXPECT_EQ(rest.front(), Sq(c.landings[2]));
                EXPECT_EQ(rest.back(), Sq(13));
            }
            for (const MatchEvent& e : match.Apply(Hop(c.landings[k], c.landings[k + 1]))) {
                if (e.kind == Kind::Captured)
                    taken.push_back(SquareNumber(e.at.i, e.at.j));
            }
        }
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(match.ToMove(), Side::PlayerTop);
    }
}

TEST(MatchTest, AVariantsPriorityAndDrawsHold) {
    // Brazilian: 23 must take two, so its hop towards 16 (one piece) is no hop.
    Match match = At("W:W22,23:B18,10,19,32", Named(Variant::Brazilian));
    EXPECT_FALSE(match.Find(Sq(23), Sq(16)));
    EXPECT_TRUE(match.Find(Sq(23), Sq(14)));
    EXPECT_EQ(match.History().Rules(), Variant::Brazilian);
    // A taken-back turn starts again from its own position.
    match.Apply(Hop(23, 14));
    match.Apply(Hop(14, 7));
    EXPECT_EQ(match.ToMove(), Side::PlayerTop);
    match.TakeBackTo(0);
    EXPECT_TRUE(match.Find(Sq(22), Sq(15)));
}

TEST(MatchTest, AFlyingKingTakesAtADistance) {
    Match match = At("W:WK29:B18,1");
    // Every landing behind the piece taken.
    EXPECT_EQ(match.HopsFrom(Sq(29)).size(), 4u);
    const std::vector<MatchEvent> events = match.Apply(Hop(29, 11));
    ASSERT_EQ(Kinds(events), (std::vector{Kind::Moved, Kind::Captured, Kind::TurnBegan}));
    EXPECT_EQ(events[1].at, Sq(18));
    EXPECT_EQ(match.Position()[5][4], 0);
    EXPECT_EQ(match.Position()[3][6], 3);
}

TEST(MatchTest, ASideLeftWithoutAMoveLoses) {
    // Set up blocked.
    Match blocked = At("W:W29:B25,22");
    EXPECT_EQ(blocked.Result(), MatchResult::TopWon);
    EXPECT_EQ(blocked.Ending(), MatchEnding::Blocked);
    // Blocked by the move just made: Top's last man has nowhere to go.
    Match match = At("W:W32,27:B28");
    // 27-23 leaves nothing for the man on 28 to jump backwards over.
    ASSERT_FALSE(match.Over());
    const std::vector<MatchEvent> events = match.Apply(Hop(27, 23));
    ASSERT_EQ(Kinds(events), (std::vector{Kind::Moved, Kind::TurnBegan, Kind::MatchEnded}));
    EXPECT_EQ(events[2].result, MatchResult::BottomWon);
    EXPECT_EQ(events[2].ending, MatchEnding::Blocked);
}

TEST(MatchTest, TheThirdRepetitionDrawsAndTakingBackReopens) {
    Match match = At("W:WK29:BK1");
    const Movement shuffle[] = {Hop(29, 25), Hop(1, 5), Hop(25, 29), Hop(5, 1)};
    std::vector<MatchEvent> last;
    for (int round = 0; round < 2; ++round) {
        for (const Movement& hop : shuffle) {
            ASSERT_FALSE(match.Over());
            last = match.Apply(hop);
            ASSERT_FALSE(last.empty()) << round;
        }
    }
    ASSERT_EQ(Kinds(last), (std::vector{Kind::Moved, Kind::TurnBegan, Kind::MatchEnded}));
    EXPECT_EQ(match.Result(), MatchResult::Drawn);
    EXPECT_EQ(match.Ending(), MatchEnding::Repetition);

    match.TakeBackTo(1);
    EXPECT_FALSE(match.Over());
    EXPECT_EQ(match.ToMove(), Side::PlayerTop);
    EXPECT_EQ(match.History().Turns(), 1u);
    EXPECT_EQ(match.Position()[7][2], 3);
    EXPECT_EQ(match.LegalHops().empty(), false);
}

TEST(SelectionTest, APickShowsWhatTheMatchWouldTake) {
    // (6,3) must take (5,4); (8,7) may not move meanwhile. Captures optional: both may.
    for (const bool mandatory : {true, false}) {
        SCOPED_TRACE(mandatory ? "mandatory" : "optional");
        const Match match = At("W:W22,32:B18,1", Switches(mandatory));
        Selection selection;
        selection.Pick(match, Sq(22));
        EXPECT_TRUE(selection.IsPicked(Sq(22)));
        ASSERT_NE(selection.TargetOn(Sq(15)), nullptr);
        EXPECT_TRUE(selection.TargetOn(Sq(15))->capture);
        EXPECT_EQ(selection.TargetOn(Sq(15))->hop, Movement(6, 3, 4, 5, false));
        EXPECT_EQ(selection.TargetOn(Sq(17)) != nullptr, !mandatory);
        selection.Pick(match, Sq(32));
        EXPECT_FALSE(selection.IsPicked(Sq(22)));
        EXPECT_EQ(selection.Targets().size(), mandatory ? 0u : 2u);
        selection.Clear();
        EXPECT_FALSE(selection.Active());
    }
}

}  // namespace
}  // namespace checkers
