// Drawing into an offscreen surface with SDL's software renderer: no display needed.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>

#include "Fakes.h"
#include "art/Art.h"
#include "desktop/Fonts.h"
#include "desktop/SceneRenderer.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"

namespace checkers {
namespace {

constexpr int kW = 216;  // a fifth of the layout's 1080 units
constexpr int kH = 384;

// Turns a position and size into a layout with zero anchors, so the numbers are layout units from
// the parent's top left.
RectLayout Box(float x, float y, float w, float h) {
    return {{0, 0}, {0, 0}, {x, y}, {x + w, y + h}};
}

// Each test gets a fresh surface, renderer, font set and scene renderer, while SDL_ttf is started
// once for the whole suite. A test builds objects in the engine, calls Draw and reads pixels back
// with At; positions are in layout units, five to a pixel.
class RendererTest : public ::testing::Test {
  protected:
    // Fonts can be opened only after TTF_Init, so this runs before any SetUp, and TTF_Quit comes
    // after the last TearDown has released them.
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which is what
        // At relies on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        fonts = std::make_unique<Fonts>(FindGameFont());
        scene = std::make_unique<SceneRenderer>(renderer, *fonts, fakes.log);
        // The engine gets the layout size and not the pixel size, so the tests can place objects
        // in layout units.
        engine.SetScreenSize(mapping.layoutSize());
    }
    // Taken down in reverse order of use: the scene renderer uses the fonts and the renderer, and
    // the software renderer draws into the surface, which therefore goes last.
    void TearDown() override {
        scene.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // The colour at a layout point after drawing.
    std::array<int, 3> At(Vec2 layout) const {
        // Truncates to the pixel that holds the point: (250, 45) times 0.2 is pixel (50, 9).
        const int x = static_cast<int>(layout.x * mapping.pixelsPerUnit());
        const int y = static_cast<int>(layout.y * mapping.pixelsPerUnit());
        // Rows are stepped by pitch, in bytes, since a surface row may be longer than its width
        // times four.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    void Draw(const GameObject* pressed = nullptr) {
        scene->Draw(engine, mapping, {pressed});
        // SDL may queue drawing commands; presenting flushes them, so the surface holds the
        // finished frame before At reads it.
        SDL_RenderPresent(renderer);
    }

    FakePlatform fakes;
    Engine engine{fakes.platform};
    ScreenMapping mapping{kW, kH, kW, kH};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Fonts> fonts;
    std::unique_ptr<SceneRenderer> scene;
};

TEST_F(RendererTest, ImagesPicturesPressedButtonsAndTogglesLookAsTheyShould) {
    GameObject& square = engine.CreateObject("square");
    square.SetLayout(Box(0, 0, 500, 500));
    square.AddComponent<Image>().color = {0.7f, 0.4f, 0.21f, 1.0f};
    GameObject& piece = engine.CreateObject("piece", &square);
    piece.SetLayout(Box(50, 50, 400, 400));
    piece.AddComponent<Image>().picture = art::Piece(1, art::PieceKind::BottomMan);
    GameObject& button = engine.CreateObject("button");
    button.SetLayout(Box(600, 0, 400, 300));
    button.AddComponent<Image>().color = {0.2f, 0.8f, 0.2f, 1.0f};
    button.AddComponent<Button>();
    GameObject& rule = engine.CreateObject("rule");
    rule.SetLayout(Box(0, 1000, 1000, 200));
    Toggle& toggle = rule.AddComponent<Toggle>();
    engine.RunPending();

    Draw();
    // Channels are rounded to bytes: 0.7 x 255 = 178.5 gives 179, 0.4 gives 102 and 0.21 x 255 =
    // 53.55 gives 54. The point lies outside the piece, which starts at 50.
    EXPECT_EQ(At({10, 10}), (std::array<int, 3>{179, 102, 54})) << "a plain image is its colour";
    const auto red = At({250, 250});
    EXPECT_GT(red[0], 150) << "the piece's red face is drawn over the square";
    EXPECT_LT(red[1], 80);
    // The point is inside the piece's rectangle but outside its round outline, so transparent
    // pixels must leave the square's colour untouched.
    EXPECT_EQ(At({60, 60}), (std::array<int, 3>{179, 102, 54}))
        << "the piece's clear corner shows the square";
    const auto green = At({800, 150});

    Draw(&button);
    const auto held = At({800, 150});
    EXPECT_LT(held[1], green[1] - 20) << "a held button is drawn darker";

    // The check box sits at the left end; its middle is white when off and marked when on.
    const Vec2 box{100, 1100};
    // Draws again with nothing pressed, so the check box is compared in its ordinary state.
    Draw();
    const auto off = At(box);
    toggle.SetIsOnWithoutNotify(true);
    Draw();
    const auto on = At(box);
    EXPECT_EQ(off, (std::array<int, 3>{250, 250, 250}));
    EXPECT_NE(on, off) << "the check mark shows";

    toggle.interactable = false;
    // Switched off again, so the sample falls on the box's white middle, 250 before, and not on
    // the check mark.
    toggle.SetIsOnWithoutNotify(false);
    Draw();
    EXPECT_LT(At(box)[0], 200) << "a toggle that cannot be used is dimmed";
}

TEST_F(RendererTest, AFingerOnTheBoardLightsTheSquareAndLiftsThePiece) {
    GameObject& square = engine.CreateObject("square");
    square.SetLayout(Box(0, 0, 500, 500));
    square.AddComponent<Image>().color = {0.5f, 0.3f, 0.2f, 1.0f};
    square.AddComponent<Tappable>();
    GameObject& piece = engine.CreateObject("piece", &square);
    piece.SetLayout(Box(50, 50, 400, 400));
    piece.AddComponent<Image>().picture = art::Piece(1, art::PieceKind::BottomMan);
    piece.AddComponent<Tappable>();
    engine.RunPending();

    Draw();
    const auto corner = At({10, 10});
    // The piece's top edge at 50 units is pixel row 10, and this point is in row 9, the nearest
    // one outside it.
    const auto rim = At({250, 45});  // just above the piece's own place
    // Only the piece is passed as pressed; its parent square is lit as a consequence.
    Draw(&piece);
    EXPECT_GT(At({10, 10})[0], corner[0] + 20) << "the square under a held piece is drawn lighter";
    EXPECT_NE(At({250, 45}), rim) << "the held piece is drawn larger than its place";
}

TEST_F(RendererTest, PicturesAndTextsBecomeTexturesOnceAndGoWhenUnused) {
    GameObject& coin = engine.CreateObject("coin");
    // 640 units are 128 pixels here, the same size the cache is asked for further down.
    coin.SetLayout(Box(0, 0, 640, 640));
    Image& image = coin.AddComponent<Image>();
    image.picture = art::Icon("coin");
    GameObject& label = engine.CreateObject("label");
    label.SetLayout(Box(0, 700, 1080, 200));
    Text& text = label.AddComponent<Text>();
    text.text = "Ação: ¿Quién?";
    text.size = 100;
    text.color = {1, 1, 1, 1};
    engine.RunPending();

    Draw();
    TextureCache& cache = scene->textures();
    // One texture for the coin and one for the label.
    EXPECT_EQ(cache.size(), 2u);
    for (int i = 0; i < 5; ++i)
        Draw();
    EXPECT_EQ(cache.size(), 2u) << "drawing again makes no new textures";
    const SizedTexture first = cache.ForPicture(image.picture, 128, 128);
    EXPECT_EQ(cache.ForPicture(image.picture, 128, 128).texture, first.texture);
    // A texture is kept by drawn size as well as by picture, so this request adds a second one for
    // the coin.
    const SizedTexture small = cache.ForPicture(image.picture, 30, 30);
    EXPECT_NE(small.texture, first.texture) << "a much smaller drawing gets a shrunk copy";
    EXPECT_EQ(small.w, 30);
    // The label's size of 100 units is 20 pixels at this scale.
    const SizedTexture words = cache.ForText(text.text, 20, 0, TextAlign::Center);
    EXPECT_GT(words.w, words.h * 3) << "the accented line is rendered";

    // Replaced words: the old texture goes once it has been unused for a while.
    text.text = "Hola";
    // These frames draw the coin at 128 pixels and the new word. The old words and the 30 pixel
    // copy go unused throughout, so both must have been dropped by the end, leaving two textures.
    for (int i = 0; i < 400; ++i)
        Draw();
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(fakes.log.Contains("A text could not be drawn: "));
}

TEST(FitPictureTest, KeepsThePicturesShapeCentred) {
    struct Case {
        int w, h;
        PixelRect where, fitted;
    };
    // The picture takes the largest size of its own shape that fits, centred in what is left: in
    // the first case 60 x 60 at x = 10 + (300 - 60) / 2 = 130. A rectangle that is one pixel off
    // the picture's shape is filled as it is, and a picture without pixels has no shape to keep,
    // so its rectangle comes back unchanged.
    const Case cases[] = {
        {128, 128, {10, 20, 300, 60}, {130, 20, 60, 60}},  // an icon in a wide strip
        {128, 128, {0, 0, 50, 200}, {0, 75, 50, 50}},      // in a tall one
        {160, 160, {5, 5, 65, 64}, {5, 5, 65, 64}},        // a piece on a square a pixel off: as it is
        {200, 100, {0, 0, 100, 100}, {0, 25, 100, 50}},    // a wide picture in a square
        {0, 0, {1, 2, 3, 4}, {1, 2, 3, 4}},                // no pixels
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitPicture(c.w, c.h, c.where), c.fitted)
            << c.w << "x" << c.h << " in " << c.where.w << "x" << c.where.h;
    }
}

TEST_F(RendererTest, LongTextIsWrappedOrShrunkToItsRectangle) {
    GameObject& label = engine.CreateObject("label");
    label.SetLayout(Box(100, 100, 400, 800));
    Text& text = label.AddComponent<Text>();
    // Both labels carry the same words at the same size in rectangles of 400 x 800 units, 80 x 160
    // pixels; wrap is the only setting that differs.
    text.text = "one two three four five six seven eight nine ten";
    text.size = 60;
    text.color = {1, 1, 1, 1};
    text.wrap = true;
    GameObject& other = engine.CreateObject("other");
    other.SetLayout(Box(600, 100, 400, 800));
    Text& single = other.AddComponent<Text>();
    single.text = text.text;
    single.size = text.size;
    single.color = text.color;
    engine.RunPending();
    Draw();

    // Count the rows and columns that have white text pixels in each rectangle.
    auto extent = [&](float left, float width) {
        // The step of 5 units is one pixel, so rows counts pixel rows holding text, and right is
        // the furthest text pixel from the left edge, in layout units.
        int rows = 0;
        int right = 0;
        for (float y = 100; y < 900; y += 5) {
            bool any = false;
            for (float x = left; x < left + width; x += 5) {
                // A red value above 200 counts as text, which leaves out the faint pixels at the
                // letters' smoothed edges.
                if (At({x, y})[0] > 200) {
                    any = true;
                    right = std::max(right, static_cast<int>(x - left));
                }
            }
            rows += any ? 1 : 0;
        }
        return std::pair{rows, right};
    };
    const auto [wrappedRows, wrappedRight] = extent(100, 400);
    const auto [singleRows, singleRight] = extent(600, 400);
    EXPECT_GT(wrappedRows, singleRows * 2) << "the wrapped text takes several lines";
    EXPECT_LE(wrappedRight, 400);
    EXPECT_LE(singleRight, 400) << "a line too long for its place is drawn smaller, not cut off";
    // The line must still use more than three quarters of its width, so shrinking it far too much
    // fails as well.
    EXPECT_GT(singleRight, 300);
}

}  // namespace
}  // namespace checkers

