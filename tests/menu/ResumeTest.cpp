// A match kept between runs: saved at every step, taken up again from the menu, and a saved match that
// cannot be read left aside.

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "match/Board.h"
#include "match/MatchRecord.h"
#include "match/MyGameManager.h"
#include "match/Piece.h"
#include "rules/Fen.h"

namespace checkers::testing {
namespace {

// Resumes saved checkers matches from the menu and checks that play goes on as if it had never
// stopped. A test writes a MatchRecord as text into the fake match store, starts a run, taps
// ResumeMatch and lets the pending scene change run before it looks at the board. The store
// belongs to the fixture and not to a run, so what one run saves is what the next Start() finds.
// The helpers turn board coordinates into a character to compare or an object to tap. At falls
// back to the start position when its FEN does not parse.
Position At(std::string_view fen) {
    std::string error;
    return ParseFen(fen, error).value_or(StartPosition());
}

// Two people; Bottom's man on 22 is halfway through taking 18 and then 10.
MatchRecord ChainUnderWay(std::string_view fen = "W:W22:B18,10,3") {
    MatchRecord record;
    record.rules = {true, true, true};
    record.start = At(fen);
    // Step plays from now, and a loaded record whose moves do not lead from start to now is
    // refused, so both must hold the same position before the first step.
    record.now = record.start;
    // The man jumps from 22 over 18 to 15 and has 10 still to take, hence true for both flags.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(record.Step(22, 15, true, true));
    return record;
}

// One character for a square: '?' without a tile, 'k' for a lit capture landing, '.' when empty, b
// or t for a man, B or T for a king. The highlight is tested before the piece, so a lit square
// reads as 'k' whatever stands there.
char Square(int i, int j) {
    const Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr)
        return '?';
    if (tile->status == Tile::Status::HighlightKill)
        return 'k';
    const Piece* piece = Board::PieceAt(i, j);
    if (piece == nullptr)
        return '.';
    // The owner comes from the tile's status, not from the piece; a piece on a tile with another
    // status reads as Top's.
    const bool bottom = tile->status == Tile::Status::PieceBottom;
    return piece->isKing ? (bottom ? 'B' : 'T') : (bottom ? 'b' : 't');
}

// Throws instead of returning an empty record, so that a missing controller fails the test by name
// and not through a confusing comparison later.
MatchRecord RecordNow() {
    const MyGameManager* game = MyGameManager::instance.get();
    if (game == nullptr)
        throw std::runtime_error("no match controller");
    return game->Record();
}

// Looks the piece up by where it stands now, so call it after the moves that bring it there.
GameObject& PieceObject(int i, int j) {
    Piece* piece = Board::PieceAt(i, j);
    if (piece == nullptr)
        throw std::runtime_error("no piece on " + std::to_string(i) + "," + std::to_string(j));
    return piece->object();
}

// The landing to tap; an empty square has a tile but no piece, so PieceObject would throw for it.
GameObject& SquareObject(int i, int j) {
    Tile* tile = Board::TileAt(i, j);
    if (tile == nullptr)
        throw std::runtime_error("no square " + std::to_string(i) + "," + std::to_string(j));
    return tile->object();
}

class ResumeTest : public MenuTest {
  protected:
    void SetUp() override { fakes.prefs.SetInt("CONSENT", 1); }
};

TEST_F(ResumeTest, StepsAreSavedAsTheyComeAndAResumedChainGoesOnWhereItWasLeft) {
    fakes.matches.saved = ChainUnderWay().Save();
    GameRun& first = Start();
    ASSERT_TRUE(first.Shown("ResumeMatch"));
    EXPECT_EQ(first.TextOf("_resumeMatch"), "Continue match");
    ASSERT_TRUE(first.Tap("ResumeMatch"));
    first.engine.RunPending();
    EXPECT_EQ(first.engine.sceneIndex(), 1);
    // The capturing man stands where the chain left it, its next landing lit; nothing else moves.
    EXPECT_EQ(Square(4, 5), 'b');
    EXPECT_EQ(Square(2, 3), 'k');
    EXPECT_EQ(Square(3, 4), 't');
    EXPECT_EQ(Square(5, 4), '.');
    EXPECT_EQ(Settings::_CurrentTurn, Settings::CurrentTurn::PlayerBottom);

    ASSERT_TRUE(first.driver.Tap(SquareObject(2, 3)));
    first.engine.RunPending();
    const MatchRecord record = RecordNow();
    ASSERT_EQ(record.turns.size(), 1u);
    EXPECT_EQ(TurnText(record.turns[0]), "22x15x6");
    EXPECT_EQ(Settings::_CurrentTurn, Settings::CurrentTurn::PlayerTop);
    // Saved again with the chain done, and it reads back as the match stands.
    ASSERT_TRUE(fakes.matches.saved);
    std::string why;
    EXPECT_EQ(MatchRecord::Load(*fakes.matches.saved, why), record) << why;
    first.Tap("OpenMoveList");
    EXPECT_EQ(first.Get<Text>("_moveList").text, "1. 22x15x6");
    first.Tap("CloseMoveList");

    // A person's step is saved too, and a new match forgets the saved one.
    ASSERT_TRUE(first.driver.Tap(PieceObject(1, 6)));
    ASSERT_TRUE(first.driver.Tap(SquareObject(2, 5)));
    EXPECT_NE(fakes.matches.saved->find("moves 22x15x6 3-7\n"), std::string::npos) << *fakes.matches.saved;
    GameRun& second = Start();
    ASSERT_TRUE(second.Shown("ResumeMatch"));
    // Asked first: kept on cancel, forgotten once the new match is confirmed.
    second.Tap("GoToGameScene");
    ASSERT_TRUE(second.Shown("_newMatchPanel"));
    second.Tap("CloseNewMatch");
    second.engine.RunPending();
    EXPECT_EQ(second.engine.sceneIndex(), 0);
    EXPECT_TRUE(fakes.matches.saved);
    second.Tap("GoToGameScene");
    second.Tap("StartNewMatch");
    second.engine.RunPending();
    EXPECT_FALSE(fakes.matches.saved);
}

TEST_F(ResumeTest, TheComputerThinksAgainWhenItWasItsTurn) {
    MatchRecord record;
    // These two values must come back as _PlayerTop and _topDifficulty.
    record.top = {Settings::WhoIsPlaying::Computer, 4};
    ASSERT_TRUE(record.Step(22, 18, false, false));
    fakes.matches.saved = record.Save();
    GameRun& run = Start();
    run.Tap("ResumeMatch");
    run.engine.RunPending();
    EXPECT_EQ(Settings::_PlayerTop, Settings::WhoIsPlaying::Computer);
    EXPECT_EQ(Settings::_topDifficulty, 4);
    // Nobody taps here. The computer gets two seconds to answer 22-18, which takes the record from
    // one turn to two.
    run.driver.Advance(2.0);
    EXPECT_EQ(RecordNow().turns.size(), 2u);
    EXPECT_EQ(Settings::_CurrentTurn, Settings::CurrentTurn::PlayerBottom);
}

TEST_F(ResumeTest, TheHistoryOfTheDrawRulesGoesOnWithTheMatch) {
    // Two kings to and fro: the start stands for the second time after four moves. They step, so that
    // neither can fly onto the other.
    MatchRecord record;
    record.bottom = {Settings::WhoIsPlaying::Computer, Settings::_NORMAL};
    record.rules.flyingKings = false;
    record.start = At("W:WK29:BK4");
    record.now = record.start;
    for (const auto& [from, to] : {std::pair{29, 25}, {4, 8}, {25, 29}, {8, 4}, {29, 25}, {4, 8}, {25, 29}})
        ASSERT_TRUE(record.Step(from, to, false, false));
    fakes.matches.saved = record.Save();
    GameRun& run = Start();
    run.Tap("ResumeMatch");
    run.engine.RunPending();
    ASSERT_TRUE(run.driver.Tap(PieceObject(2, 7)));
    ASSERT_TRUE(run.driver.Tap(SquareObject(1, 8)));
    // The third time: drawn.
    EXPECT_TRUE(run.Shown("winPanel"));
    EXPECT_EQ(run.Get<Text>("winPanelText").text, "Draw!");
    EXPECT_FALSE(fakes.matches.saved);
    // Counted as the draw it is, and saved as one.
    EXPECT_EQ(fakes.prefs.GetInt("DRAWSNORMAL"), 1);
    EXPECT_EQ(fakes.prefs.GetInt("LOSSESNORMAL"), 0);
    ASSERT_TRUE(run.Tap("OpenMoveListAfterMatch"));
    run.Tap("SaveGame");
    ASSERT_EQ(fakes.documents.files.size(), 1u);
    const std::string& file = fakes.documents.files.begin()->second;
    EXPECT_NE(file.find("[Result \"1/2-1/2\"]"), std::string::npos) << file;
    EXPECT_TRUE(file.ends_with(" 1/2-1/2\n")) << file;
}

// A chain begun is saved as it stands, so a game closed in the middle of it goes on from there.
TEST_F(ResumeTest, AChainUnderWayIsSavedWithTheMatch) {
    MatchRecord record = ChainUnderWay();
    record.turns.clear();
    record.chain = {};
    record.now = record.start;
    fakes.matches.saved = record.Save();
    GameRun& run = Start();
    ASSERT_TRUE(run.Tap("ResumeMatch"));
    run.engine.RunPending();
    ASSERT_TRUE(run.driver.Tap(PieceObject(6, 3)));
    ASSERT_TRUE(run.driver.Tap(SquareObject(4, 5)));
    ASSERT_TRUE(fakes.matches.saved);
    std::string why;
    EXPECT_EQ(MatchRecord::Load(*fakes.matches.saved, why), ChainUnderWay()) << why;
}

TEST_F(ResumeTest, TheEndOfAMatchForgetsItAndTheFinishedGameCanBeSaved) {
    // Taking 10 leaves Top without a piece.
    fakes.matches.saved = ChainUnderWay("W:W22:B18,10").Save();
    GameRun& run = Start();
    run.Tap("ResumeMatch");
    run.engine.RunPending();
    ASSERT_TRUE(run.driver.Tap(SquareObject(2, 3)));
    EXPECT_TRUE(run.Shown("winPanel"));
    EXPECT_FALSE(fakes.matches.saved);

    ASSERT_TRUE(run.Tap("OpenMoveListAfterMatch"));
    fakes.documents.failure = "the disk is full";
    run.Tap("SaveGame");
    EXPECT_EQ(run.Get<Text>("_saveGameResult").text, "The game could not be saved: the disk is full");
    EXPECT_TRUE(fakes.documents.files.empty());
    fakes.documents.failure.clear();
    run.Tap("SaveGame");
    EXPECT_EQ(run.Get<Text>("_saveGameResult").text, "Saved to /documents/\ncheckers-2026-12-25-070509.pdn");
    const std::string& file = fakes.documents.files["checkers-2026-12-25-070509.pdn"];
    // White (Bottom) won: "0-1", as English checkers files count it.
    EXPECT_NE(file.find("[Date \"2026.12.25\"]\n[Round \"?\"]\n[Black \"Person\"]\n[White \"Person\"]\n"
                        "[Result \"0-1\"]\n"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("[SetUp \"1\"]\n[FEN \"W:W22:B10,18\"]\n\n1... 22x15x6 0-1\n"), std::string::npos)
        << file;
}

TEST_F(ResumeTest, ASavedMatchThatCannotBeReadIsLeftAsideAndTheMenuCarriesOn) {
    const std::string good = ChainUnderWay().Save();
    std::string otherPosition = good;
    otherPosition.replace(otherPosition.find("now W:W15"), 9, "now W:W14");
    // A search depth no level has.
    std::string deep = good;
    deep.replace(deep.find("players 0 1 0 1"), 15, "players 0 1 1 40");
    // A kind of player there is not.
    std::string kind = good;
    kind.replace(kind.find("players 0 1 0 1"), 15, "players 0 1 2 1");
    // A chain under way that is a plain step.
    std::string step = good;
    step.replace(step.find("chain 22x15"), 11, "chain 22-15");
    const std::string damaged = "it is damaged";
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is not a saved match"},
        {"garbage\n", "it is not a saved match"},
        {good.substr(0, good.size() - 4), damaged},
        {good + "more\n", damaged},
        {"checkers match 2\n" + good.substr(good.find('\n') + 1),
         "it was saved by a version that keeps matches otherwise"},
        // Moves that do not lead to the position saved with them.
        {otherPosition, damaged},
        {deep, damaged},
        {kind, damaged},
        {step, damaged},
    };
    for (const auto& [text, why] : cases) {
        fakes.matches.saved = text;
        fakes.matches.setAside.clear();
        fakes.log.Clear();
        GameRun& run = Start();
        EXPECT_FALSE(run.Shown("ResumeMatch")) << text;
        EXPECT_TRUE(run.Shown("GoToGameScene"));
        EXPECT_EQ(fakes.matches.setAside, std::vector<std::string>{text});
        EXPECT_FALSE(fakes.matches.saved);
        EXPECT_EQ(fakes.log.Count("The saved match cannot be continued (" + why + "); it is set aside"), 1)
            << text;
    }
}

// A saved match is played again only through the rules' own legal turns: a move the rules do not
// allow, though its piece is there and its landing free, sets the file aside as a damaged one.
TEST_F(ResumeTest, ASavedMatchOfMovesTheRulesDoNotAllowIsSetAside) {
    struct Row {
        const char* what;
        const char* rules;  // mandatory capture, backward capture, flying kings
        const char* start;
        std::vector<std::string> moves;
        std::string chain;  // "-" for none
    };
    const Row rows[] = {
        {"a man three rows on", "1 1 1", "W:W22:B3", {"22-11"}, "-"},
        {"a man sideways", "1 1 1", "W:W21:B3", {"21-24"}, "-"},
        {"a man backwards", "1 1 1", "W:W22:B3", {"22-26"}, "-"},
        {"a king flying without flying kings", "1 1 0", "W:WK22:B3", {"22-11"}, "-"},
        {"a capture of nothing", "1 1 1", "W:W22:B3", {"22x15"}, "-"},
        {"a chain ended with a capture left", "1 1 1", "W:W22:B18,10,3", {"22x15"}, "-"},
        {"a chain under way with nothing left to take", "1 1 1", "W:W22:B18,3", {}, "22x15"},
        {"a step while a capture is due", "1 1 1", "W:W22,29:B18,3", {"29-25"}, "-"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The position the moves would lead to when played as they are written, so that only their
        // legality is wrong.
        const Position start = At(row.start);
        Position now = start;
        std::string moves = "moves";
        const auto squaresOf = [](const std::string& text) {
            Turn turn;
            turn.capture = text.find('x') != std::string::npos;
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t end = text.find_first_of("-x", at);
                turn.squares.push_back(std::stoi(text.substr(at, end - at)));
                at = end == std::string::npos ? text.size() : end + 1;
            }
            return turn;
        };
        for (const std::string& move : row.moves) {
            now = AfterTurn(now, squaresOf(move));
            moves += " " + move;
        }
        if (row.chain != "-")
            now = {AfterTurn(now, squaresOf(row.chain)).grid, now.toMove};
        const std::string text = std::string(MatchRecord::kSavedHeader) + "\nrules " + row.rules +
                                 "\nplayers 0 1 0 1\nstart " + FormatFen(start.grid, start.toMove) +
                                 "\nnow " + FormatFen(now.grid, now.toMove) + "\n" + moves + "\nchain " +
                                 row.chain + "\nend\n";
        std::string why;
        EXPECT_FALSE(MatchRecord::Load(text, why)) << text;
        fakes.matches.saved = text;
        fakes.matches.setAside.clear();
        fakes.log.Clear();
        GameRun& run = Start();
        EXPECT_FALSE(run.Shown("ResumeMatch")) << text;
        EXPECT_EQ(fakes.matches.setAside, std::vector<std::string>{text});
        EXPECT_EQ(fakes.log.Count("The saved match cannot be continued (it is damaged); it is set aside"), 1)
            << text;
        // Where captures may be left, the step is one the match allows.
        if (std::string(row.what) == "a step while a capture is due") {
            std::string optional = text;
            optional.replace(optional.find("rules 1"), 7, "rules 0");
            EXPECT_TRUE(MatchRecord::Load(optional, why)) << why;
        }
    }
}

}  // namespace
}  // namespace checkers::testing

