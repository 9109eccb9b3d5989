/*
 * Plays one match against a friend over a link to a server, on a local copy of it. hops_ lists the
 * hops of match_ as square numbers, and the two must grow together: PlayHop adds our own hop
 * before the server answers, ReadHop the friend's, and ReadState brings both in line with the
 * server's list after a reconnection. Every hop is applied with CrownedManGoesOn, so replaying the
 * list gives the same position. Tick must be called regularly, since it alone starts the next try
 * when a wanted link is down, and Closed sets its time.
 */
#include "match/online/OnlineSession.h"

#include <algorithm>
#include <random>

#include <nlohmann/json.hpp>

namespace checkers {

namespace {

using nlohmann::json;

// Anything but the two names, null included, gives no side; a match that ends without a winner is
// read this way.
std::optional<Side> SideNamed(const json& value) {
    if (value == "bottom") {
        return Side::PlayerBottom;
    }
    if (value == "top") {
        return Side::PlayerTop;
    }
    return std::nullopt;
}

const char* NameOf(Side side) {
    return side == Side::PlayerBottom ? "bottom" : "top";
}

Square At(std::int32_t number) {
    const SquareAt at = SquareOf(number);
    return {at.i, at.j};
}

// A match is a list of hops played from this start under these rules, so two copies agree when all
// three do.
Match FreshMatch(const PlayRules& rules) {
    const Position start = StartPosition();
    return Match(start.grid, start.toMove, MatchRules{rules.Moves(), rules.mandatoryCapture});
}

// The join's own request key: 32 bytes from the system's random source, as 64 hex digits. Asked
// again with it, a join whose answer was lost gets the same seat back instead of a full room.
// Empty when the system has no random source: the join then goes without one, as older clients'.
std::string NewRequestKey() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    try {
        std::random_device source;
        while (key.size() < 64) {
            const std::uint32_t bits = source();
            for (int shift = 0; shift < 32; shift += 4) {
                key += kDigits[(bits >> shift) & 15];
            }
        }
    } catch (const std::exception&) {
        key.clear();
    }
    return key;
}

}  // namespace

double OnlineSession::RetryDelay(int retries) {
    // Doubles from 0.5: 1, 2, 4, 8, then 16 cut to 15. Holding retries at 5 also keeps the shift
    // small however long the link stays down.
    return std::min(15.0, 0.5 * static_cast<double>(1 << std::min(retries, 5)));
}

OnlineSession::OnlineSession(OnlineLink& link, std::string url, Handlers handlers)
    : link_(link), url_(std::move(url)), handlers_(std::move(handlers)), match_(FreshMatch(PlayRules{})) {}

OnlineSession::~OnlineSession() {
    // The handlers given to the link hold this session's address, and the link is held by
    // reference, so it has to outlive the session.
    link_.Close();
}

void OnlineSession::Create(const PlayRules& rules, std::optional<Side> side, double now) {
    Leave();
    rules_ = rules;
    pendingFirst_ = json{{"type", "create"},
                         {"rules",
                          {{"mandatoryCapture", rules.mandatoryCapture},
                           {"backwardCapture", rules.backwardCapture},
                           {"flyingKings", rules.flyingKings}}},
                         {"side", side ? NameOf(*side) : "random"}}
                        .dump();
    Connect(now);
}

void OnlineSession::Join(std::string_view code, double now) {
    Leave();
    // The key goes with every try of this join, until the server has seated us.
    json join = {{"type", "join"}, {"code", std::string(code)}};
    if (std::string key = NewRequestKey(); !key.empty()) {
        join["key"] = std::move(key);
    }
    pendingFirst_ = join.dump();
    Connect(now);
}

void OnlineSession::Resume(std::string_view code, std::string_view token, double now) {
    Leave();
    code_ = code;
    token_ = token;
    Connect(now);
}

void OnlineSession::Leave() {
    // Closing comes first: if the link reports it at once, the next try that Closed sets is wiped
    // below.
    link_.Close();
    phase_ = Phase::Idle;
    linkUp_ = false;
    wanted_ = false;
    pendingFirst_.clear();
    nextTry_ = -1;
    retries_ = 0;
    code_.clear();
    token_.clear();
    joinLink_.clear();
    side_.reset();
    match_ = FreshMatch(rules_);
    hops_.clear();
    acknowledged_ = 0;
    // A state without a game number counts as game 1, so after 0 it is taken for a new game and
    // the match is rebuilt with its rules.
    game_ = 0;
    friendJoined_ = false;
    connected_[0] = connected_[1] = false;
    drawOfferBy_.reset();
    winner_.reset();
    endReason_.clear();
    rematch_[0] = rematch_[1] = false;
}

