#pragma once

// The match with a friend elsewhere, for as long as this device holds a seat in its room. It outlives
// the scenes (a room is made in the menu and played in the match scene), keeps the seat in the
// preference store so that a restart of the game comes back to the room, and hands what the session
// hears to whichever screen listens.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "match/model/Match.h"
#include "match/online/OnlineSession.h"

namespace checkers {

struct Platform;
class PreferenceStore;

class OnlinePlay {
  public:
    // What a screen wants to hear of the session.
    struct Listener {
        std::function<void()> changed;
        std::function<void(const std::vector<MatchEvent>& events)> friendMoved;
        std::function<void(const std::string& code)> refused;
    };

    // The session over the platform's link and server, made on first use; null where the device has
    // no link or no server is set.
    static OnlineSession* Open(Platform& platform);
    // The session made, or null.
    static OnlineSession* Session();
    // Whether the match with the friend is on: both seated, playing or over (a rematch may follow), and
    // not given up on this device.
    static bool InMatch();

    // One listener at a time (the live screen); `owner` names it, so a screen that goes stops only its
    // own listening.
    static void Listen(const void* owner, Listener listener);
    static void StopListening(const void* owner);

    // Lets the session try again when a try is due. Every screen that shows the room calls it each step.
    static void Tick(double now);
    // Leaves the room on this device and forgets the seat.
    static void Leave(Platform& platform);
    // The player is done with the room (back in the menu): the seat is forgotten at once; a match
    // under way is given up first, and the room left once the server has ended it (at once when the
    // link is down: the seat then times out on the server).
    static void Quit(Platform& platform);
    // Whether a match given up is still waiting for the server's end before the room is left.
    static bool Quitting();
    // Comes back to the seat kept from an earlier run; false when none is kept (or no session can be
    // made).
    static bool ResumeKept(Platform& platform, double now);

    // The seat as kept in the store: the room's code and the seat's token. Nothing when none is kept
    // or what is stored is not one.
    struct Seat {
        std::string code;
        std::string token;
    };
    static std::optional<Seat> KeptSeat(const PreferenceStore& prefs);
    // False when the seat has a form the store cannot keep (then nothing is kept).
    static bool KeepSeat(PreferenceStore& prefs, const Seat& seat);
    static void ForgetSeat(PreferenceStore& prefs);

    static void ResetStatics();
};

}  // namespace checkers
