// The game in a web browser: the device services of the page, the scene runtime with the game's
// scenes, and the loop that the page calls at each animation frame, after each pointer event and at
// each resize. The computer searches in a Web Worker (web/SearchWorkerChooser); the house-ad network
// serves its loads inline, so any static host can serve the page.

#include <emscripten.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/Engine.h"
#include "frontend/FrameLoop.h"
#include "frontend/KeyFocus.h"
#include "frontend/MoveAnnouncer.h"
#include "frontend/SceneSurvey.h"
#include "frontend/ScreenMapping.h"
#include "frontend/ScreenReading.h"
#include "frontend/SystemRandom.h"
#include "housead/HouseAdNetwork.h"
#include "match/MatchNarration.h"
#include "match/MyGameManager.h"
#include "scenes/Scenes.h"
#include "settings/PreferenceKeys.h"
#include "texts/Language.h"
#include "texts/TranslateMenu.h"
#include "web/BrowserCalls.h"
#include "web/BrowserOnlineLink.h"
#include "web/CanvasRenderer.h"
#include "web/SearchWorkerChooser.h"
#include "web/WebServices.h"

namespace checkers {
namespace {

class WebGame {
  public:
    // `guarded`: this tab holds the lock on the preferences (no other tab plays meanwhile).
    WebGame(double clockRate, bool guarded)
        : prefs_(
              log_,
              guarded ? BrowserPreferenceStore::Sharing::Alone : BrowserPreferenceStore::Sharing::Unguarded,
              {std::string(Prefs::Coins.name)}),
          device_(log_),
          ads_({}, HouseAdThreads::Inline),
          loop_(clockRate) {}

    void Start(double cssW, double cssH, double pixelRatio) {
        // Friends play on the server that served the page; a join link opens the friend's room.
        PageStartLink start = ReadPageStartLink(log_);
        platform_.onlineServer = std::move(start.server);
        platform_.joinCode = std::move(start.joinCode);
        platform_.clipboard = &clipboard_;
        engine_ = std::make_unique<Engine>(platform_);
        ads_.Attach(*engine_);
        log_.Plain("Game started");
        // The computer thinks in a Web Worker, so the page keeps drawing and taking taps meanwhile.
        MyGameManager::SetChooserMaker(
            [](ChooserParts parts) { return MakeWorkerChooser(std::move(parts)); });
        RegisterScenes(*engine_);
        Resize(cssW, cssH, pixelRatio);
        loop_.SceneBuilt();  // the scene is built for this size
        engine_->LoadScene(0);
    }

    // The page's size in CSS pixels; the canvas has `pixelRatio` pixels to a CSS pixel.
    void Resize(double cssW, double cssH, double pixelRatio) {
        const double ratio = pixelRatio > 0.0 ? pixelRatio : 1.0;
        const int pointsW = std::max(1, static_cast<int>(cssW + 0.5));
        const int pointsH = std::max(1, static_cast<int>(cssH + 0.5));
        mapping_ = ScreenMapping(pointsW, pointsH, std::max(1, static_cast<int>(cssW * ratio + 0.5)),
                                 std::max(1, static_cast<int>(cssH * ratio + 0.5)));
        loop_.Resize(*engine_, mapping_.layoutSize());
    }

    void Pointer(int action, bool touch, int id, double x, double y) {
        const PointerAction what = action == 0   ? PointerAction::Down
                                   : action == 1 ? PointerAction::Move
                                                 : PointerAction::Up;
        loop_.input().Push({what, touch ? PointerSource::Touch : PointerSource::Mouse, id,
                            mapping_.PointToLayout(static_cast<float>(x), static_cast<float>(y))});
    }
    void CancelPointer() { loop_.input().Cancel(); }
    // The document's copy of the screen: its item `index` was pressed (a screen reader's double tap,
    // Enter on it), or the reader moved to it. The press is a tap through the focus, as Enter's is.
    void PressCopied(int index) {
        if (GameObject* target = CopiedTarget(index)) {
            loop_.focus().FocusOn(*target);
            loop_.Key(FocusKey::Press);
        }
    }
    void FocusCopied(int index) {
        if (GameObject* target = CopiedTarget(index)) {
            loop_.focus().FocusOn(*target);
            loop_.MustDraw();
        }
    }
    void Back() { loop_.Back(); }
    // The browser's back gesture must know at once whether the game took it: when nothing in the game
    // goes back (the menu, no panel open) the browser leaves the page, as a phone leaves an app.
    bool BackNow() { return PressBack(*engine_); }
    void Redraw() { loop_.MustDraw(); }
    void ReducedMotion(bool on) {
        loop_.SetReducedMotion(on);
        loop_.MustDraw();
    }
    void Key(FocusKey key) { loop_.Key(key); }
    void Type(char letter) { loop_.Type(letter); }
    // The name of what the keyboard's focus shows on, or "" when it is not shown.
    const char* Focused() {
        const GameObject* shown = loop_.focus().shown();
        listing_ = shown != nullptr ? shown->name() : std::string();
        return listing_.c_str();
    }
    void StartSound(int sampleRate) { audio_.Start(sampleRate); }
    // What the first screen did not need is made once it shows, one thing a call (the page has one
    // thread: it calls again while idle): the pictures, so no later screen pays for its pictures, and
    // the sound's clips once the sound has started. False when all are made.
    bool MakeAhead() { return art::DrawOneAhead() || audio_.MakeOneClip(); }

