#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "MatchFixture.h"
#include "texts/TranslateGame.h"

namespace checkers::testing {
namespace {

using Mode = Settings::ModeKillGame;
using Back = Settings::CanKillBackwards;
using Fly = Settings::CanKingMoveMultipleTiles;

struct Shown {
    int fromI, fromJ, toI, toJ;
};

// The moves the computer announced, in order, read back from its log lines.
std::vector<Shown> BestMoves(const FakeLog& log) {
    std::vector<Shown> moves;
    for (const LogLine& l : log.lines) {
        Shown m{};
        int used = 0;  // stays 0 unless the whole pattern matched
        if (std::sscanf(l.text.c_str(), "Best move From (%d,%d) (%d,%d)%n", &m.fromI, &m.fromJ, &m.toI,
                        &m.toJ, &used) == 4 &&
            used == static_cast<int>(l.text.size()))
            moves.push_back(m);
    }
    return moves;
}

TEST_F(MatchTest, TheComputersMoveIsShownAfterOnePauseAndMadeAfterTheNext) {
    StartMatch();
    Settings::_PlayerTop = Who::Computer;
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    // Top must take the man on [4,5]; its other man may only step.
    Place(With({{3, 4, 't'}, {1, 2, 't'}, {4, 5, 'b'}, {8, 7, 'b'}}), Turn::PlayerTop);
    // A computer gets no mandatory-capture hint.
    EXPECT_FALSE(MyGameManager::mustKill);
    EXPECT_EQ(Deref(Screen().tip).text, "");
    driver.Advance(0.76);
    EXPECT_FALSE(fakes.log.Contains("IA Moving"));
    driver.Advance(0.06);
    EXPECT_TRUE(fakes.log.Contains("IA Moving"));
    const std::vector<Shown> shown = BestMoves(fakes.log);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fromI, 3);
    EXPECT_EQ(shown[0].fromJ, 4);
    EXPECT_EQ(shown[0].toI, 5);
    EXPECT_EQ(shown[0].toJ, 6);
    EXPECT_EQ(ColorAt(4, 5), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ColorAt(3, 4), Settings::_colorforHighlight);
    EXPECT_EQ(ColorAt(5, 6), Settings::_colorforHighlight);
    // Still standing while it is shown; a tap on the computer's piece does nothing.
    EXPECT_EQ(TileAt(4, 5).status, Tile::Status::PieceBottom);
    ASSERT_TRUE(TapPiece(3, 4));
    EXPECT_TRUE(fakes.log.Contains("Its not your turn!"));

    driver.Advance(0.76);
    EXPECT_EQ(TileAt(3, 4).status, Tile::Status::PieceTop);
    driver.Advance(0.06);
    EXPECT_EQ(Rows(BoardText()), Rows(With({{5, 6, 't'}, {1, 2, 't'}, {8, 7, 'b'}})));
    EXPECT_EQ(ColorAt(4, 5), Settings::_normalColor);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    ExpectStatusesMatchPieces();
}

TEST_F(MatchTest, AComputerFlyingKingsLongCaptureTakesThePieceItJumped) {
    StartMatch();
    Settings::_PlayerTop = Who::Computer;
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    Place(With({{1, 2, 'T'}, {4, 5, 'b'}, {8, 1, 'b'}}), Turn::PlayerTop);
    driver.Advance(0.82);
    EXPECT_EQ(ColorAt(4, 5), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    driver.Advance(0.8);
    ASSERT_EQ(BestMoves(fakes.log).size(), 1u);
    const Shown m = BestMoves(fakes.log)[0];
    EXPECT_GE(m.toI, 5);
    Position expected = With({{8, 1, 'b'}});
    expected[m.toI - 1][m.toJ - 1] = 'T';
    EXPECT_EQ(Rows(BoardText()), Rows(expected));
}

// After its first jump the computer's man can go on, while another man of its side now has a double
// capture that only the first jump opened, which the search would rather play. The chain belongs to
// the first man.
TEST_F(MatchTest, TheComputerGoesOnCapturingWithTheSamePiece) {
    StartMatch();
    Settings::_PlayerTop = Who::Computer;
    Settings::_topDifficulty = 1;
    Rules(Mode::MustKill, Back::Yes, Fly::No);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        fakes.log.Clear();
        Place(
            With({{2, 3, 't'}, {1, 6, 't'}, {3, 4, 'b'}, {2, 5, 'b'}, {4, 3, 'b'}, {5, 6, 'b'}, {8, 7, 'b'}}),
            Turn::PlayerTop);
        driver.Advance(1.62);
        EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
        EXPECT_EQ(TileAt(4, 5).status, Tile::Status::PieceTop);
        driver.Advance(1.6);
        const std::vector<Shown> shown = BestMoves(fakes.log);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].fromI * 10 + shown[0].fromJ, 23);
        EXPECT_EQ(shown[1].fromI * 10 + shown[1].fromJ, 45);
        EXPECT_EQ(shown[1].toI * 10 + shown[1].toJ, 67);
        EXPECT_EQ(fakes.log.Count("IA Moving"), 2);
        EXPECT_EQ(TileAt(5, 6).status, Tile::Status::Free);
        EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
        ExpectStatusesMatchPieces();
    }
}