void OnlineSession::Connect(double now) {
    // Kept for Closed, as the link tells of its closing without a time.
    now_ = now;
    wanted_ = true;
    // Only an idle session shows Connecting: a try made in the middle of a match leaves the phase,
    // and so PlayHop, as it was.
    if (phase_ == Phase::Idle) {
        phase_ = Phase::Connecting;
    }
    // No try is due while this one runs, so Tick does not open the link again.
    nextTry_ = -1;
    link_.Open(url_, {[this] { Opened(); }, [this](std::string text) { Received(text); },
                      [this](std::string) { Closed(now_); }});
}

void OnlineSession::Tick(double now) {
    now_ = now;
    if (wanted_ && !linkUp_ && nextTry_ >= 0 && now >= nextTry_) {
        ++retries_;
        Connect(now);
    }
}

void OnlineSession::Opened() {
    linkUp_ = true;
    retries_ = 0;
    // The token goes first in line: once seated, a lost link is taken up as the same seat. Before
    // that, the create or join is sent again.
    if (!token_.empty()) {
        Send(json{{"type", "resume"}, {"code", code_}, {"token", token_}}.dump());
    } else if (!pendingFirst_.empty()) {
        Send(pendingFirst_);
    }
    Changed();
}

void OnlineSession::Closed(double now) {
    linkUp_ = false;
    connected_[0] = connected_[1] = false;
    if (wanted_) {
        nextTry_ = now + RetryDelay(retries_);
    }
    Changed();
}

void OnlineSession::Send(const std::string& text) {
    // Dropped, not queued, when the link is down. Hops are not lost by it, since ReadState sends
    // again those the server lacks.
    if (linkUp_) {
        link_.Send(text);
    }
}

void OnlineSession::SendHop(std::size_t n) {
    Send(json{{"type", "hop"}, {"at", n}, {"from", hops_[n].first}, {"to", hops_[n].second}}.dump());
}

void OnlineSession::Changed() {
    if (handlers_.changed) {
        handlers_.changed();
    }
}

void OnlineSession::Received(const std::string& text) {
    // With exceptions off, bad text parses to a discarded value, which is no object and is passed
    // over.
    const json message = json::parse(text, nullptr, false);
    if (!message.is_object()) {
        return;
    }
    try {
        Read(message);
    } catch (const json::exception&) {
        // A message of a server that speaks otherwise: the whole state again.
        Send(json{{"type", "sync"}}.dump());
    }
    Changed();
}

void OnlineSession::Read(const json& message) {
    const std::string type = message.value("type", "");
    if (type == "seated") {
        code_ = message.value("code", "");
        joinLink_ = message.value("link", "");
        if (message.contains("token") && message["token"].is_string()) {
            token_ = message["token"];
        }
        pendingFirst_.clear();
        side_ = SideNamed(message.value("side", ""));
    } else if (type == "state") {
        ReadState(message);
    } else if (type == "hop") {
        ReadHop(message);
    } else if (type == "presence") {
        friendJoined_ = message.value("friendJoined", friendJoined_);
        if (message.contains("connected")) {
            connected_[0] = message.at("connected").value("bottom", false);
            connected_[1] = message.at("connected").value("top", false);
        }
    } else if (type == "drawOffered") {
        drawOfferBy_ = SideNamed(message.value("by", ""));
    } else if (type == "drawDeclined") {
        drawOfferBy_.reset();
    } else if (type == "rematchAsked") {
        if (const auto by = SideNamed(message.value("by", ""))) {
            rematch_[static_cast<int>(*by)] = true;
        }
    } else if (type == "ended") {
        // The json default lets a null winner through; read as a string it would throw, and the
        // end would not be taken in.
        winner_ = SideNamed(message.value("winner", json()));
        endReason_ = message.value("reason", "");
        drawOfferBy_.reset();
        phase_ = Phase::Over;
    } else if (type == "error") {
        const std::string code = message.value("code", "");
        if (code == "wrongToken" || code == "noRoom" || code == "roomRemoved" || code == "roomFull") {
            // Nothing to come back to.
            wanted_ = false;
            phase_ = Phase::Idle;
        } else if (code == "illegalHop" || code == "staleHop" || code == "notYourTurn") {
            // Our copy went astray: the server's is the match.
            Send(json{{"type", "sync"}}.dump());
        }
        if (handlers_.refused) {
            handlers_.refused(code, message.value("message", ""));
        }
    }
}