    // One frame at `nowMillis` of the page's clock: the engine catches up, the taps and back presses
    // since the last frame are made, and the scene is drawn if what it shows changed. Gives how long
    // the page may wait before the next frame, in milliseconds.
    int Frame(double nowMillis) {
        const double frameStart = emscripten_get_now();
        online_.Poll();
        clipboard_.Poll();
        const FrameLoop::Due due = loop_.Step(*engine_, static_cast<std::int64_t>(nowMillis * 1000.0));
        if (due.draw) {
            renderer_.Draw(*engine_, mapping_, due);
            loop_.Drawn();
            ++framesDrawn_;
            // Only a frame that looks different can say something new.
            copyOwed_ = true;
        }
        // A glide moves nothing that the copy holds: the move is said, and the copy made, once the
        // pieces stand still; the page makes it when it is next idle (CopyNow), so the frame that
        // shows the change does not wait for it.
        if (copyOwed_ && !due.gliding) {
            copyDue_ = true;
            copyFocused_ = due.focused;
            copyOwed_ = false;
        }
        // Each move and the result, for a screen reader.
        MyGameManager* match = MyGameManager::instance.get();
        if (const std::optional<std::string> words =
                announcer_.Next(match ? &match->CurrentMatch() : nullptr, ChooseLanguage(device_)))
            checkers_js_say(words->c_str());
        const double frameMillis = emscripten_get_now() - frameStart;
        // The first frame pays for the scene's build and is counted on its own.
        if (framesDrawn_ > 1)
            longestFrameMillis_ = std::max(longestFrameMillis_, frameMillis);
        return loop_.WaitMillis(*engine_);
    }

    bool CopyDue() const { return copyDue_; }
    void CopyNow() {
        if (!copyDue_)
            return;
        copyDue_ = false;
        CopyScreen(copyFocused_);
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
                   std::to_string(framesDrawn_) + "\nheap_in_use_bytes " + std::to_string(heap.uordblks) +
                   "\npictures_to_draw " + std::to_string(art::PicturesToDraw()) + "\nclips_made " +
                   std::to_string(audio_.clipsMade()) + "\n";
        return listing_;
    }
    long framesDrawn() const { return framesDrawn_; }
    void ResetStats() { longestFrameMillis_ = 0.0; }

  private:
    GameObject* CopiedTarget(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= copied_.size())
            return nullptr;
        return copied_[static_cast<std::size_t>(index)].get();
    }

    // Hands the page the screen in words, one line an item: kind (p text, b button, t toggle), marks (o on, f
    // focused, - none), its place in CSS pixels (x y width height) and its words, tab-separated. The page
    // changes its document only where the words differ.
    void CopyScreen(const GameObject* focused) {
        std::string text;
        copied_.clear();
        for (ReadItem& item : ReadScreen(*engine_, SquareWords)) {
            const Vec2 a = mapping_.LayoutToPoint({item.rect.x, item.rect.y});
            const Vec2 b =
                mapping_.LayoutToPoint({item.rect.x + item.rect.width, item.rect.y + item.rect.height});
            std::replace(item.words.begin(), item.words.end(), '\t', ' ');
            std::string marks = item.on ? "o" : "";
            if (item.target != nullptr && item.target == focused)
                marks += 'f';
            text += item.kind == ReadItem::Kind::Text ? 'p' : item.kind == ReadItem::Kind::Toggle ? 't' : 'b';
            text += '\t' + (marks.empty() ? std::string("-") : marks);
            for (const float v : {a.x, a.y, b.x - a.x, b.y - a.y})
                text += '\t' + std::to_string(std::lround(v));
            text += '\t' + item.words + '\n';
            copied_.emplace_back(item.target);
        }
        if (text != copy_) {
            copy_ = std::move(text);
            checkers_js_screen_copy(copy_.c_str());
        }
    }

