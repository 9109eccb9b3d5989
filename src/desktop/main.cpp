// The game on a computer: the device services, the scene runtime with the game's scenes, and the
// window that draws them and turns clicks and touches into taps.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "art/Art.h"
#include "desktop/BeastOnlineLink.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopDevice.h"
#include "desktop/ErrorEchoLog.h"
#include "desktop/FileLog.h"
#include "desktop/FilePreferenceStore.h"
#include "desktop/Fonts.h"
#include "desktop/GameWindow.h"
#include "desktop/NoticeWindow.h"
#include "desktop/SavedFiles.h"
#include "desktop/SdlAudio.h"
#include "desktop/UserFolders.h"
#include "engine/Engine.h"
#include "frontend/SystemRandom.h"
#include "housead/HouseAdNetwork.h"
#include "match/MyGameManager.h"
#include "scenes/Scenes.h"
#include "settings/PreferenceKeys.h"
#include "texts/TranslateMenu.h"

namespace checkers {
namespace {

// Developer settings from the environment, for the project's scripts: never needed to play.
//   CHECKERS_DUMP_LAYOUT=file  lists the drawn objects with their window rectangles at every frame
//   CHECKERS_STATS=file        writes frame timings when the game closes
//   CHECKERS_CLOCK_RATE=n      runs the game clock n times faster than real time (0.05 to 100; below
//                              1 it runs slower, to look at a move's glide frame by frame)
void ReadDeveloperSettings(WindowOptions& options) {
    if (const char* file = std::getenv("CHECKERS_DUMP_LAYOUT"); file != nullptr && *file != '\0')
        options.layoutFile = file;
    if (const char* file = std::getenv("CHECKERS_STATS"); file != nullptr && *file != '\0')
        options.statsFile = file;
    if (const char* rate = std::getenv("CHECKERS_CLOCK_RATE"); rate != nullptr) {
        const double value = std::atof(rate);
        if (value >= 0.05 && value <= 100.0)
            options.clockRate = value;
    }
}

int Fail(const std::string& message, int status = 2) {
    std::cerr << "checkers: " << message << '\n';
    return status;
}

// Another copy of the game holds the preferences: two copies would each save over the other's coins.
constexpr int kAlreadyRunning = 3;
constexpr double kNoticeSeconds = 15.0;

// SDL's video and font systems for the length of the run.
struct SdlSession {
    bool video = false;
    bool fonts = false;
    ~SdlSession() {
        if (fonts)
            TTF_Quit();
        if (video)
            SDL_Quit();
    }
};

// Starts SDL's video and the font system, and finds the game's font; why the game cannot be shown,
// or nothing when it can.
std::optional<std::string> StartDisplay(SdlSession& sdl, std::filesystem::path& fontFile) {
    // A touch is one tap: SDL is not to make up touches from the mouse (its synthetic mouse events
    // for touches are told apart by the window).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Nowhere to show a window: said in one line, before SDL's probing of display servers adds its own.
    const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!asked && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return std::string("no display to open a window on (") + SDL_GetError() + ")";
    sdl.video = true;
    // With no display SDL falls back to drawing into memory, which nobody would see: unless that was
    // asked for by name, it means there is no display.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !asked)
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY lead to none)";
    fontFile = FindGameFont();
    if (fontFile.empty())
        return "no font with the game's letters was found; install a sans-serif font (fonts-dejavu-core)";
    if (TTF_Init() != 0)
        return std::string("the font system did not start (") + TTF_GetError() + ")";
    sdl.fonts = true;
    return std::nullopt;
}

int Play(const CommandLine& line, WindowOptions options) {
    // The pieces and icons are drawn on other threads while the window opens, so the first scene
    // finds them made.
    std::jthread drawing([] { art::DrawAllAhead(); });
    SdlSession sdl;
    std::filesystem::path fontFile;
    if (const std::optional<std::string> why = StartDisplay(sdl, fontFile))
        return Fail(*why);
    Fonts fonts(fontFile);
    if (fonts.ForLineHeight(32) == nullptr)
        return Fail("the font " + fontFile.string() + " cannot be read (" + TTF_GetError() + ")");

    // The log first: the store's closing save and the device may still write to it.
    FileLog log(GameStateFolder());
    // A preference file that cannot be read or saved is said on the terminal too.
    ErrorEchoLog prefsLog(log, "checkers");
    FilePreferenceStore prefs(prefsLog, GameConfigFolder(), FilePreferenceStore::kFileName,
                              {std::string(Prefs::Coins.name)});
    DesktopDevice device(log);
    if (prefs.sharing() == FilePreferenceStore::Sharing::InUse) {
        // Said on the screen too, for a game started from the desktop rather than a terminal.
        ShowNotice(fonts, AlreadyRunningText(device), NoticeCloseText(device), kNoticeSeconds);
        return Fail("the game is already running (another copy holds " + prefs.file().string() + ")",
                    kAlreadyRunning);
    }
    // The match in progress beside the preferences, once this copy is known to be the only one; the
    // games the player saves among their documents.
    FileMatchStore matches(log, GameConfigFolder());
    FolderDocuments documents(DocumentsFolder());
    SdlAudio audio(log);
    SystemRandom random;
    // The game's own ad network stands in for an advertising SDK: it shows the game's house cards.
    HouseAdNetwork ads;
    SdlClipboard clipboard(log);
    Platform platform{log, prefs, audio, device, random, &ads, &matches, &documents};
    platform.clipboard = &clipboard;
    // Where friends play online, and a friend's room to join at once.
    platform.onlineServer = line.server;
    platform.joinCode = line.joinCode;
    // The computer thinks on a worker thread, so the window keeps drawing and taking taps meanwhile.
    platform.searchOnWorker = true;
    options.fullScreen = line.fullScreen;
    options.size = line.size;
    options.reduceMotion = line.reduceMotion;
    std::string error;
    auto window = GameWindow::Open(options, fonts, log, error);
    if (!window)
        return Fail(error);
    {
        Engine engine(platform);
        // The game server is reached on a worker thread; what it says comes in on the engine's step.
        BeastOnlineLink online(
            [queue = engine.workQueue()](std::function<void()> work) { queue->Post(std::move(work)); });
        platform.online = &online;
        ads.Attach(engine);
        log.Plain("Game started");
        RegisterScenes(engine);
        window->Run(engine);
    }
    return 0;
}

}  // namespace
}  // namespace checkers

int main(int argc, char** argv) {
    using namespace checkers;
    WindowOptions options;  // its clock starts now, for the time to the first frame
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty())
        return Fail(line.error);
    if (line.help) {
        std::cout << HelpText("checkers");
        return 0;
    }
    if (line.version) {
        std::cout << VersionText();
        return 0;
    }
    ReadDeveloperSettings(options);
    return Play(line, options);
}