void OnlineSession::ReadState(const json& message) {
    side_ = SideNamed(message.value("side", ""));
    friendJoined_ = message.value("friendJoined", false);
    connected_[0] = message.at("connected").value("bottom", false);
    connected_[1] = message.at("connected").value("top", false);
    drawOfferBy_ = SideNamed(message.value("drawOffer", json()));
    rematch_[0] = message.at("rematch").value("bottom", false);
    rematch_[1] = message.at("rematch").value("top", false);
    const json& rules = message.at("rules");
    rules_ = {rules.value("mandatoryCapture", true), rules.value("backwardCapture", true),
              rules.value("flyingKings", true)};
    std::vector<std::pair<std::int32_t, std::int32_t>> theirs;
    for (const json& hop : message.at("hops")) {
        theirs.emplace_back(hop.at(0).get<std::int32_t>(), hop.at(1).get<std::int32_t>());
    }
    const std::int32_t game = message.value("game", 1);
    const bool sameGame = game == game_;
    game_ = game;
    // With five hops here: the same first three from the server send 3 and 4 again, seven that
    // begin with our five bring 5 and 6 through ReadHop, and a list that differs or another game
    // means Rebuild. The sizes are compared first so that equal stays within both lists.
    const bool ours =
        sameGame && theirs.size() <= hops_.size() && std::equal(theirs.begin(), theirs.end(), hops_.begin());
    if (ours) {
        // The server has every hop it told us of; ours that it had not taken go again, in order.
        acknowledged_ = theirs.size();
        for (std::size_t n = acknowledged_; n < hops_.size(); ++n) {
            SendHop(n);
        }
    } else if (sameGame && theirs.size() > hops_.size() &&
               std::equal(hops_.begin(), hops_.end(), theirs.begin())) {
        // The friend moved while we were away: their hops come as if we had been here.
        for (std::size_t n = hops_.size(); n < theirs.size(); ++n) {
            ReadHop(json{{"n", n}, {"from", theirs[n].first}, {"to", theirs[n].second}});
        }
    } else {
        // No friendMoved comes from a rebuild: the new position is told by Changed alone.
        Rebuild(theirs);
    }
    const json& result = message.at("result");
    if (result.is_object()) {
        winner_ = SideNamed(result.value("winner", json()));
        endReason_ = result.value("reason", "");
        phase_ = Phase::Over;
    } else {
        winner_.reset();
        endReason_.clear();
        phase_ = friendJoined_ ? Phase::Playing : Phase::WaitingForFriend;
    }
}

void OnlineSession::Rebuild(const std::vector<std::pair<std::int32_t, std::int32_t>>& hops) {
    match_ = FreshMatch(rules_);
    hops_.clear();
    for (const auto& [from, to] : hops) {
        const std::optional<Movement> move = match_.Find(At(from), At(to));
        // The first hop our rules refuse ends the replay, so hops_ and match_ still agree.
        if (!move) {
            break;
        }
        match_.Apply(*move, ChainRule::CrownedManGoesOn);
        hops_.emplace_back(from, to);
    }
    acknowledged_ = hops_.size();
}

void OnlineSession::ReadHop(const json& message) {
    const std::size_t n = message.value("n", std::size_t{0});
    const std::pair<std::int32_t, std::int32_t> hop{message.value("from", 0), message.value("to", 0)};
    // With four hops here, n = 3 is one we have, 4 is the next, and 6 leaves a gap, which is
    // answered by asking for the whole state.
    if (n < hops_.size()) {
        // Our own hop, taken by the server.
        if (hops_[n] != hop) {
            Send(json{{"type", "sync"}}.dump());
            return;
        }
        acknowledged_ = std::max(acknowledged_, n + 1);
        return;
    }
    const std::optional<Movement> move =
        n == hops_.size() ? match_.Find(At(hop.first), At(hop.second)) : std::nullopt;
    if (!move) {
        Send(json{{"type", "sync"}}.dump());
        return;
    }
    const std::vector<MatchEvent> events = match_.Apply(*move, ChainRule::CrownedManGoesOn);
    hops_.push_back(hop);
    acknowledged_ = hops_.size();
    drawOfferBy_.reset();
    if (handlers_.friendMoved) {
        handlers_.friendMoved(events);
    }
}

std::optional<std::vector<MatchEvent>> OnlineSession::PlayHop(Square from, Square to) {
    // Nothing is changed or sent on a refusal. A link that is down does not refuse: the hop is
    // played here and sent with the next state.
    if (phase_ != Phase::Playing || !side_ || match_.ToMove() != *side_ || match_.Over()) {
        return std::nullopt;
    }
    const std::optional<Movement> move = match_.Find(from, to);
    if (!move) {
        return std::nullopt;
    }
    std::vector<MatchEvent> events = match_.Apply(*move, ChainRule::CrownedManGoesOn);
    // Added first, because SendHop reads the squares from hops_.
    hops_.emplace_back(SquareNumber(from.i, from.j), SquareNumber(to.i, to.j));
    SendHop(hops_.size() - 1);
    return events;
}

// Like the three requests below, this changes nothing here: the session moves on when the server's
// message is read, and nothing is sent while the link is down.
void OnlineSession::Resign() {
    Send(json{{"type", "resign"}}.dump());
}

void OnlineSession::OfferDraw() {
    Send(json{{"type", "offerDraw"}}.dump());
}

void OnlineSession::AnswerDraw(bool accept) {
    Send(json{{"type", "answerDraw"}, {"accept", accept}}.dump());
}

void OnlineSession::AskRematch() {
    Send(json{{"type", "rematch"}}.dump());
}

}  // namespace checkers
