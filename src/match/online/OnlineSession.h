#pragma once

// One device's side of a match with a friend elsewhere: it speaks the server's messages over the
// platform's OnlineLink, keeps the seat (the room's code and this seat's secret token) and a copy of
// the match in the game's own model, and comes back by itself after a drop, waiting a little longer
// after each failed try. The friend's hops come out as the model's events, for the board to show as
// it shows the computer's; the person's own hops go into the model at once and to the server, and are
// sent again after a drop if the server had not taken them yet. Time is passed in (seconds).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "match/model/Match.h"
#include "platform/OnlineLink.h"
#include "rules/Notation.h"
#include "rules/Types.h"

namespace checkers {

class OnlineSession {
  public:
    enum class Phase {
        Idle,              // no room
        Connecting,        // asking for a room or a seat
        WaitingForFriend,  // a room of our own, the friend not there yet
        Playing,
        Over,  // the match ended; a rematch may follow
    };

    struct Handlers {
        // Anything the screen shows changed: the phase, who is connected, an offer, the result, or
        // the whole match (after a rematch or a coming back that found it otherwise).
        std::function<void()> changed;
        // The friend made a hop; the events are the model's, already applied.
        std::function<void(const std::vector<MatchEvent>& events)> friendMoved;
        // The server refused something: its code and its sentence.
        std::function<void(const std::string& code, const std::string& message)> refused;
    };

    OnlineSession(OnlineLink& link, std::string url, Handlers handlers);
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // A new room with these rules; side none lets the server draw it.
    void Create(const PlayRules& rules, std::optional<Side> side, double now);
    // The friend's room, by its code as typed.
    void Join(std::string_view code, double now);
    // A seat held before (another run, another device).
    void Resume(std::string_view code, std::string_view token, double now);
    // Leaves the room on this device: the link closes, the seat is forgotten here (not on the server).
    void Leave();
    // Tries again to connect when a try is due.
    void Tick(double now);

    // The person's hop, if it is theirs to make and legal: applied to the match and sent.
    std::optional<std::vector<MatchEvent>> PlayHop(Square from, Square to);
    void Resign();
    void OfferDraw();
    void AnswerDraw(bool accept);
    void AskRematch();

    Phase CurrentPhase() const { return phase_; }
    bool LinkUp() const { return linkUp_; }
    const std::string& Code() const { return code_; }
    // The seat's secret: kept by the device to come back with, never shown.
    const std::string& Token() const { return token_; }
    // The link a friend joins with.
    const std::string& JoinLink() const { return joinLink_; }
    std::optional<Side> MySide() const { return side_; }
    const Match& CurrentMatch() const { return match_; }
    // The hops of the match this device knows of, its own included.
    std::size_t HopCount() const { return hops_.size(); }
    const PlayRules& Rules() const { return rules_; }
    std::int32_t Game() const { return game_; }
    bool FriendJoined() const { return friendJoined_; }
    bool Connected(Side side) const { return connected_[static_cast<int>(side)]; }
    std::optional<Side> DrawOfferBy() const { return drawOfferBy_; }
    // The winner (none for a draw) and why, once the match is over.
    std::optional<Side> Winner() const { return winner_; }
    const std::string& EndReason() const { return endReason_; }
    bool RematchAsked(Side side) const { return rematch_[static_cast<int>(side)]; }
    // Tries to connect since the link was last up.
    int Retries() const { return retries_; }
    // Seconds between tries: half a second after a drop, doubling to 15.
    static double RetryDelay(int retries);

  private:
    void Connect(double now);
    void Opened();
    void Received(const std::string& text);
    void Read(const nlohmann::json& message);
    void Closed(double now);
    void Send(const std::string& text);
    void ReadState(const nlohmann::json& message);
    void ReadHop(const nlohmann::json& message);
    void SendHop(std::size_t n);
    void Rebuild(const std::vector<std::pair<std::int32_t, std::int32_t>>& hops);
    void Changed();

    OnlineLink& link_;
    std::string url_;
    Handlers handlers_;

    Phase phase_ = Phase::Idle;
    bool linkUp_ = false;
    bool wanted_ = false;       // a room or seat is wanted: come back after a drop
    std::string pendingFirst_;  // what to send on opening before a seat is held (create or join; a
                                // join with its request key, a secret like the token)
    double now_ = 0;
    double nextTry_ = -1;
    int retries_ = 0;

    std::string code_;
    std::string token_;
    std::string joinLink_;
    std::optional<Side> side_;
    PlayRules rules_;
    Match match_;
    std::vector<std::pair<std::int32_t, std::int32_t>> hops_;  // every hop of the match, ours included
    std::size_t acknowledged_ = 0;                             // the first hops the server has told us of
    std::int32_t game_ = 0;
    bool friendJoined_ = false;
    bool connected_[2] = {false, false};
    std::optional<Side> drawOfferBy_;
    std::optional<Side> winner_;
    std::string endReason_;
    bool rematch_[2] = {false, false};
};

}  // namespace checkers
