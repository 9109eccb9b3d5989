// The game in a web browser: the device services of the page, the scene runtime with the game's
// scenes, and the loop that the page calls at each animation frame, after each pointer event and at
// each resize. One thread: the computer searches inline (Hard answers within milliseconds), and the
// house-ad network serves its loads inline too, so any static host can serve the page.

#include <emscripten.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "art/Art.h"
#include "engine/Engine.h"
#include "frontend/FrameClock.h"
#include "frontend/PointerInput.h"
#include "frontend/SceneLook.h"
#include "frontend/SceneSurvey.h"
#include "frontend/ScreenMapping.h"
#include "frontend/SystemRandom.h"
#include "housead/HouseAdNetwork.h"
#include "match/MyGameManager.h"
#include "scenes/Scenes.h"
#include "web/CanvasRenderer.h"
#include "web/WebServices.h"

namespace checkers {
namespace {

class WebGame {
  public:
    explicit WebGame(double clockRate)
        : prefs_(log_), device_(log_), ads_({}, HouseAdThreads::Inline), clock_(clockRate) {}

    void Start(double cssW, double cssH, double pixelRatio) {
        // Every picture is made before the first frame, on this one thread, so no scene's first
        // showing pays for its pictures.
        art::DrawAllAhead(false);
        engine_ = std::make_unique<Engine>(platform_);
        ads_.Attach(*engine_);
        log_.Plain("Game started");
        RegisterScenes(*engine_);
        Resize(cssW, cssH, pixelRatio);
        relayoutDue_ = false;  // the scene is built for this size
        engine_->LoadScene(0);
    }

    void Resize(double cssW, double cssH, double pixelRatio) {
        const double ratio = pixelRatio > 0.0 ? pixelRatio : 1.0;
        const int pointsW = std::max(1, static_cast<int>(cssW + 0.5));
        const int pointsH = std::max(1, static_cast<int>(cssH + 0.5));
        mapping_ = ScreenMapping(pointsW, pointsH, std::max(1, static_cast<int>(cssW * ratio + 0.5)),
                                 std::max(1, static_cast<int>(cssH * ratio + 0.5)));
        if (engine_->screenSize() != mapping_.layoutSize())
            relayoutDue_ = true;
        engine_->SetScreenSize(mapping_.layoutSize());
        mustDraw_ = true;
    }

    void Pointer(int action, bool touch, int id, double x, double y) {
        const PointerAction what = action == 0   ? PointerAction::Down
                                   : action == 1 ? PointerAction::Move
                                                 : PointerAction::Up;
        input_.Push({what, touch ? PointerSource::Touch : PointerSource::Mouse, id,
                     mapping_.PointToLayout(static_cast<float>(x), static_cast<float>(y))});
    }
    void CancelPointer() { input_.Cancel(); }
    void Back() { ++backPresses_; }
    void Redraw() { mustDraw_ = true; }
    void StartSound(int sampleRate) { audio_.Start(sampleRate); }

    // One frame at `nowMillis` of the page's clock: the engine catches up, the taps and back presses
    // since the last frame are made, and the scene is drawn if what it shows changed. Gives how long
    // the page may wait before the next frame, in milliseconds.
    int Frame(double nowMillis) {
        const double frameStart = emscripten_get_now();
        const std::int64_t engineBefore = engine_->nowMicros();
        engine_->Advance(clock_.Tick(static_cast<std::int64_t>(nowMillis * 1000.0)));
        if (engine_->nowMicros() != engineBefore)
            relayoutDue_ = false;
        for (const Vec2 tap : input_.TakeTaps())
            engine_->TapAt(tap);
        for (; backPresses_ > 0; --backPresses_)
            PressBack(*engine_);

        const std::optional<Vec2> held = input_.held();
        const GameObject* pressed = held ? PressedControl(*engine_, *held) : nullptr;
        const std::uint64_t digest = DrawDigest(*engine_, pressed);
        if (!relayoutDue_ && (mustDraw_ || digest != lastDigest_)) {
            renderer_.Draw(*engine_, mapping_, pressed);
            lastDigest_ = digest;
            mustDraw_ = false;
            ++framesDrawn_;
        }
        const double frameMillis = emscripten_get_now() - frameStart;
        // The first frame pays for the scene's build and is counted on its own.
        if (framesDrawn_ > 1)
            longestFrameMillis_ = std::max(longestFrameMillis_, frameMillis);

        const std::optional<std::int64_t> wake = engine_->NextWakeMicros();
        int wait = clock_.WaitMillis(wake ? std::optional<std::int64_t>(*wake - engine_->nowMicros())
                                          : std::nullopt);
        if (relayoutDue_)
            wait = FrameClock::kShortestWaitMillis;
        return wait;
    }