// After a capture the computer's piece goes on exactly as the search's chain rule says: a king in
// every direction whatever men may do, a man crowned by the capture not at all.
TEST_F(MatchTest, TheComputersChainGoesOnByTheChainRule) {
    struct Case {
        const char* what;
        Back back;
        Position position;
        int landing;  // of the first hop
        bool goesOn;
    };
    // The king jumps [5,4] forward onto [6,5], next to [5,6] behind it.
    const Position king = With({{4, 3, 'T'}, {5, 4, 'b'}, {5, 6, 'b'}, {8, 1, 'b'}, {1, 8, 't'}});
    // The man jumps [7,4] onto its crowning row at [8,5], next to [7,6] behind it.
    const Position man = With({{6, 3, 't'}, {7, 4, 'b'}, {7, 6, 'b'}, {8, 1, 'b'}, {1, 8, 't'}});
    const Case cases[] = {
        {"king, men capture backwards", Back::Yes, king, 65, true},
        {"king, men capture forwards only", Back::No, king, 65, true},
        {"man crowned, men capture backwards", Back::Yes, man, 85, false},
        {"man crowned, men capture forwards only", Back::No, man, 85, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMatch();
        Settings::_PlayerTop = Who::Computer;
        Settings::_topDifficulty = 0;
        Rules(Mode::MustKill, c.back, Fly::No);
        fakes.log.Clear();
        Place(c.position, Turn::PlayerTop);
        driver.Advance(1.62);
        ASSERT_EQ(BestMoves(fakes.log).size(), 1u);
        EXPECT_EQ(BestMoves(fakes.log)[0].toI * 10 + BestMoves(fakes.log)[0].toJ, c.landing);
        EXPECT_EQ(Settings::_CurrentTurn, c.goesOn ? Turn::PlayerTop : Turn::PlayerBottom);
        if (c.goesOn) {
            driver.Advance(1.6);
            ASSERT_EQ(BestMoves(fakes.log).size(), 2u);
            EXPECT_EQ(BestMoves(fakes.log)[1].fromI * 10 + BestMoves(fakes.log)[1].fromJ, c.landing);
            EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
        }
        ExpectStatusesMatchPieces();
    }
}

// Under a named game two whole captures between the same squares may take other pieces: the computer
// plays the one its search chose, hop by hop. Brazilian draughts, the king on 2 ends on 13 either way;
// by 16 and 26 it takes 23, by 20 and 31 it takes 27.
TEST_F(MatchTest, TheComputerPlaysTheRouteItsSearchChose) {
    struct Case {
        std::vector<Square> route;
        Put left;  // the one Top man still standing
    };
    const Case cases[] = {{{{4, 7}, {7, 4}, {4, 1}}, {7, 6, 't'}}, {{{5, 8}, {8, 5}, {4, 1}}, {6, 5, 't'}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.i * 10 + c.left.j);
        MyGameManager::UseSearch(
            [route = c.route](Side, const TileGridView&, const RuleSettings&, std::uint64_t, RulesLog&,
                              std::optional<Square>, const SearchStop&,
                              const MatchHistory*) { return ChosenMove(Movement(1, 4, 4, 1, true), route); });
        Settings::_PlayerBottom = Who::Computer;
        Settings::_Variant = Settings::Variant::Brazilian;
        StartMatch();
        Place(With({{1, 4, 'B'}, {3, 2, 'b'}, {2, 5, 't'}, {6, 3, 't'}, {6, 5, 't'}, {7, 6, 't'}}),
              Turn::PlayerBottom);
        driver.Advance(3 * 1.6 + 0.1);
        EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);
        EXPECT_EQ(Rows(BoardText()), Rows(With({{4, 1, 'B'}, {3, 2, 'b'}, c.left})));
        ExpectStatusesMatchPieces();
    }
}