namespace checkers {
namespace {

// A glide is drawn from the engine's time: half way it is between its start and its place, over the
// squares drawn after it; at the end it sits in its place; a fading one is gone.
TEST_F(RendererTest, AGlidingObjectIsDrawnOnItsWayOverItsNeighbours) {
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    GameObject& board = engine.CreateObject("board");
    board.SetLayout(Box(0, 0, 1000, 500));
    GameObject& first = engine.CreateObject("first", &board);
    first.SetLayout(Box(0, 0, 500, 500));
    first.AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1.0f};
    // A child of the first square, so in the plain drawing order the second square, made later,
    // would cover it.
    GameObject& moving = engine.CreateObject("moving", &first);
    moving.SetLayout(Box(0, 0, 500, 500));
    moving.AddComponent<Image>().color = red;
    GameObject& second = engine.CreateObject("second", &board);
    second.SetLayout(Box(500, 0, 500, 500));
    second.AddComponent<Image>().color = blue;
    // It comes from the second square into the first.
    Glide& glide = moving.AddComponent<Glide>();
    // An offset from the object's own place, not a position: it starts 500 units to the right,
    // exactly over the second square.
    glide.from = {500.0f, 0.0f};
    glide.startMicros = engine.nowMicros();
    glide.seconds = 0.2f;