    const std::string& Layout() {
        listing_ = LayoutListing(*engine_, mapping_);
        return listing_;
    }
    const std::string& Stats() {
        // The heap in use, beside the wasm memory the page reads: the memory only ever grows, the heap
        // in use shows whether anything is kept that should have gone.
        const struct mallinfo heap = mallinfo();
        listing_ = "longest_frame_ms " + std::to_string(longestFrameMillis_) + "\nframes_drawn " +
                   std::to_string(framesDrawn_) + "\nheap_in_use_bytes " + std::to_string(heap.uordblks) + "\n";
        return listing_;
    }
    long framesDrawn() const { return framesDrawn_; }
    void ResetStats() { longestFrameMillis_ = 0.0; }

  private:
    ConsoleLog log_;
    BrowserPreferenceStore prefs_;
    BrowserAudio audio_;
    BrowserDevice device_;
    SystemRandom random_;
    // The game's own ad network stands in for an advertising SDK: it shows the game's house cards.
    HouseAdNetwork ads_;
    Platform platform_{log_, prefs_, audio_, device_, random_, &ads_};
    std::unique_ptr<Engine> engine_;
    ScreenMapping mapping_;
    PointerInput input_;
    FrameClock clock_;
    CanvasRenderer renderer_;
    bool mustDraw_ = true;
    // As in the window: after a change of size the frame waits for the step that lays the scene out
    // again, so it never shows (or lists) the old places.
    bool relayoutDue_ = false;
    int backPresses_ = 0;
    std::uint64_t lastDigest_ = 0;
    long framesDrawn_ = 0;
    double longestFrameMillis_ = 0.0;
    std::string listing_;
};

std::unique_ptr<WebGame> game;

}  // namespace
}  // namespace checkers

using checkers::game;

extern "C" {

// `clockRate` is the developers' fast-forward (1 for play), as the window's CHECKERS_CLOCK_RATE.
EMSCRIPTEN_KEEPALIVE int checkers_start(double cssW, double cssH, double pixelRatio, double clockRate) {
    if (game)
        return 1;
    game = std::make_unique<checkers::WebGame>(clockRate >= 1.0 && clockRate <= 100.0 ? clockRate : 1.0);
    game->Start(cssW, cssH, pixelRatio);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void checkers_resize(double cssW, double cssH, double pixelRatio) {
    if (game)
        game->Resize(cssW, cssH, pixelRatio);
}

// action 0 down, 1 move, 2 up; a position in CSS pixels of the page.
EMSCRIPTEN_KEEPALIVE void checkers_pointer(int action, int touch, int id, double x, double y) {
    if (game)
        game->Pointer(action, touch != 0, id, x, y);
}

EMSCRIPTEN_KEEPALIVE void checkers_cancel_pointer() {
    if (game)
        game->CancelPointer();
}

EMSCRIPTEN_KEEPALIVE void checkers_back() {
    if (game)
        game->Back();
}

EMSCRIPTEN_KEEPALIVE void checkers_redraw() {
    if (game)
        game->Redraw();
}

EMSCRIPTEN_KEEPALIVE void checkers_start_sound(int sampleRate) {
    if (game)
        game->StartSound(sampleRate);
}

EMSCRIPTEN_KEEPALIVE int checkers_frame(double nowMillis) {
    return game ? game->Frame(nowMillis) : checkers::FrameClock::kIdleWaitMillis;
}

EMSCRIPTEN_KEEPALIVE double checkers_frames_drawn() {
    return game ? static_cast<double>(game->framesDrawn()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE const char* checkers_layout() {
    return game ? game->Layout().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* checkers_stats() {
    return game ? game->Stats().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void checkers_reset_stats() {
    if (game)
        game->ResetStats();
}

}  // extern "C"