TEST_F(MatchTest, TwoComputersPlayAMatchToItsEnd) {
    Settings::_PlayerTop = Who::Computer;
    Settings::_PlayerBottom = Who::Computer;
    Settings::_topDifficulty = 0;
    Settings::_bottomDifficulty = 2;
    Rules(Mode::MustKill, Back::No, Fly::No);
    StartMatch();
    double waited = 0.0;
    while (!Deref(Screen().winPanel).shown() && waited < 900.0) {
        driver.Advance(1.6);
        waited += 1.6;
        ExpectStatusesMatchPieces();
    }
    ASSERT_TRUE(Deref(Screen().winPanel).shown());
    const std::string& winner = Deref(Screen().winPanelText).text;
    EXPECT_TRUE(winner == TranslateGame::_playerBottomWon || winner == TranslateGame::_playerTopWon);
    EXPECT_EQ(fakes.log.Count("IA Moving"), static_cast<int>(BestMoves(fakes.log).size()));
    EXPECT_EQ(CoinManager::_myCoins, 1);
    // Nothing more happens once it is over.
    const std::size_t lines = fakes.log.lines.size();
    driver.Advance(5.0);
    EXPECT_EQ(fakes.log.lines.size(), lines);
}

// In the window the search runs on a worker thread.
class WorkerSearchTest : public MatchTest {
  protected:
    // Shared with the worker.
    struct Gate {
        std::atomic<bool> release{false};
        std::atomic<int> searches{0};
        std::atomic<bool> stopped{false};  // the search ended because it was told to
    };
    void TearDown() override {
        gate->release = true;
        MatchTest::TearDown();
    }
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

TEST_F(WorkerSearchTest, TheMoveComesAfterThePauseWithTheSearchsLinesInOrder) {
    fakes.platform.searchOnWorker = true;
    Settings::_PlayerTop = Who::Computer;
    Rules(Mode::MustKill, Back::No, Fly::Yes);
    StartMatch();
    // A flying king makes the search write lines of its own.
    Place(With({{1, 2, 'T'}, {6, 5, 'b'}, {8, 7, 'b'}}), Turn::PlayerTop);
    driver.Advance(0.5);
    EXPECT_FALSE(fakes.log.Contains("IA Moving"));
    for (int step = 0; step < 500 && BestMoves(fakes.log).empty(); ++step) {
        driver.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(BestMoves(fakes.log).size(), 1u);
    const std::vector<std::string> texts = fakes.log.Texts();
    const auto moving = std::find(texts.begin(), texts.end(), "IA Moving");
    const auto chiauaua = std::find(texts.begin(), texts.end(), "chiauaua");
    const auto best = std::find_if(texts.begin(), texts.end(),
                                   [](const std::string& t) { return t.rfind("Best move", 0) == 0; });
    ASSERT_NE(chiauaua, texts.end());
    EXPECT_LT(moving, chiauaua);
    EXPECT_LT(chiauaua, best);
    driver.Advance(0.82);
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    ExpectStatusesMatchPieces();
}

// The worker searches a copy of the position as it stands, a piece crowned by the last move included.
TEST_F(WorkerSearchTest, TheWorkerSearchesThePositionWithItsNewKing) {
    auto seen = std::make_shared<std::atomic<int>>(-1);
    fakes.platform.searchOnWorker = true;
    MyGameManager::UseSearch([seen](Side side, const TileGridView& tiles, const RuleSettings& rules,
                                    std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                                    const SearchStop&, const MatchHistory*) {
        *seen = tiles.HasPiece(1, 4) && tiles.PieceIsKing(1, 4) ? 1 : 0;
        return BoardTemplate::GetBestMove(side, tiles, rules, seed, log, chainFrom);
    });
    Settings::_PlayerTop = Who::Computer;
    Rules(Mode::MustKill, Back::No, Fly::No);
    StartMatch();
    Place(With({{2, 3, 'b'}, {8, 7, 'b'}, {5, 6, 't'}}), Turn::PlayerBottom);
    Move(2, 3, 1, 4);
    for (int step = 0; step < 500 && BestMoves(fakes.log).empty(); ++step) {
        driver.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(*seen, 1);
}

TEST_F(WorkerSearchTest, TheGameGoesOnWhileTheComputerThinksAndLeavingOrUndoStopsTheSearch) {
    // A search that takes until the test lets it go, or until it is told to stop.
    fakes.platform.searchOnWorker = true;
    MyGameManager::UseSearch([gate = gate](Side side, const TileGridView& tiles, const RuleSettings& rules,
                                           std::uint64_t seed, RulesLog& log, std::optional<Square> chainFrom,
                                           const SearchStop& stop, const MatchHistory*) {
        ++gate->searches;
        while (!gate->release && !stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gate->stopped = stop.load();
        return BoardTemplate::GetBestMove(side, tiles, rules, seed, log, chainFrom);
    });
    Settings::_PlayerTop = Who::Computer;
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "undo" : "leave");
        gate->searches = 0;
        gate->stopped = false;
        fakes.log.Clear();
        StartMatch();
        const Position start = BoardText();
        Move(6, 3, 5, 4);
        const std::int64_t before = engine.nowMicros();
        driver.Advance(3.0);
        EXPECT_EQ(engine.nowMicros() - before, 3'000'000);
        // The worker is under way (the engine clock is not the worker's).
        for (int wait = 0; wait < 2000 && gate->searches == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(gate->searches, 1);
        EXPECT_TRUE(fakes.log.Contains("IA Moving"));
        EXPECT_TRUE(BestMoves(fakes.log).empty());
        EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerTop);

        // Leaving, or taking the move back, ends the search there and then, and its answer never
        // shows.
        if (undo) {
            ASSERT_TRUE(TapNamed("UndoMove"));
            EXPECT_EQ(Rows(BoardText()), Rows(start));
            EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
        } else {
            ASSERT_TRUE(TapNamed("RequestToGoBack"));
            ASSERT_TRUE(TapNamed("_leaveYes"));
            EXPECT_EQ(engine.sceneIndex(), 0);
        }
        EXPECT_TRUE(gate->stopped);
        driver.Advance(2.0);
        EXPECT_TRUE(BestMoves(fakes.log).empty());
    }
}

}  // namespace
}  // namespace checkers::testing

