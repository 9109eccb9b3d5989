#pragma once

// The game's window and its main loop: input becomes taps, the engine clock follows real time, and a
// frame is drawn only when what it shows has changed. Between frames the loop sleeps until the engine
// is next due or an event comes.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "frontend/FrameLoop.h"
#include "frontend/ScreenMapping.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace checkers {

class Engine;
class Fonts;
class Log;
class SceneRenderer;

struct WindowOptions {
    bool fullScreen = false;
    std::optional<std::pair<int, int>> size;  // window points; a phone's portrait shape when empty
    double clockRate = 1.0;                   // developers' fast-forward; 1 for play
    bool reduceMotion = false;                // glides jump to their end
    std::filesystem::path layoutFile;         // written at every drawn frame when not empty
    std::filesystem::path statsFile;          // frame timings, written when the loop ends
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

class GameWindow {
  public:
    // Needs SDL's video started and TTF_Init done. On failure gives null and the reason in `error`.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, Fonts& fonts, Log& log,
                                            std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Loads the first scene and runs until the window is closed.
    void Run(Engine& engine);

  private:
    GameWindow(const WindowOptions& options, Log& log);
    void Handle(const SDL_Event& event, Engine& engine);
    void UpdateMapping(Engine& engine);
    void ToggleFullScreen();
    void WriteLayout(const Engine& engine) const;
    void WriteStats() const;

    WindowOptions options_;
    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    ScreenMapping mapping_;
    FrameLoop loop_;
    bool running_ = true;
    int windowedW_ = 0;  // the window's size before it went full screen
    int windowedH_ = 0;
    // Figures for the stats file.
    double firstFrameMillis_ = -1.0;
    double longestFrameMillis_ = 0.0;
    long framesDrawn_ = 0;
    long loops_ = 0;
};

}  // namespace checkers
