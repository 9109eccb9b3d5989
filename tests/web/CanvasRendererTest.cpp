// The page's renderer over a recorder of the page's drawing calls (BrowserCalls.h), built for this
// computer: what a frame draws on the screen's canvas and what on the small canvas of a glide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fakes.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frontend/ScreenMapping.h"
#include "web/BrowserCalls.h"
#include "web/CanvasRenderer.h"

namespace checkers {
namespace {

// The drawing calls of the frames, one word a call: "screen" (the screen's canvas begun again),
// "overlay X Y W H", "hide", "fill R G B" for a box of a colour.
std::vector<std::string> calls;

}  // namespace
}  // namespace checkers

using checkers::calls;

extern "C" {
void checkers_js_begin_frame(int, int, int, int, int) {
    calls.push_back("screen");
}
void checkers_js_end_frame() {}
void checkers_js_begin_overlay(int x, int y, int w, int h) {
    calls.push_back("overlay " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                    std::to_string(h));
}
void checkers_js_hide_overlay() {
    calls.push_back("hide");
}
void checkers_js_fill_rect(int, int, int, int, int r, int g, int b, float) {
    calls.push_back("fill " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
}
void checkers_js_fill_round_rect(int x, int y, int w, int h, int, int r, int g, int b, float a) {
    checkers_js_fill_rect(x, y, w, h, r, g, b, a);
}
void checkers_js_upload_picture(int, const std::uint8_t*, int, int) {}
void checkers_js_forget_picture(int) {}
void checkers_js_draw_picture(int, int, int, int, int, int, int, int, float) {
    calls.push_back("picture");
}
void checkers_js_measure_text(const char*, int, int, int* size) {
    size[0] = size[1] = 10;
}
void checkers_js_draw_text(int, int, int, int, int, int, int, int, float) {
    calls.push_back("text");
}
}

namespace checkers {
namespace {

RectLayout Box(float x, float y, float w, float h) {
    return {{0, 0}, {0, 0}, {x, y}, {x + w, y + h}};
}

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGrey{0.2f, 0.2f, 0.2f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Two squares of a board and a red piece gliding from the second into the first.
class CanvasRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetScreenSize(mapping.layoutSize());
        GameObject& board = engine.CreateObject("board");
        board.SetLayout(Box(0, 0, 1000, 500));
        first = &engine.CreateObject("first", &board);
        first->SetLayout(Box(0, 0, 500, 500));
        first->AddComponent<Image>().color = kGrey;
        GameObject& piece = engine.CreateObject("piece", first);
        piece.SetLayout(Box(100, 100, 300, 300));
        piece.AddComponent<Image>().color = kRed;
        GameObject& second = engine.CreateObject("second", &board);
        second.SetLayout(Box(500, 0, 500, 500));
        second.AddComponent<Image>().color = kBlue;
        glide = &piece.AddComponent<Glide>();
        glide->from = {500.0f, 0.0f};
        glide->startMicros = engine.nowMicros();
        glide->seconds = 0.2f;
    }

    std::vector<std::string> Frame() {
        calls.clear();
        renderer.Draw(engine, mapping, {});
        return calls;
    }
    static bool Has(const std::vector<std::string>& drawn, const std::string& call) {
        for (const std::string& c : drawn) {
            if (c.rfind(call, 0) == 0)
                return true;
        }
        return false;
    }
    // The calls between the first that starts with `from` and the next "overlay"/"hide" or the end.
    static std::vector<std::string> Part(const std::vector<std::string>& drawn, const std::string& from) {
        std::vector<std::string> part;
        bool in = false;
        for (const std::string& c : drawn) {
            if (in && (c.rfind("overlay", 0) == 0 || c == "hide" || c == "screen"))
                break;
            if (in)
                part.push_back(c);
            in = in || c.rfind(from, 0) == 0;
        }
        return part;
    }

    FakePlatform fakes;
    Engine engine{fakes.platform};
    ScreenMapping mapping{216, 384, 216, 384};
    CanvasRenderer renderer;
    GameObject* first = nullptr;
    Glide* glide = nullptr;
};

const std::string kRedFill = "fill 255 0 0";
const std::string kGreyFill = "fill 51 51 51";
const std::string kBlueFill = "fill 0 0 255";

TEST_F(CanvasRendererTest, AGlidesFramesDrawOnlyTheSmallCanvasWhileWhatStandsStillIsUnchanged) {
    // The first frame of the glide draws the squares on the screen and the piece on the overlay.
    std::vector<std::string> drawn = Frame();
    EXPECT_EQ(Part(drawn, "screen"), (std::vector<std::string>{kGreyFill, kBlueFill}));
    EXPECT_TRUE(Has(drawn, "overlay"));
    EXPECT_EQ(Part(drawn, "overlay"), (std::vector<std::string>{kRedFill}));

    // Half way: only the overlay, moved.
    const std::string startedAt = *std::find_if(
        drawn.begin(), drawn.end(), [](const std::string& c) { return c.rfind("overlay", 0) == 0; });
    engine.Advance(0.1);
    drawn = Frame();
    EXPECT_FALSE(Has(drawn, "screen"));
    ASSERT_TRUE(Has(drawn, "overlay"));
    EXPECT_EQ(Part(drawn, "overlay"), (std::vector<std::string>{kRedFill}));
    EXPECT_NE(drawn.front(), startedAt) << "the small canvas goes along with the piece";

    // What stands still changes during the glide: the screen is drawn again, the piece still apart.
    first->GetComponent<Image>()->color = kBlue;
    engine.Advance(0.02);
    drawn = Frame();
    EXPECT_EQ(Part(drawn, "screen"), (std::vector<std::string>{kBlueFill, kBlueFill}));
    EXPECT_EQ(Part(drawn, "overlay"), (std::vector<std::string>{kRedFill}));

    // Arrived: the piece is on the screen's canvas in its place and the overlay goes.
    engine.Advance(0.2);
    drawn = Frame();
    EXPECT_EQ(Part(drawn, "screen"), (std::vector<std::string>{kBlueFill, kRedFill, kBlueFill}));
    EXPECT_TRUE(Has(drawn, "hide"));
    EXPECT_FALSE(Has(drawn, "overlay"));
}

TEST_F(CanvasRendererTest, WhatIsDrawnAfterAGlideOverItsWayKeepsTheWholeFrameOnTheScreen) {
    // A bare box over the board draws nothing, so it leaves the glide on the overlay; a panel with a
    // colour over the board would be drawn under the overlay, so the frame is drawn whole, in order.
    GameObject& bare = engine.CreateObject("bare");
    bare.SetLayout(Box(0, 0, 1000, 500));
    EXPECT_TRUE(Has(Frame(), "overlay"));

    GameObject& panel = engine.CreateObject("panel");
    panel.SetLayout(Box(0, 0, 1000, 500));
    panel.AddComponent<Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<std::string> drawn = Frame();
        EXPECT_EQ(Part(drawn, "screen"),
                  (std::vector<std::string>{kGreyFill, kBlueFill, kRedFill, "fill 0 255 0"}))
            << "frame " << frame;
        EXPECT_FALSE(Has(drawn, "overlay"));
        engine.Advance(0.05);
    }
    // Its first frame on the screen hid the overlay the frame before had shown.
    panel.SetActive(false);
    EXPECT_TRUE(Has(Frame(), "overlay"));
    panel.SetActive(true);
    EXPECT_TRUE(Has(Frame(), "hide"));
}

}  // namespace
}  // namespace checkers