    Draw();
    EXPECT_EQ(At({750, 250}), (std::array<int, 3>{255, 0, 0}));  // over the later square
    // Half of the 0.2 seconds leaves a quarter of the 500 units, so the object covers 125 to 625:
    // x = 100 shows the grey square and x = 600 is red.
    engine.Advance(0.1);
    Draw();
    // A quarter of the way left to go: its left edge near 125.
    EXPECT_EQ(At({100, 250}), (std::array<int, 3>{51, 51, 51}));
    EXPECT_EQ(At({600, 250}), (std::array<int, 3>{255, 0, 0}));
    // Now 0.3 seconds have passed, more than the glide lasts, so the object rests in its place and
    // the second square is uncovered.
    engine.Advance(0.2);
    Draw();
    EXPECT_EQ(At({250, 250}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(At({750, 250}), (std::array<int, 3>{0, 0, 255}));

    // The same glide is used again with no offset, so it fades where it stands; after its full 0.2
    // seconds the grey square shows through.
    glide.startMicros = engine.nowMicros();
    glide.from = {};
    glide.fadeTo = 0.0f;
    engine.Advance(0.2);
    Draw();
    EXPECT_EQ(At({250, 250}), (std::array<int, 3>{51, 51, 51}));
}

}  // namespace
}  // namespace checkers
