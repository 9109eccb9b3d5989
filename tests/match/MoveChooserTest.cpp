// The computer's turn hands the chooser a copy of the match, and the search reads that copy alone:
// its position, its side to move, the chain under way and the record; the match played on meanwhile
// changes nothing of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "match/MoveChooser.h"
#include "rules/BoardTemplate.h"
#include "rules/Search.h"

namespace checkers {
namespace {

class Lines final : public RulesLog {
  public:
    std::vector<std::string> lines;

  private:
    void DoWrite(Level, std::string_view text) override { lines.emplace_back(text); }
};

BoardGrid Position() {
    BoardGrid grid = BoardTemplate::ClearBoard();
    for (std::int32_t i = 1; i <= 8; ++i) {
        for (std::int32_t j = 1; j <= 8; ++j) {
            if ((i + j) % 2 == 1)
                grid[i][j] = BoardTemplate::_FREEPOSITION;
        }
    }
    grid[3][2] = BoardTemplate::_PIECETOP;
    grid[4][3] = BoardTemplate::_PIECEBOTTOM;
    return grid;
}

TEST(MoveChooserTest, SearchesItsCopyOfTheMatch) {
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "threaded" : "synchronous");
        Match match(Position(), Side::PlayerBottom);
        int searched = 0;
        BoardGrid seen{};
        ChooserParts parts{[] { return std::uint64_t{7}; },
                           [&](Side side, const TileGridView& tiles, const RuleSettings& rules,
                               std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                               const SearchStop& stop, const MatchHistory* history) {
                               ++searched;
                               seen = BoardTemplate::CloneBoard(tiles, log);
                               EXPECT_EQ(side, Side::PlayerBottom);
                               EXPECT_FALSE(chainFrom.has_value());
                               EXPECT_TRUE(history != nullptr && history->Turns() == 0);
                               return StoppableBestMove(side, tiles, rules, seed, log, chainFrom, &stop,
                                                        history);
                           }};
        std::unique_ptr<MoveChooser> chooser =
            threaded ? MakeThreadedChooser(std::move(parts)) : MakeSynchronousChooser(std::move(parts));
        RuleSettings rules;
        rules.depth = 2;
        chooser->Begin({rules, std::make_shared<const Match>(match)});
        // The match goes on; the request keeps the position it was made at.
        match.Apply(Movement(4, 3, 2, 1, false));
        while (!chooser->Ready())
            std::this_thread::yield();
        Lines log;
        const Movement chosen = chooser->Take(log).move;

        EXPECT_EQ(searched, 1);
        EXPECT_EQ(seen, Position());
        // Bottom's man on (4,3) takes Top's on (3,2).
        EXPECT_EQ(chosen, Movement(4, 3, 2, 1, false));
        EXPECT_TRUE(log.lines.empty());
    }
}

}  // namespace
}  // namespace checkers