namespace checkers::testing {
namespace {

// A named game's match is saved with its rules on a line of their own and read back with them: its
// whole captures replayed hop by hop, their pieces lifted and the man crowned as the game says. A
// match of the switches is saved as it always was, and a line naming no game is damage.
TEST(SavedMatchTest, ANamedGamesMatchKeepsItsRulesAndItsWholeCaptures) {
    for (int v = 1; v <= 8; ++v) {
        SCOPED_TRACE(v);
        MatchRecord record;
        record.rules = {true, true, true, static_cast<Variant>(v)};
        Position expected = record.start;
        bool captured = false;
        // The longest turn each time, so captures come soon and whole.
        for (int turn = 0; turn < 40; ++turn) {
            const std::vector<Turn> legal = LegalTurns(record.now, record.rules);
            if (legal.empty())
                break;
            const Turn* longest = &legal.front();
            for (const Turn& t : legal)
                if (t.squares.size() > longest->squares.size())
                    longest = &t;
            captured = captured || longest->capture;
            for (std::size_t k = 0; k + 1 < longest->squares.size(); ++k)
                ASSERT_TRUE(record.Step(longest->squares[k], longest->squares[k + 1], longest->capture,
                                        k + 2 < longest->squares.size()));
            expected = AfterTurn(expected, *longest, record.rules);
            ASSERT_EQ(record.now.grid, expected.grid);
        }
        EXPECT_TRUE(captured);
        const std::string text = record.Save();
        EXPECT_NE(text.find("\nvariant " + std::to_string(v) + "\n"), std::string::npos);
        std::string why;
        const std::optional<MatchRecord> read = MatchRecord::Load(text, why);
        ASSERT_TRUE(read) << why << "\n" << text;
        EXPECT_EQ(read->rules.variant, static_cast<Variant>(v));
        EXPECT_EQ(read->now.grid, record.now.grid);
        EXPECT_EQ(read->turns.size(), record.turns.size());
        read->ApplyToSettings();
        EXPECT_EQ(static_cast<int>(Settings::_Variant), v);
        // A line that names no game.
        std::string damaged = text;
        damaged.replace(damaged.find("\nvariant ") + 9, 1, "9");
        EXPECT_FALSE(MatchRecord::Load(damaged, why));
    }
    const MatchRecord custom;
    const std::string text = custom.Save();
    EXPECT_EQ(text.find("variant"), std::string::npos);
    std::string why;
    const std::optional<MatchRecord> read = MatchRecord::Load(text, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->rules.variant, Variant::Custom);
    Settings::ResetStatics();
}

}  // namespace
}  // namespace checkers::testing