    ConsoleLog log_;
    BrowserPreferenceStore prefs_;
    BrowserAudio audio_;
    BrowserDevice device_;
    SystemRandom random_;
    // The game's own ad network stands in for an advertising SDK: it shows the game's house cards.
    HouseAdNetwork ads_;
    BrowserMatchStore matches_;
    BrowserDocuments documents_;
    BrowserOnlineLink online_;
    BrowserClipboard clipboard_;
    Platform platform_{log_, prefs_, audio_, device_, random_, &ads_, &matches_, &documents_, &online_};
    std::unique_ptr<Engine> engine_;
    ScreenMapping mapping_;
    FrameLoop loop_;
    CanvasRenderer renderer_;
    MoveAnnouncer announcer_;
    long framesDrawn_ = 0;
    double longestFrameMillis_ = 0.0;
    std::string listing_;
    bool copyOwed_ = false;                    // a frame was drawn since the copy was last made
    bool copyDue_ = false;                     // ... and its pieces stand still: the page is to make the copy
    const GameObject* copyFocused_ = nullptr;  // compared only: what the focus was on then
    std::string copy_;                         // the screen in words, as the page last had it
    std::vector<ObjectRef> copied_;            // what each of its items presses
};

std::unique_ptr<WebGame> game;

}  // namespace
}  // namespace checkers

using checkers::game;

extern "C" {

// `clockRate` is the developers' fast-forward (1 for play), as the window's CHECKERS_CLOCK_RATE.
// `guarded` is 1 when the page holds the lock that keeps other tabs from playing, 0 when the browser
// has no such locks.
EMSCRIPTEN_KEEPALIVE int checkers_start(double cssW, double cssH, double pixelRatio, double clockRate,
                                        int guarded) {
    if (game)
        return 1;
    game = std::make_unique<checkers::WebGame>(clockRate >= 1.0 && clockRate <= 100.0 ? clockRate : 1.0,
                                               guarded != 0);
    game->Start(cssW, cssH, pixelRatio);
    return 1;
}

// What a tab says while another tab of the game plays, in the browser's language.
EMSCRIPTEN_KEEPALIVE const char* checkers_already_running_text() {
    static std::string text;
    checkers::ConsoleLog log;
    const checkers::BrowserDevice device(log);
    text = checkers::AlreadyRunningText(device, checkers::OtherCopy::BrowserTab);
    return text.c_str();
}

// The game's language as a page's lang ("en", "es", "pt"): the browser's, where the game has it.
EMSCRIPTEN_KEEPALIVE const char* checkers_language() {
    checkers::ConsoleLog log;
    const checkers::BrowserDevice device(log);
    switch (checkers::ChooseLanguage(device)) {
        case checkers::Language::Spanish:
            return "es";
        case checkers::Language::Portuguese:
            return "pt";
        case checkers::Language::English:
            break;
    }
    return "en";
}

// 1 when the player asked for less motion (prefers-reduced-motion): a move shows as one step.
EMSCRIPTEN_KEEPALIVE void checkers_reduced_motion(int on) {
    if (game)
        game->ReducedMotion(on != 0);
}

// An arrow (0 left, 1 right, 2 up, 3 down) moves the keyboard's focus; 4 (Enter, Space) taps it.
EMSCRIPTEN_KEEPALIVE void checkers_key(int key) {
    if (game && key >= 0 && key <= 4)
        game->Key(static_cast<checkers::FocusKey>(key));
}

// A letter typed (its code, A to Z in either case) or Backspace (8): where the screen shows keys of
// letters (a room's code), the one of that letter is pressed.
EMSCRIPTEN_KEEPALIVE void checkers_type(int letter) {
    if (game && ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || letter == 8))
        game->Type(static_cast<char>(letter));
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

EMSCRIPTEN_KEEPALIVE void checkers_press_copied(int index) {
    if (game)
        game->PressCopied(index);
}

EMSCRIPTEN_KEEPALIVE void checkers_focus_copied(int index) {
    if (game)
        game->FocusCopied(index);
}

EMSCRIPTEN_KEEPALIVE void checkers_back() {
    if (game)
        game->Back();
}

// 1 when the game went back (closed a panel, left a match); 0 when it has nowhere to go back to.
EMSCRIPTEN_KEEPALIVE int checkers_back_now() {
    return game && game->BackNow() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void checkers_redraw() {
    if (game)
        game->Redraw();
}

EMSCRIPTEN_KEEPALIVE void checkers_start_sound(int sampleRate) {
    if (game)
        game->StartSound(sampleRate);
}

// Makes one more picture or clip ahead of its first use: 1 when one was made, 0 when all are.
EMSCRIPTEN_KEEPALIVE int checkers_make_ahead() {
    return game && game->MakeAhead() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int checkers_frame(double nowMillis) {
    return game ? game->Frame(nowMillis) : checkers::FrameClock::kIdleWaitMillis;
}

// 1 when the screen's copy for screen readers is to be made again (the page does it when idle).
EMSCRIPTEN_KEEPALIVE int checkers_copy_due() {
    return game && game->CopyDue() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void checkers_copy_screen() {
    if (game)
        game->CopyNow();
}

EMSCRIPTEN_KEEPALIVE const char* checkers_focused() {
    return game ? game->Focused() : "";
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