namespace checkers::testing {
namespace {

// In the middle of the computer's capture chain UndoMove takes back the chain begun and the person's
// move before it: the person is to move in the position they had, and the rest of the chain never
// comes.
TEST_F(MatchTest, UndoInTheComputersChainGoesBackToBeforeThePersonsMove) {
    StartMatch();
    Settings::_PlayerTop = Who::Computer;
    Rules(Mode::MustKill, Back::Yes, Fly::No);
    const Position start = With({{3, 4, 't'}, {2, 5, 't'}, {4, 3, 'b'}, {6, 3, 'b'}, {8, 7, 'b'}});
    Place(start, Turn::PlayerBottom);
    Move(8, 7, 7, 6);
    driver.Advance(2.0);
    ASSERT_EQ(TileAt(5, 2).status, Tile::Status::PieceTop);  // the first jump is made
    ASSERT_TRUE(Game().CanUndo());
    ASSERT_TRUE(TapNamed("UndoMove"));
    engine.RunPending();
    EXPECT_EQ(Rows(BoardText()), Rows(start));
    EXPECT_EQ(Settings::_CurrentTurn, Turn::PlayerBottom);
    EXPECT_EQ(Game().History().Turns(), 0u);
    fakes.log.Clear();
    driver.Advance(4.0);
    EXPECT_EQ(Rows(BoardText()), Rows(start));
    EXPECT_EQ(fakes.log.Count("IA Moving"), 0);
    EXPECT_FALSE(Deref(Game()._undoButton.get()).activeSelf());
}

}  // namespace
}  // namespace checkers::testing
