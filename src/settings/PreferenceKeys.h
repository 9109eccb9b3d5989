#pragma once

// Every key the game keeps in the preference store, with the default it is read with. The rule and
// player keys are also Settings fields, under their own names.

#include <cstdint>
#include <string_view>

#include "settings/Settings.h"

namespace checkers {

// How a stored yes-or-no reads: any value above 0 is yes, so a value written by an older or newer
// version of the game (2, 5, ...) still counts. The position utilities offer it under their name too.
struct StoredFlag {
    static bool ConvertIntToBool(std::int32_t x) { return x > 0; }
};

struct PreferenceKey {
    std::string_view name;
    std::int32_t fallback;  // given back when the key was never written
};

// The keys, as Prefs::Coins and so on. A key added here goes into kGameKeys below as well.
struct Prefs {
    static constexpr PreferenceKey MustKill{Settings::MustKillKey, 1};  // 1: capture is mandatory
    static constexpr PreferenceKey CanKillBackwards{Settings::CanKillBackwardsKey,
                                                    1};                     // 1: men capture backwards
    static constexpr PreferenceKey CanKingFly{Settings::CanKingFlyKey, 1};  // 1: kings fly
    static constexpr PreferenceKey Variant{Settings::VariantKey, 0};        // a Settings::Variant, 0 Custom
    static constexpr PreferenceKey PlayerTop{Settings::PlayerTopKey, 1};    // a Settings::PlayerCode
    static constexpr PreferenceKey PlayerBottom{Settings::PlayerBottomKey, 0};  // a Settings::PlayerCode
    static constexpr PreferenceKey Sound{"SOUND", 1};                           // 1: sound on
    static constexpr PreferenceKey Coins{"COINS", 0};                           // the coin balance
    static constexpr PreferenceKey Board2{"BOARD2", 0};  // above 0: board theme unlocked
    static constexpr PreferenceKey Board3{"BOARD3", 0};
    static constexpr PreferenceKey Board4{"BOARD4", 0};
    static constexpr PreferenceKey Piece2{"PIECE2", 0};  // above 0: piece theme unlocked
    static constexpr PreferenceKey Piece3{"PIECE3", 0};
    static constexpr PreferenceKey Piece4{"PIECE4", 0};
    // The board and piece theme last chosen (1 to 4); put back at the next menu start while unlocked.
    static constexpr PreferenceKey BoardTheme{"BOARDTHEME", 1};
    static constexpr PreferenceKey PieceTheme{"PIECETHEME", 1};
    static constexpr PreferenceKey Consent{"CONSENT", 0};      // advertising consent; not 0: panel seen
    static constexpr PreferenceKey FirstTime{"FirstTime", 0};  // not 0: the rate-us prompt was shown
    // 1: the player agreed on the consent panel, 0: refused; absent before any answer.
    static constexpr PreferenceKey ConsentGiven{"CONSENTGIVEN", 0};
    // Matches of a person against the computer at each level, from the person's side.
    static constexpr PreferenceKey WinsEasy{"WINSEASY", 0};
    static constexpr PreferenceKey LossesEasy{"LOSSESEASY", 0};
    static constexpr PreferenceKey DrawsEasy{"DRAWSEASY", 0};
    static constexpr PreferenceKey WinsNormal{"WINSNORMAL", 0};
    static constexpr PreferenceKey LossesNormal{"LOSSESNORMAL", 0};
    static constexpr PreferenceKey DrawsNormal{"DRAWSNORMAL", 0};
    static constexpr PreferenceKey WinsHard{"WINSHARD", 0};
    static constexpr PreferenceKey LossesHard{"LOSSESHARD", 0};
    static constexpr PreferenceKey DrawsHard{"DRAWSHARD", 0};
    static constexpr PreferenceKey WinsMaster{"WINSMASTER", 0};
    static constexpr PreferenceKey LossesMaster{"LOSSESMASTER", 0};
    static constexpr PreferenceKey DrawsMaster{"DRAWSMASTER", 0};
    // The seat held in a friend's room online, so a restart comes back to it: the room's code (four
    // letters to a value, five bits each) and the seat's token (64 hex digits, eight to a value).
    // All 0 when no seat is held.
    static constexpr PreferenceKey OnlineCode1{"ONLINECODE1", 0};
    static constexpr PreferenceKey OnlineCode2{"ONLINECODE2", 0};
    static constexpr PreferenceKey OnlineToken1{"ONLINETOKEN1", 0};
    static constexpr PreferenceKey OnlineToken2{"ONLINETOKEN2", 0};
    static constexpr PreferenceKey OnlineToken3{"ONLINETOKEN3", 0};
    static constexpr PreferenceKey OnlineToken4{"ONLINETOKEN4", 0};
    static constexpr PreferenceKey OnlineToken5{"ONLINETOKEN5", 0};
    static constexpr PreferenceKey OnlineToken6{"ONLINETOKEN6", 0};
    static constexpr PreferenceKey OnlineToken7{"ONLINETOKEN7", 0};
    static constexpr PreferenceKey OnlineToken8{"ONLINETOKEN8", 0};
};

// Every key above: the game's own. A store always has room for these; only keys the game does not
// know (another version's, or junk) count against its key limit, and they are what gives way.
inline constexpr PreferenceKey kGameKeys[] = {
    Prefs::MustKill,     Prefs::CanKillBackwards, Prefs::CanKingFly,
    Prefs::PlayerTop,    Prefs::PlayerBottom,     Prefs::Sound,
    Prefs::Coins,        Prefs::Board2,           Prefs::Board3,
    Prefs::Board4,       Prefs::Piece2,           Prefs::Piece3,
    Prefs::Piece4,       Prefs::Consent,          Prefs::FirstTime,
    Prefs::ConsentGiven, Prefs::WinsEasy,         Prefs::LossesEasy,
    Prefs::DrawsEasy,    Prefs::WinsNormal,       Prefs::LossesNormal,
    Prefs::DrawsNormal,  Prefs::WinsHard,         Prefs::LossesHard,
    Prefs::DrawsHard,    Prefs::WinsMaster,       Prefs::LossesMaster,
    Prefs::DrawsMaster,  Prefs::BoardTheme,       Prefs::PieceTheme,
    Prefs::Variant,      Prefs::OnlineCode1,      Prefs::OnlineCode2,
    Prefs::OnlineToken1, Prefs::OnlineToken2,     Prefs::OnlineToken3,
    Prefs::OnlineToken4, Prefs::OnlineToken5,     Prefs::OnlineToken6,
    Prefs::OnlineToken7, Prefs::OnlineToken8,
};

}  // namespace checkers
