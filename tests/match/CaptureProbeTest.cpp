// The must-capture marks at the start of a person's turn: the pieces are asked one after another on
// one sheet of marks, and what an earlier piece marked counts for the next one, as the board has
// always shown it.

#include <gtest/gtest.h>

#include <vector>

#include "match/CaptureProbe.h"
#include "rules/Fen.h"

namespace checkers {
namespace {

BoardGrid Grid(const char* fen) {
    std::string error;
    const std::optional<Position> position = ParseFen(fen, error);
    EXPECT_TRUE(position) << error;
    return position->grid;
}

RuleSettings Flying(bool on) {
    RuleSettings rules;
    rules._CanKingMoveMultipleTiles = on ? RuleSettings::Switch::Yes : RuleSettings::Switch::No;
    return rules;
}

TEST(CaptureProbeTest, WhatAnEarlierPieceMarkedCountsForTheNext) {
    struct Case {
        const char* what;
        const char* fen;
        RuleSettings rules;
        std::vector<Square> order;
        std::vector<bool> captures;
        std::vector<std::vector<Square>> markedBefore;
    };
    const Case cases[] = {
        // (6,3) takes (5,4) onto (4,5); (6,7) has nothing to take on its way there.
        {"a landing marked by the piece before",
         "W:W22,24:B18,1",
         Flying(false),
         {{6, 3}, {6, 7}},
         {true, true},
         {{}, {{4, 5}}}},
        {"the same pieces the other way round",
         "W:W22,24:B18,1",
         Flying(false),
         {{6, 7}, {6, 3}},
         {false, true},
         {{}, {}}},
        // The flying king on (8,1) slides through (4,5), where (6,7)'s jump over (5,6) would land.
        {"a landing on a flying king's slide",
         "W:WK29,24:B19,1",
         Flying(true),
         {{8, 1}, {6, 7}},
         {false, false},
         {{}, {}}},
        {"the jump alone", "W:WK29,24:B19,1", Flying(true), {{6, 7}}, {true}, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CaptureProbe probe(Grid(c.fen), Side::PlayerBottom, c.rules);
        for (std::size_t n = 0; n < c.order.size(); ++n) {
            const CaptureProbe::Answer answer = probe.Ask(c.order[n]);
            EXPECT_EQ(answer.capture, c.captures[n]) << n;
            EXPECT_EQ(answer.markedBefore, c.markedBefore[n]) << n;
        }
    }
}

}  // namespace
}  // namespace checkers
