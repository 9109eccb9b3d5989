/*
 * Holds at most one online session in a static state and stands between it and the screen that
 * listens. Open makes the session and gives it handlers, through which each change first updates
 * the seat in the preferences and then reaches the listener. Quit alters that path: while a
 * resignation waits for its end, changes serve only to decide when to leave the room. KeepSeat
 * packs the room's code and token into integers, and KeptSeat unpacks them for ResumeKept after a
 * restart. Until Open has succeeded, Session gives null and the calls that need a session do
 * nothing with it.
 */
#include "match/OnlinePlay.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/Log.h"
#include "platform/Platform.h"
#include "settings/PreferenceKeys.h"

namespace checkers {

namespace {

// The platform is held by bare pointer and must outlive its use here. The owner is only ever
// compared, never followed, so it may point to a screen that has already gone.
struct State {
    std::unique_ptr<OnlineSession> session;
    Platform* platform = nullptr;
    const void* owner = nullptr;
    OnlinePlay::Listener listener;
    bool quitting = false;  // the match given up: the room is left once it has ended
};

State& Current() {
    static State state;
    return state;
}

constexpr std::array<PreferenceKey, 2> kCodeKeys = {Prefs::OnlineCode1, Prefs::OnlineCode2};
constexpr std::array<PreferenceKey, 8> kTokenKeys = {
    Prefs::OnlineToken1, Prefs::OnlineToken2, Prefs::OnlineToken3, Prefs::OnlineToken4,
    Prefs::OnlineToken5, Prefs::OnlineToken6, Prefs::OnlineToken7, Prefs::OnlineToken8};
// Four letters at 5 bits take 20 bits of a value, and eight hex digits at 4 bits fill all 32. With
// two and eight keys, a code has 8 letters and a token 64 digits. The order of the keys is the
// order of the text, so changing it would garble seats already stored.
constexpr std::size_t kLettersPerValue = 4;
constexpr std::size_t kDigitsPerValue = 8;

// Capitals are refused on purpose of the round trip: KeptSeat writes small letters, so a token
// with capitals would come back different from the one given.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The seat as the server gave it, kept whenever it changes.
void KeepSeatOf(const OnlineSession& session) {
    State& state = Current();
    if (state.platform == nullptr || session.Code().empty() || session.Token().empty())
        return;
    PreferenceStore& prefs = state.platform->prefs;
    // This runs on each change of the session, so the stored seat is compared first and the store
    // is written only when something differs.
    const std::optional<OnlinePlay::Seat> kept = OnlinePlay::KeptSeat(prefs);
    if (kept && kept->code == session.Code() && kept->token == session.Token())
        return;
    if (!OnlinePlay::KeepSeat(prefs, {session.Code(), session.Token()}))
        state.platform->log.Warning("The seat in the room cannot be kept for the next run");
}

}  // namespace

// Once a session exists it is returned as it is, and the platform passed in is not looked at.
OnlineSession* OnlinePlay::Open(Platform& platform) {
    State& state = Current();
    if (state.session)
        return state.session.get();
    if (platform.online == nullptr || platform.onlineServer.empty())
        return nullptr;
    state.platform = &platform;
    // The handlers capture nothing and look the state up when called, so they find the listener of
    // that moment and not the one present when the session was made.
    OnlineSession::Handlers handlers{
        [] {
            State& s = Current();
            if (s.session && s.quitting) {
                // With the link down the end cannot arrive, so the room is left without it. The
                // flag is cleared before Leave, so a change reported from inside that call would
                // not leave a second time.
                if (s.session->CurrentPhase() == OnlineSession::Phase::Over || !s.session->LinkUp()) {
                    s.quitting = false;
                    s.session->Leave();
                }
                // Returning here also keeps KeepSeatOf from storing again the seat that Quit has
                // just forgotten.
                return;
            }
            if (s.session)
                KeepSeatOf(*s.session);
            if (s.listener.changed)
                s.listener.changed();
        },
        [](const std::vector<MatchEvent>& events) {
            if (const auto& heard = Current().listener.friendMoved)
                heard(events);
        },
        [](const std::string& code, const std::string& message) {
            State& s = Current();
            if (s.platform != nullptr)
                s.platform->log.Plain("The server refused: " + code + " (" + message + ")");
            // A seat the server no longer has is not one to come back to.
            if (s.platform != nullptr && (code == "wrongToken" || code == "noRoom" || code == "roomRemoved"))
                ForgetSeat(s.platform->prefs);
            // Told last, so a listener that looks for a kept seat already finds a refused one
            // gone.
            if (s.listener.refused)
                s.listener.refused(code);
        }};
    state.session =
        std::make_unique<OnlineSession>(*platform.online, platform.onlineServer, std::move(handlers));
    return state.session.get();
}

OnlineSession* OnlinePlay::Session() {
    return Current().session.get();
}

bool OnlinePlay::InMatch() {
    const OnlineSession* session = Session();
    if (session == nullptr || Current().quitting)
        return false;
    const OnlineSession::Phase phase = session->CurrentPhase();
    return phase == OnlineSession::Phase::Playing || phase == OnlineSession::Phase::Over;
}

// Replaces the listener before it without telling it.
void OnlinePlay::Listen(const void* owner, Listener listener) {
    State& state = Current();
    state.owner = owner;
    state.listener = std::move(listener);
}

// If a new screen has called Listen before the old one stops, the owners differ and the new
// listener stays.
void OnlinePlay::StopListening(const void* owner) {
    State& state = Current();
    if (state.owner != owner)
        return;
    state.owner = nullptr;
    state.listener = {};
}

void OnlinePlay::Tick(double now) {
    if (OnlineSession* session = Session())
        session->Tick(now);
}

// Leaves without resigning. Clearing the flag also calls off a Quit that was still waiting for its
// end.
void OnlinePlay::Leave(Platform& platform) {
    Current().quitting = false;
    if (OnlineSession* session = Session())
        session->Leave();
    ForgetSeat(platform.prefs);
}

// The seat goes first on every path, so a restart during the wait does not come back to this room.
// A second call while waiting stops at the test below, and the resignation is sent once.
void OnlinePlay::Quit(Platform& platform) {
    State& state = Current();
    ForgetSeat(platform.prefs);
    OnlineSession* session = Session();
    if (session == nullptr || state.quitting)
        return;
    if (session->CurrentPhase() == OnlineSession::Phase::Playing && session->LinkUp()) {
        // Set before Resign, so a change reported during that call already takes the quitting path
        // in the handler.
        state.quitting = true;
        session->Resign();
        return;
    }
    session->Leave();
}

bool OnlinePlay::Quitting() {
    return Current().quitting;
}

// The seat is read before Open, so no session is made when there is nothing to come back to. True
// means only that the attempt has begun; a refusal arrives later through the handler, which can
// forget the seat.
bool OnlinePlay::ResumeKept(Platform& platform, double now) {
    const std::optional<Seat> seat = KeptSeat(platform.prefs);
    if (!seat)
        return false;
    OnlineSession* session = Open(platform);
    if (session == nullptr)
        return false;
    platform.log.Plain("Coming back to the room kept from the last run");
    session->Resume(seat->code, seat->token, now);
    return true;
}

std::optional<OnlinePlay::Seat> OnlinePlay::KeptSeat(const PreferenceStore& prefs) {
    Seat seat;
    for (const PreferenceKey& key : kCodeKeys) {
        const std::uint32_t value = static_cast<std::uint32_t>(prefs.GetInt(key.name, key.fallback));
        for (std::size_t n = 0; n < kLettersPerValue; ++n) {
            // The first letter sits in the highest bits, with A as 1 and Z as 26. The value 34916
            // gives 1, 2, 3 and 4 at shifts 15, 10, 5 and 0, which is ABCD. A stored 0 gives
            // letter 0, so it reads as no seat.
            const std::uint32_t letter = (value >> (5 * (kLettersPerValue - 1 - n))) & 31u;
            if (letter == 0 || letter > 26)
                return std::nullopt;
            seat.code += static_cast<char>('A' + letter - 1);
        }
    }
    static constexpr char kHex[] = "0123456789abcdef";
    for (const PreferenceKey& key : kTokenKeys) {
        // A group that starts with 8 or more is stored as a negative number, ffffffff as -1 for
        // example; the cast gives its bits back. Any 32 bits make eight valid digits, so the token
        // has no check of its own and the code alone decides whether a seat is kept.
        const std::uint32_t value = static_cast<std::uint32_t>(prefs.GetInt(key.name, key.fallback));
        for (std::size_t n = 0; n < kDigitsPerValue; ++n)
            seat.token += kHex[(value >> (4 * (kDigitsPerValue - 1 - n))) & 15u];
    }
    return seat;
}

// Both texts are checked and packed in full before the first write, so a seat that is refused
// leaves the stored one untouched.
bool OnlinePlay::KeepSeat(PreferenceStore& prefs, const Seat& seat) {
    if (seat.code.size() != kCodeKeys.size() * kLettersPerValue ||
        seat.token.size() != kTokenKeys.size() * kDigitsPerValue)
        return false;
    std::array<std::uint32_t, kCodeKeys.size()> code{};
    for (std::size_t n = 0; n < seat.code.size(); ++n) {
        const char c = seat.code[n];
        if (c < 'A' || c > 'Z')
            return false;
        // Each letter pushes the earlier ones up by 5 bits, and n / 4 picks the value: letters 0
        // to 3 go into the first, 4 to 7 into the second.
        code[n / kLettersPerValue] =
            (code[n / kLettersPerValue] << 5) | static_cast<std::uint32_t>(c - 'A' + 1);
    }
    std::array<std::uint32_t, kTokenKeys.size()> token{};
    for (std::size_t n = 0; n < seat.token.size(); ++n) {
        const int digit = HexValue(seat.token[n]);
        if (digit < 0)
            return false;
        token[n / kDigitsPerValue] = (token[n / kDigitsPerValue] << 4) | static_cast<std::uint32_t>(digit);
    }
    PreferenceStore::Batch batch(prefs);
    for (std::size_t n = 0; n < kCodeKeys.size(); ++n)
        prefs.SetInt(kCodeKeys[n].name, static_cast<std::int32_t>(code[n]));
    for (std::size_t n = 0; n < kTokenKeys.size(); ++n)
        prefs.SetInt(kTokenKeys[n].name, static_cast<std::int32_t>(token[n]));
    prefs.Flush();
    return true;
}

void OnlinePlay::ForgetSeat(PreferenceStore& prefs) {
    // With no readable seat there is nothing to clear, and the store is not written.
    if (!KeptSeat(prefs))
        return;
    PreferenceStore::Batch batch(prefs);
    // Zero is no letter, so clearing the code is enough for KeptSeat to give nothing; clearing the
    // token as well removes it from the store.
    for (const PreferenceKey& key : kCodeKeys)
        prefs.SetInt(key.name, 0);
    for (const PreferenceKey& key : kTokenKeys)
        prefs.SetInt(key.name, 0);
    prefs.Flush();
}

// The listener goes before the session, so nothing reported while the session is taken down can
// reach a screen.
void OnlinePlay::ResetStatics() {
    State& state = Current();
    state.listener = {};
    state.owner = nullptr;
    state.quitting = false;
    state.session.reset();
    state.platform = nullptr;
}

}  // namespace checkers
