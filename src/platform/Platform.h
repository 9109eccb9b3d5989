#pragma once

#include <string>

#include "platform/AdSdk.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/MatchStore.h"
#include "platform/OnlineLink.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace checkers {

// The device services handed to the engine at start. The engine and the game reach them only
// through this bundle; whoever builds it (main, or a test) owns the services and outlives the engine.
struct Platform {
    Log& log;
    PreferenceStore& prefs;
    Audio& audio;
    Device& device;
    Random& random;
    // Null where the game runs without advertising (most tests).
    AdSdk* ads = nullptr;
    // Null where the game keeps no match between runs, or has no files of the user's to write.
    MatchStore* matches = nullptr;
    Documents* documents = nullptr;
    // The way to the game server for a match with a friend elsewhere; null where there is none
    // (tests, the headless driver).
    OnlineLink* online = nullptr;
    // The game server's socket for that link ("ws://host:port/ws"); empty where none is set.
    std::string onlineServer{};
    // Whether the computer thinks on a worker thread: the window keeps drawing and taking taps while
    // it does. Off in the page, the scripts and the tests, where the search runs inside a step.
    bool searchOnWorker = false;
    // Null where there is no clipboard to copy a room's link to.
    Clipboard* clipboard = nullptr;
    // A friend's room code the game was started with (the page's ?join=CODE, the window's --join),
    // in the code's letters; empty when none. The menu takes it (clears it) as it opens that room,
    // so coming back to the menu later does not join again.
    std::string joinCode{};
};

}  // namespace checkers
