/*
 * Opens the game's window, turns SDL events into input for the frame loop, and draws a frame
 * whenever that loop says one is due. Open builds the window, its renderer and the scene renderer;
 * Run then sizes the scene to the window, loads it and cycles through waiting, handling events,
 * stepping and drawing until running_ turns false. The mapping set by UpdateMapping ties the parts
 * together: Handle converts pointer positions through it, drawing uses it, and it has to be set
 * before the first event or frame. What one pass did decides how long the next one may sleep.
 */
#include "desktop/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

#include "art/Art.h"
#include "desktop/SceneRenderer.h"
#include "engine/Engine.h"
#include "frontend/SceneSurvey.h"
#include "platform/Log.h"

namespace checkers {
namespace {

// A phone held upright, 9 wide by 16 high, as large as the screen comfortably allows.
std::pair<int, int> PhoneShape() {
    // These bounds stand when neither display query fills them in; they give a window of 396 by
    // 704.
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        SDL_GetDisplayBounds(0, &usable);
    int h = usable.h * 88 / 100;
    int w = h * 9 / 16;
    // On a narrow screen the width decides instead: a usable area of 400 by 900 first gives 445 by
    // 792, which is over 360, so the result is 360 by 640.
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
    // 270 by 480 is again 9 to 16, so a tiny screen keeps the shape, even if the window then
    // overflows it.
    return {std::max(w, 270), std::max(h, 480)};
}

void SetIcon(SDL_Window* window) {
    const Picture icon = art::Icon("game-icon");
    const auto pixels = icon.pixels();
    if (pixels.empty())
        return;
    // The surface borrows the picture's pixels without copying them, so `icon` has to outlive it.
    // The row length is four bytes per pixel, with no padding.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), icon.width(),
                                           icon.height(), 32, icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface != nullptr) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

// A GPU's device node. Without one, a GL renderer would be a CPU emulation of a GPU (Mesa's llvmpipe
// under a virtual display or a bare virtual machine): slower to start and several times larger than
// SDL's own software drawing, which is plenty for a board.
bool HasGraphicsDevice() {
    // With an error code given, a missing /dev/dri yields an empty listing instead of an
    // exception, and the search goes on to the NVIDIA node.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // A match at position 0 is a prefix test: "renderD128" counts, "card0" does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

std::optional<FocusKey> FocusKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return FocusKey::Left;
        case SDLK_RIGHT:
            return FocusKey::Right;
        case SDLK_UP:
            return FocusKey::Up;
        case SDLK_DOWN:
            return FocusKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return FocusKey::Press;
        default:
            return std::nullopt;
    }
}

// The steady clock keeps these spans right when the system's time of day is changed.
std::int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

GameWindow::GameWindow(const WindowOptions& options, Log& log)
    : options_(options), log_(log), loop_(options.clockRate) {
    loop_.SetReducedMotion(options.reduceMotion);
}

// On a failure `error` is filled and null returned; the destructor of `made` then releases
// whatever had been created by that point.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, Fonts& fonts, Log& log,
                                             std::string& error) {
    std::unique_ptr<GameWindow> made(new GameWindow(options, log));
    const auto [w, h] = options.size.value_or(PhoneShape());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    made->window_ = SDL_CreateWindow("Checkers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (made->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(made->window_, 270, 270);
    SetIcon(made->window_);
    // SDL_RENDER_DRIVER in the environment, SDL's own setting, still decides when it is given.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && !HasGraphicsDevice()) {
        log.Plain("No graphics device: the window is drawn in software");
        // SDL may otherwise put a window's software surface on screen through an accelerated
        // renderer. The hint has to be set before the software renderer below is created;
        // renderer_ is still null here, which leads there.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        made->renderer_ =
            SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (made->renderer_ == nullptr) {
        // No GPU (a remote desktop, a virtual display): software drawing is quick enough for a board.
        made->renderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (made->renderer_ == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    made->scene_ = std::make_unique<SceneRenderer>(made->renderer_, fonts, log);
    return made;
}

GameWindow::~GameWindow() {
    scene_.reset();  // its textures belong to the renderer
    // A renderer draws into its window, so it goes first. Either may be null when Open gave up
    // halfway.
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

// Window sizes and mouse positions come in points, drawing in pixels; on a high-density screen 540
// points may be 1080 pixels. If the output size cannot be had, one pixel per point is assumed.
void GameWindow::UpdateMapping(Engine& engine) {
    int pointsW = 0;
    int pointsH = 0;
    int pixelsW = 0;
    int pixelsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    if (SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH) != 0) {
        pixelsW = pointsW;
        pixelsH = pointsH;
    }
    mapping_ = ScreenMapping(pointsW, pointsH, pixelsW, pixelsH);
    loop_.Resize(engine, mapping_.layoutSize());
}

void GameWindow::Handle(const SDL_Event& event, Engine& engine) {
    // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. They are marked as
    // synthetic so that they can be told apart from a real mouse and from the finger events for
    // the same touch.
    auto mouse = [&](PointerAction action, Uint32 which, std::int64_t id, int x, int y) {
        const PointerSource source =
            which == SDL_TOUCH_MOUSEID ? PointerSource::SyntheticMouse : PointerSource::Mouse;
        loop_.input().Push(
            {action, source, id, mapping_.PointToLayout(static_cast<float>(x), static_cast<float>(y))});
    };
    // Finger positions arrive as fractions of the window, not points, hence the other conversion.
    // Each finger keeps its own id from down to up.
    auto finger = [&](PointerAction action, const SDL_TouchFingerEvent& f) {
        loop_.input().Push({action, PointerSource::Touch, static_cast<std::int64_t>(f.fingerId),
                            mapping_.FractionToLayout(f.x, f.y)});
    };
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                mouse(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                      event.button.which, SDL_BUTTON_LEFT, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag with the left button held; plain hovering pushes
            // nothing.
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
                mouse(PointerAction::Move, event.motion.which, SDL_BUTTON_LEFT, event.motion.x,
                      event.motion.y);
            break;
        case SDL_FINGERDOWN:
            finger(PointerAction::Down, event.tfinger);
            break;
        case SDL_FINGERMOTION:
            finger(PointerAction::Move, event.tfinger);
            break;
        case SDL_FINGERUP:
            finger(PointerAction::Up, event.tfinger);
            break;
        case SDL_KEYDOWN:
            // An arrow held down goes on moving the focus; everything else acts once per press.
            if (const std::optional<FocusKey> key = FocusKeyOf(event.key.keysym.sym);
                key && (event.key.repeat == 0 || *key != FocusKey::Press)) {
                loop_.Key(*key);
                break;
            }
            // A held Enter or Space ends here: its repeats fail the test above, so one press acts
            // once.
            if (event.key.repeat != 0)
                break;
            // Key codes are lower case whatever Shift does, so SDLK_c types 'A' + 2, 'C'. Letters
            // with Ctrl, Alt or the GUI key are passed over, which lets Ctrl+Q reach its branch
            // below.
            if (const SDL_Keycode sym = event.key.keysym.sym;
                sym >= SDLK_a && sym <= SDLK_z &&
                (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
                // Letters type a room's code where the screen shows its keys.
                loop_.Type(static_cast<char>('A' + (sym - SDLK_a)));
            } else if (sym == SDLK_BACKSPACE) {
                loop_.Type('\b');
            } else if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
                loop_.Back();
            } else if (event.key.keysym.sym == SDLK_F11) {
                ToggleFullScreen();
            } else if (event.key.keysym.sym == SDLK_q && (event.key.keysym.mod & KMOD_CTRL) != 0) {
                running_ = false;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SDL sends this event for the program's own size changes too, so
                    // ToggleFullScreen need not update the mapping itself.
                    UpdateMapping(engine);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    // The window's contents may be gone although nothing in the game changed, so a
                    // redraw is forced.
                    loop_.MustDraw();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_LEAVE:
                    // The release of a press under way may now go to another window and never
                    // arrive here.
                    loop_.input().Cancel();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void GameWindow::ToggleFullScreen() {
    // The desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test recognises
    // both kinds.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    // The size has to be read before the switch, as afterwards it would be that of the screen.
    if (!full)
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log_.Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // Back to the size it had: without a window manager nobody else restores it.
    if (full && windowedW_ > 0)
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
}

void GameWindow::Run(Engine& engine) {
    UpdateMapping(engine);
    loop_.SceneBuilt();  // the scene is built for this size
    engine.LoadScene(0);
    const auto epoch = std::chrono::steady_clock::now();
    int waitMillis = 0;
    while (running_) {
        SDL_Event event;
        // Sleeps until an event comes or the wait runs out; a frame still owed makes it return at
        // once.
        if (SDL_WaitEventTimeout(&event, loop_.drawOwed() ? 0 : waitMillis) != 0) {
            Handle(event, engine);
            // Emptying the queue before stepping lets a burst of mouse motion cost one step and at
            // most one frame.
            while (SDL_PollEvent(&event) != 0)
                Handle(event, engine);
        }
        // Leaves before another step or frame once a quit has been handled.
        if (!running_)
            break;
        const auto frameStart = std::chrono::steady_clock::now();
        ++loops_;
        // Step gets the time since the loop began, in microseconds. A pass with nothing due draws
        // nothing, so loops_ can run well ahead of framesDrawn_.
        if (const FrameLoop::Due due = loop_.Step(engine, MicrosSince(epoch)); due.draw) {
            scene_->Draw(engine, mapping_, due);
            SDL_RenderPresent(renderer_);
            loop_.Drawn();
            ++framesDrawn_;
            // A negative value means not yet measured. The time runs from options_.started to just
            // after the first present, so it includes whatever start-up lay between.
            if (firstFrameMillis_ < 0.0)
                firstFrameMillis_ = static_cast<double>(MicrosSince(options_.started)) / 1e3;
            if (!options_.layoutFile.empty())
                WriteLayout(engine);
        }
        // Covers the step, the drawing, the present with any wait for the display, and the layout
        // listing when one is written.
        const double frameMillis = static_cast<double>(MicrosSince(frameStart)) / 1e3;
        // The first frame pays for the scene's build and is counted on its own.
        if (framesDrawn_ > 1)
            longestFrameMillis_ = std::max(longestFrameMillis_, frameMillis);

        waitMillis = loop_.WaitMillis(engine);
    }
    WriteStats();
}

void GameWindow::WriteLayout(const Engine& engine) const {
    // Replaced whole, so a reader never sees half a listing.
    const std::filesystem::path partial = options_.layoutFile.string() + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename puts the file in
        // place. The partial file lies in the same folder, which keeps the rename within one file
        // system.
        std::ofstream out(partial, std::ios::trunc);
        out << LayoutListing(engine, mapping_);
    }
    std::error_code ignored;
    // A failed rename leaves the previous listing standing and the game running.
    std::filesystem::rename(partial, options_.layoutFile, ignored);
}

void GameWindow::WriteStats() const {
    if (options_.statsFile.empty())
        return;
    std::ofstream out(options_.statsFile, std::ios::trunc);
    out << "first_frame_ms " << firstFrameMillis_ << '\n'
        << "longest_frame_ms " << longestFrameMillis_ << '\n'
        << "frames_drawn " << framesDrawn_ << '\n'
        << "loops " << loops_ << '\n';
}

}  // namespace checkers
