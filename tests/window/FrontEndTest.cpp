/*
 * Runs the front end's plain logic on made-up input: window sizes become a layout, pointer events
 * taps, clock readings frame lengths and waits, search jobs text and back, played moves sentences,
 * arguments and links settings. Where a test walks a table of Case rows, SCOPED_TRACE names the
 * row that failed. PointerInput, FrameClock and MoveAnnouncer keep state between calls, so each
 * row or test makes its own, and the order of calls on it is part of what is checked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "frontend/FrameClock.h"
#include "frontend/MoveAnnouncer.h"
#include "frontend/PointerInput.h"
#include "frontend/ScreenMapping.h"
#include "frontend/SearchMessage.h"
#include "frontend/StartLink.h"
#include "rules/Fen.h"
#include "rules/Search.h"
#include "rules/TileGridView.h"

namespace checkers {
namespace {

TEST(ScreenMappingTest, EveryShapeHoldsTheReferenceScreenAndPointsMapThroughDpi) {
    struct Case {
        int pointsW, pointsH, pixelsW, pixelsH;
        Vec2 layout;
        Vec2 point;  // a window position
        Vec2 inLayout;
    };
    // The rows fit one rule: the scale is the larger of 1080 over the short side and 1920 over the
    // long one. 1024x768 gives 1.41 and 1.875, so the layout is 1920x1440; 540x1260 gives 2 and
    // 1.52, so it is 1080x2520. An empty window still gets a layout, and its points map to 0.
    const Case cases[] = {
        {540, 960, 540, 960, {1080, 1920}, {270, 480}, {540, 960}},     // portrait phone shape
        {960, 540, 960, 540, {1920, 1080}, {960, 540}, {1920, 1080}},   // landscape
        {540, 960, 1080, 1920, {1080, 1920}, {270, 480}, {540, 960}},   // high-DPI: twice the pixels
        {540, 1260, 540, 1260, {1080, 2520}, {270, 630}, {540, 1260}},  // a tall phone: the long side grows
        {800, 800, 800, 800, {1920, 1920}, {400, 0}, {960, 0}},         // square: the long side holds
        {1024, 768, 1024, 768, {1920, 1440}, {512, 384}, {960, 720}},   // a tablet held wide
        {768, 1024, 768, 1024, {1440, 1920}, {384, 512}, {720, 960}},   // and upright
        {0, 0, 0, 0, {1920, 1920}, {0, 0}, {0, 0}},                     // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pointsW << "x" << c.pointsH << " / " << c.pixelsW << "x" << c.pixelsH);
        const ScreenMapping m(c.pointsW, c.pointsH, c.pixelsW, c.pixelsH);
        EXPECT_NEAR(m.layoutSize().x, c.layout.x, 0.01f);
        EXPECT_NEAR(m.layoutSize().y, c.layout.y, 0.01f);
        const Vec2 at = m.PointToLayout(c.point.x, c.point.y);
        EXPECT_NEAR(at.x, c.inLayout.x, 0.01f);
        EXPECT_NEAR(at.y, c.inLayout.y, 0.01f);
        // Back to window points, not pixels: in the high-DPI row 540, 960 returns to 270, 480
        // although the window has 1080x1920 pixels.
        const Vec2 back = m.LayoutToPoint(at);
        EXPECT_NEAR(back.x, c.point.x, 0.01f);
        EXPECT_NEAR(back.y, c.point.y, 0.01f);
    }
    const ScreenMapping touch(540, 960, 1080, 1920);
    // Fractions of the window need no DPI: half of 1080 is 540 and a quarter of 1920 is 480.
    const Vec2 middle = touch.FractionToLayout(0.5f, 0.25f);
    EXPECT_NEAR(middle.x, 540.0f, 0.01f);
    EXPECT_NEAR(middle.y, 480.0f, 0.01f);
}

TEST(ScreenMappingTest, NeighbouringRectanglesShareTheirPixelEdges) {
    // Eight squares of an odd width at a scale that puts edges between pixels: no gaps, no overlaps.
    const ScreenMapping m(487, 866, 487, 866);
    // At 487 pixels for 1080 units a square is about 55.8 pixels wide, so some squares have to
    // come out 55 wide and others 56 for each left edge to meet the last right one. One rounded
    // width for all would leave gaps or overlaps.
    const float cell = 123.7f;
    int right = -1;
    for (int i = 0; i < 8; ++i) {
        const PixelRect r = m.ToPixels({17.3f + cell * static_cast<float>(i), 200.0f, cell, cell});
        if (right >= 0) {
            EXPECT_EQ(r.x, right) << "square " << i;
        }
        EXPECT_GT(r.w, 0);
        right = r.x + r.w;
    }
}

// The id defaults to 1 for mouse and touch alike, so rows that mix them differ in the source
// alone.
PointerEvent Down(PointerSource source, Vec2 at, std::int64_t id = 1) {
    return {PointerAction::Down, source, id, at};
}
PointerEvent Up(PointerSource source, Vec2 at, std::int64_t id = 1) {
    return {PointerAction::Up, source, id, at};
}
PointerEvent Move(PointerSource source, Vec2 at, std::int64_t id = 1) {
    return {PointerAction::Move, source, id, at};
}

TEST(PointerInputTest, EventsBecomeTapsOnRelease) {
    using S = PointerSource;
    struct Case {
        const char* what;
        std::vector<PointerEvent> events;
        std::vector<Vec2> taps;
    };
    // A press belongs to the source and id that made it. In the second-finger row both events of
    // id 2 fall inside the hold of id 1 and vanish; in the last row a mouse release with the same
    // id 1 does not end the touch.
    const Case cases[] = {
        {"a click", {Down(S::Mouse, {10, 10}), Up(S::Mouse, {10, 10})}, {{10, 10}}},
        {"a touch and the mouse events made up for it count once",
         {Down(S::Touch, {5, 6}), Down(S::SyntheticMouse, {5, 6}), Up(S::Touch, {5, 6}),
          Up(S::SyntheticMouse, {5, 6})},
         {{5, 6}}},
        {"two quick clicks in one frame are two taps",
         {Down(S::Mouse, {1, 1}), Up(S::Mouse, {1, 1}), Down(S::Mouse, {2, 2}), Up(S::Mouse, {2, 2})},
         {{1, 1}, {2, 2}}},
        {"the tap lands where the pointer is let go",
         {Down(S::Mouse, {1, 1}), Move(S::Mouse, {8, 9}), Up(S::Mouse, {8, 9})},
         {{8, 9}}},
        {"a second finger is ignored while the first is down",
         {Down(S::Touch, {1, 1}, 1), Down(S::Touch, {50, 50}, 2), Up(S::Touch, {50, 50}, 2),
          Up(S::Touch, {1, 1}, 1)},
         {{1, 1}}},
        {"a release with no press is no tap", {Up(S::Mouse, {3, 3})}, {}},
        {"the mouse does not lift a finger", {Down(S::Touch, {1, 1}), Up(S::Mouse, {1, 1})}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerInput input;
        for (const PointerEvent& e : c.events)
            input.Push(e);
        EXPECT_EQ(input.TakeTaps(), c.taps);
        EXPECT_TRUE(input.TakeTaps().empty()) << "taps are handed out once";
    }
}

TEST(PointerInputTest, HeldPointFollowsThePointerUntilReleaseOrCancel) {
    PointerInput input;
    EXPECT_FALSE(input.held());
    input.Push(Down(PointerSource::Mouse, {4, 4}));
    input.Push(Move(PointerSource::Mouse, {6, 7}));
    ASSERT_TRUE(input.held());
    EXPECT_EQ(*input.held(), (Vec2{6, 7}));
    input.Cancel();
    EXPECT_FALSE(input.held());
    // The release still arrives after a cancel, and must find no press to finish.
    input.Push(Up(PointerSource::Mouse, {6, 7}));
    EXPECT_TRUE(input.TakeTaps().empty()) << "a cancelled press makes no tap";
}

TEST(FrameClockTest, AdvancesByRealTimeClampedAndScaled) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.Tick(1'000'000), 0.0) << "the first frame has no past";
    EXPECT_NEAR(clock.Tick(1'016'000), 0.016, 1e-9);
    // Readings are in microseconds: this one is 30 seconds after the last, and the next goes
    // 16,000 back. Both ends are clamped, so a frame lasts from 0 to the maximum.
    EXPECT_DOUBLE_EQ(clock.Tick(31'016'000), FrameClock::kMaxFrameSeconds) << "a stall is clamped";
    EXPECT_DOUBLE_EQ(clock.Tick(31'000'000), 0.0) << "a clock going back moves nothing";

    FrameClock fast(10.0);
    // A first reading of 0 has to count as a real past, or the next Tick would return 0.
    fast.Tick(0);
    EXPECT_NEAR(fast.Tick(10'000), 0.1, 1e-9);
    // Waits shrink by the speed: at tenfold, 800,000 microseconds of game time pass in 80 real
    // milliseconds.
    EXPECT_EQ(fast.WaitMillis(800'000), 80);
}

TEST(FrameClockTest, SleepsUntilTheNextWakeButLooksInNowAndThen) {
    const FrameClock clock;
    // nullopt means nothing is due. The wait is then the idle one, which also caps the minute
    // asked for at the end.
    EXPECT_EQ(clock.WaitMillis(std::nullopt), FrameClock::kIdleWaitMillis);
    EXPECT_EQ(clock.WaitMillis(0), FrameClock::kShortestWaitMillis) << "due now: soon, but without spinning";
    EXPECT_EQ(clock.WaitMillis(-5'000), FrameClock::kShortestWaitMillis) << "overdue: the same";
    EXPECT_EQ(clock.WaitMillis(12'300), 13) << "rounded up, so the wake is not missed by a hair";
    EXPECT_EQ(clock.WaitMillis(60'000'000), FrameClock::kIdleWaitMillis);
}

// The page's search worker is handed a match as a text: it must choose what the page itself would,
// draws of the match's record included, and hand back every line the search wrote.
TEST(SearchMessageTest, AJobCarriesTheMatchAndItsAnswerTheSearchsLines) {
    std::string error;
    // Kings only, Bottom to move: the record holds a position two moves ago that the search must see.
    const auto before = ParseFen("W:WK30,K26:BK3", error);
    const auto middle = ParseFen("B:WK30,K22:BK3", error);
    const auto now = ParseFen("W:WK30,K22:BK7", error);
    ASSERT_TRUE(before && middle && now) << error;
    MatchHistory match(before->grid, before->toMove);
    match.Record(middle->grid, middle->toMove, TurnMove{{{7, 2}, {6, 3}}});
    match.Record(now->grid, now->toMove, TurnMove{{{1, 6}, {2, 5}}});
    RuleSettings rules;
    rules._CanKingMoveMultipleTiles = RuleSettings::Switch::No;
    rules.depth = 4;
    // The seed is too large for 32 bits, so a number cut short on the way would show.
    SearchJob job{Side::PlayerBottom, rules, std::nullopt, now->grid, 12345678901234ULL, match};
    for (const std::optional<Square> chain : {std::optional<Square>{}, std::optional<Square>{Square{6, 3}}}) {
        job.chainFrom = chain;
        const std::optional<SearchJob> copy = DecodeSearchJob(EncodeSearchJob(job));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->side, job.side);
        EXPECT_EQ(copy->rules._CanKingMoveMultipleTiles, RuleSettings::Switch::No);
        EXPECT_EQ(copy->rules.depth, 4);
        EXPECT_EQ(copy->chainFrom, chain);
        EXPECT_EQ(copy->seed, job.seed);
        EXPECT_EQ(copy->position, job.position);
        ASSERT_TRUE(copy->match);
        ASSERT_EQ(copy->match->Turns(), 2u);
        // Two turns make three positions, from At(0), the start, to At(2), hence the <=.
        for (std::size_t n = 0; n <= 2; ++n) {
            EXPECT_EQ(copy->match->At(n).position, match.At(n).position);
            EXPECT_EQ(copy->match->At(n).move, match.At(n).move);
            EXPECT_EQ(copy->match->At(n).quietTurns, match.At(n).quietTurns);
        }
    }
    // The loop leaves a square in chainFrom, while the direct search below is given none.
    job.chainFrom.reset();
    const GridTileView view(now->grid);
    NullRulesLog quiet;
    // Both searches get the same seed, rules and history, so a different move would point to
    // something lost in the text.
    EXPECT_EQ(
        RunSearchJob(*DecodeSearchJob(EncodeSearchJob(job))).move,
        StoppableBestMove(Side::PlayerBottom, view, rules, job.seed, quiet, std::nullopt, nullptr, &match));

    // The search's lines travel back in their order and level; a line break inside one is a space.
    // A named game's whole capture brings its route.
    SearchAnswer answer{Movement(6, 1, 2, 5, true),
                        {{4, 3}, {2, 5}},
                        {{RulesLog::Level::Warning, "first line"}, {RulesLog::Level::Error, "second\nline"}}};
    const std::optional<SearchAnswer> back = DecodeSearchAnswer(EncodeSearchAnswer(answer));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->move, answer.move);
    EXPECT_EQ(back->route, answer.route);
    // Two, though the second message holds a line break: left in, it would start a third line of
    // the text.
    ASSERT_EQ(back->lines.size(), 2u);
    EXPECT_EQ(back->lines[0], answer.lines[0]);
    EXPECT_EQ(back->lines[1],
              (std::pair<RulesLog::Level, std::string>{RulesLog::Level::Error, "second line"}));

    // Texts that are not whole jobs or answers are refused, not half read.
    const std::string whole = EncodeSearchJob(job);
    for (const std::string& bad :
         {std::string(), whole.substr(0, whole.size() / 2), std::string("job 2 0 0 4 - - 1"),
          std::string("job 0 0 0 4 x 3 1\ngrid")}) {
        EXPECT_FALSE(DecodeSearchJob(bad)) << bad.substr(0, 40);
    }
    EXPECT_FALSE(DecodeSearchAnswer("move 1 2 3"));
    // The move line is the same one that is accepted below, so what is refused here is the unknown
    // line after it.
    EXPECT_FALSE(DecodeSearchAnswer("move 6 1 5 2 0 0\nX what"));
    // A route is made of pairs: 4 3 2 leaves half a square over, and in the next text 9 is off the
    // eight by eight board.
    EXPECT_FALSE(DecodeSearchAnswer("move 6 1 2 5 0 0\nroute 4 3 2"));
    EXPECT_FALSE(DecodeSearchAnswer("move 6 1 2 5 0 0\nroute 4 9"));
    // A move with neither route nor messages is a whole answer.
    EXPECT_TRUE(DecodeSearchAnswer("move 6 1 5 2 0 0\n"));
}

TEST(MoveAnnouncerTest, SaysEachMoveItsCaptureAndCrowningThenTheResultButNotATakeBackInEachLanguage) {
    struct Case {
        Language language;
        const char* move;
        const char* capture;
        const char* crowning;
        const char* captureAndDraw;
    };
    const Case cases[] = {
        {Language::English, "White 27-23", "Black takes 18x27", "White 6-2. Crowned",
         "Black takes 18x27. Draw"},
        {Language::Spanish, "Blancas 27-23", "Negras capturan 18x27", "Blancas 6-2. Coronado",
         "Negras capturan 18x27. Tablas"},
        {Language::Portuguese, "Brancas 27-23", "Pretas capturam 18x27", "Brancas 6-2. Coroada",
         "Pretas capturam 18x27. Empate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        std::string error;
        // White men on 6 and 27 and a black one on 18 are enough for a plain move, a capture and a
        // crowning in three turns.
        const auto start = ParseFen("W:W6,27:B18", error);
        ASSERT_TRUE(start) << error;
        Match match(start->grid, start->toMove);
        MoveAnnouncer announcer;
        EXPECT_EQ(announcer.Next(&match, c.language), std::nullopt)
            << "a match taken up says nothing of what it holds";
        // ASSERT_TRUE leaves only this lambda, not the test, so after a move that is not found the
        // checks below still run.
        const auto play = [&](int from, int to) {
            const SquareAt a = SquareOf(from);
            const SquareAt b = SquareOf(to);
            const std::optional<Movement> hop = match.Find({a.i, a.j}, {b.i, b.j});
            ASSERT_TRUE(hop) << from << "-" << to;
            match.Apply(*hop);
        };
        play(27, 23);
        EXPECT_EQ(announcer.Next(&match, c.language), c.move);
        EXPECT_EQ(announcer.Next(&match, c.language), std::nullopt) << "said once";
        play(18, 27);
        EXPECT_EQ(announcer.Next(&match, c.language), c.capture);
        play(6, 2);
        EXPECT_EQ(announcer.Next(&match, c.language), c.crowning);
        // Leaves one turn, 27-23, so it is Black's move again and 18x27 can be played a second
        // time. That is a new move and has to be said, though the same words were said before.
        match.TakeBackTo(1);
        EXPECT_EQ(announcer.Next(&match, c.language), std::nullopt) << "a move taken back is not said";
        play(18, 27);
        // Ended before Next is called, so the capture and the result come in one text.
        match.End(MatchResult::Drawn, MatchEnding::Repetition);
        EXPECT_EQ(announcer.Next(&match, c.language), c.captureAndDraw);
        EXPECT_EQ(announcer.Next(nullptr, c.language), std::nullopt);
    }
}

TEST(CommandLineTest, OptionsAndMistakes) {
    struct Case {
        std::vector<std::string> args;
        bool help, version, fullScreen;
        std::optional<std::pair<int, int>> size;
        bool error;
    };
    // A row with an error still has its other fields compared, so a refused argument must leave
    // them at their defaults. 96x54 is well formed but refused as too small.
    const Case cases[] = {
        {{}, false, false, false, std::nullopt, false},
        {{"--help"}, true, false, false, std::nullopt, false},
        {{"-h"}, true, false, false, std::nullopt, false},
        {{"--version"}, false, true, false, std::nullopt, false},
        {{"--fullscreen", "--size=960x540"}, false, false, true, std::pair{960, 540}, false},
        {{"--size=960x"}, false, false, false, std::nullopt, true},
        {{"--size=x540"}, false, false, false, std::nullopt, true},
        {{"--size=96x54"}, false, false, false, std::nullopt, true},
        {{"--size=960x540x2"}, false, false, false, std::nullopt, true},
        {{"--size=-960x540"}, false, false, false, std::nullopt, true},
        {{"--colour"}, false, false, false, std::nullopt, true},
        {{"--reduce-motion"}, false, false, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.fullScreen, c.fullScreen);
        EXPECT_EQ(line.size, c.size);
        EXPECT_EQ(!line.error.empty(), c.error) << line.error;
        // Only the last row sets it, so it has no column of its own. joined puts a space after
        // each argument, hence the one at the end here.
        EXPECT_EQ(line.reduceMotion, joined == "--reduce-motion ");
    }
    EXPECT_NE(HelpText("checkers").find("--version"), std::string::npos);
    EXPECT_EQ(VersionText().rfind("checkers ", 0), 0u);
}

TEST(StartLinkTest, RoomCodesAndServersAsHandedIn) {
    // A join link or --join: the code's letters only, in upper case; anything else opens no room.
    const std::pair<const char*, const char*> codes[] = {
        {"ABCDEFGH", "ABCDEFGH"},
        {"abcd-efgh", "ABCDEFGH"},
        {" AbCd EfGh ", "ABCDEFGH"},
        {"", ""},
        {"ABCD1234", ""},
        {"ABCD%20EF", ""},
        {"ABCD\"}", ""},
        {"\xc3\x89"
         "CDEFGH",
         ""},
        {"ABCDEFGHJKMNPQRST", ""},
        {"ABCDEFGHJKMNPQRS", "ABCDEFGHJKMNPQRS"},
    };
    // Spaces and hyphens are dropped, while a digit, a sign, an accented letter or a seventeenth
    // letter refuses the whole code. The two accented bytes stand in a literal of their own
    // because a hex escape would swallow the C, D, E and F after it.
    for (const auto& [given, code] : codes)
        EXPECT_EQ(StartJoinCode(given), code) << given;

    // The page plays on the server that served it.
    EXPECT_EQ(PageServerSocket("http:", "127.0.0.1:8080"), "ws://127.0.0.1:8080/ws");
    // A secure page gets a secure socket. A file: page or a missing host names no server, and the
    // result is an empty string.
    EXPECT_EQ(PageServerSocket("https:", "checkers.example"), "wss://checkers.example/ws");
    EXPECT_EQ(PageServerSocket("file:", ""), "");
    EXPECT_EQ(PageServerSocket("http:", ""), "");

    // The window's --server.
    const std::pair<const char*, std::optional<std::string>> servers[] = {
        {"127.0.0.1:8080", "ws://127.0.0.1:8080/ws"},
        {"games.example", "ws://games.example:8080/ws"},
        {"my-box.local:65535", "ws://my-box.local:65535/ws"},
        {"host:1", "ws://host:1/ws"},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:080", std::nullopt},
        {"host:", std::nullopt},
        {":8080", std::nullopt},
        {"host:80x", std::nullopt},
        {"ws://host:8080", std::nullopt},
        {"host/ws:8080", std::nullopt},
        {"-host:8080", std::nullopt},
        {"[::1]:8080", std::nullopt},
    };
    // Without a colon the port becomes 8080, but a colon needs a port after it. Ports run from 1
    // to 65535 with no leading zero; a scheme, a path, a leading hyphen or an IPv6 address in
    // brackets is refused.
    for (const auto& [given, socket] : servers)
        EXPECT_EQ(ServerSocket(given), socket) << given;
}

TEST(CommandLineTest, ServerAndRoomToJoin) {
    struct Case {
        std::vector<std::string> args;
        std::string server, joinCode;
        bool error;
    };
    const std::string fallback = "ws://127.0.0.1:8080/ws";
    // StartJoinCode gives an empty string for no room, but once --join is given that is a mistake:
    // 12345678 and an empty value both fail. A value may follow as the next argument or after the
    // equals sign.
    const Case cases[] = {
        {{}, fallback, "", false},
        {{"--server", "10.0.0.2:9000"}, "ws://10.0.0.2:9000/ws", "", false},
        {{"--server=box:81", "--join=abcd-efgh"}, "ws://box:81/ws", "ABCDEFGH", false},
        {{"--join", "ABCDEFGH", "--fullscreen"}, fallback, "ABCDEFGH", false},
        {{"--server"}, fallback, "", true},
        {{"--server", "box:http"}, fallback, "", true},
        {{"--join"}, fallback, "", true},
        {{"--join", "12345678"}, fallback, "", true},
        {{"--join="}, fallback, "", true},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(!line.error.empty(), c.error) << line.error;
        // What a failed parse leaves in server and joinCode is not checked here.
        if (c.error)
            continue;
        EXPECT_EQ(line.server, c.server);
        EXPECT_EQ(line.joinCode, c.joinCode);
    }
    // The value is the option's own: "--join --fullscreen" is not a room named FULLSCREEN.
    EXPECT_FALSE(ParseCommandLine({"--join", "--fullscreen"}).error.empty());
    EXPECT_NE(HelpText("checkers").find("--server HOST:PORT"), std::string::npos);
}

}  // namespace
}  // namespace checkers
