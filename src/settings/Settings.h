#pragma once

// The game-wide settings: static state that the whole game reads and writes directly, for the whole run,
// across scene loads. The menu fills most of it at each menu start; the match only reads it, except for
// the side to move.

#include <cstdint>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Picture.h"

namespace checkers {

class Settings : public Component<Settings> {
  public:
    // Every enumeration is stored as a 32-bit signed integer. In the three rule enumerations 0 means the
    // rule is on; their stored preference values use 1 for on (the menu translates).
    enum class CurrentTurn : std::int32_t { PlayerBottom = 0, PlayerTop = 1 };
    enum class WhoIsPlaying : std::int32_t { Human = 0, Computer = 1 };
    enum class ModeKillGame : std::int32_t { MustKill = 0, ChooseKill = 1 };
    enum class CanKillBackwards : std::int32_t { Yes = 0, No = 1 };
    enum class CanKingMoveMultipleTiles : std::int32_t { Yes = 0, No = 1 };
    // Names the computer levels only: a level is stored as a player code and played as a depth.
    enum class AILevel : std::int32_t { Easy = 0, Normal = 1, Hard = 2, Master = 3 };
    // Who plays a side, as stored under PlayerTopKey and PlayerBottomKey.
    enum class PlayerCode : std::int32_t { Human = 0, Easy = 1, Normal = 2, Hard = 3, Master = 4 };
    // The rules a match is played by: Custom is the three switches; a named game fixes what they say
    // and plays a whole capture as one turn. Stored under VariantKey with these values, which are the
    // rules engine's own.
    enum class Variant : std::int32_t {
        Custom = 0,
        English = 1,
        Pool = 2,
        Russian = 3,
        Brazilian = 4,
        Spanish = 5,
        Portuguese = 6,
        Italian = 7,
        Czech = 8,
    };
    static constexpr std::int32_t kVariants = 9;

    // The economy, in coins.
    static constexpr std::int32_t pricePerItem = 20;  // one board or piece theme
    static constexpr std::int32_t prizePerMatch = 1;  // every finished match
    static constexpr std::int32_t prizePerVideo = 2;  // every rewarded video watched to the end

    // --- Static fields, in declaration order; start values in Settings.cpp -------------------------
    static ModeKillGame _ModeKillGame;
    static CurrentTurn _CurrentTurn;  // the side to move
    static CanKillBackwards _CanKillBackwards;
    static CanKingMoveMultipleTiles _CanKingMoveMultipleTiles;
    static Variant _Variant;  // the rules chosen in the menu
    static WhoIsPlaying _PlayerBottom;
    static WhoIsPlaying _PlayerTop;
    // Seconds of every timed pause: the computer's two pauses, the wait before a blocked match's end
    // panel, the menu's delay before its click sounds are heard.
    static float time;
    static Color _colorforHighlight;  // a square a tapped piece may move to; set with the board theme
    // What a highlighted dark square returns to; always written together with _blackTileColor.
    static Color _normalColor;
    static Color _blackTheme1;
    static Color _whiteTheme1;
    static Color _blackTheme2;
    static Color _whiteTheme2;
    static Color _blackTheme3;
    static Color _whiteTheme3;
    static Color _blackTheme4;
    static Color _whiteTheme4;
    static Color _blackTileColor;  // dark squares of the board theme in use
    static Color _whiteTileColor;  // light squares of the board theme in use
    // The marks' colour on each board theme: one that stands out from the theme's dark squares and
    // from the pieces on them. Choosing a board theme makes its colour _colorforHighlight.
    static constexpr Color _markTheme1{0.97f, 0.8f, 0.28f, 1.0f};
    static constexpr Color _markTheme2{0.28f, 0.62f, 0.96f, 1.0f};
    static constexpr Color _markTheme3{0.98f, 0.86f, 0.36f, 1.0f};
    static constexpr Color _markTheme4{0.98f, 0.6f, 0.22f, 1.0f};
    // The piece theme in use: Top's man and king, Bottom's man and king.
    static Picture _topPiece;
    static Picture _topKing;
    static Picture _bottomPiece;
    static Picture _bottomKing;
    // Preference keys of the rule switches and the players. Never written, so compile-time constants.
    static constexpr std::string_view MustKillKey = "MUSTKILL";
    static constexpr std::string_view CanKillBackwardsKey = "CANMOVE";
    static constexpr std::string_view CanKingFlyKey = "CANKINGFLY";
    static constexpr std::string_view VariantKey = "VARIANT";
    static constexpr std::string_view PlayerTopKey = "PLAYERTOP";
    static constexpr std::string_view PlayerBottomKey = "PLAYERBOTTOM";
    // Search depths of the computer on each side. The start value 1 is none of the level depths; it
    // holds until a level is chosen in the menu.
    static std::int32_t _topDifficulty;
    static std::int32_t _bottomDifficulty;
    // Depth of each level.
    static std::int32_t _EASY;
    static std::int32_t _NORMAL;
    static std::int32_t _HARD;
    // Master searches to a budget of positions rather than to a depth: a value no depth has stands
    // for it, and the match hands the rules engine its own mark for Master instead.
    static std::int32_t _MASTER;
    // The registered settings object; null when none is alive.
    static Ref<Settings> instance;

    // --- Configuration the game is built with: placeholders until the game has its own ------------
    static constexpr std::string_view storePageLink = "market://details?id=game.checkers.placeholder";
    static constexpr std::string_view ratingPageLink =
        "market://details?id=game.checkers.placeholder&review=1";
    // The game's page on the web, which a computer or a browser opens for the store links, having no
    // app store: the build setting CHECKERS_PROJECT_PAGE; empty, those controls are not shown there.
    static constexpr std::string_view projectPageLink = CHECKERS_PROJECT_PAGE;
    // Advertising identifiers: a fixed prefix, a 16-digit publisher number, then "~" and a 10-digit
    // number for the application or "/" and a 10-digit number for an ad unit.
    static constexpr std::string_view adsApplicationId = "checkers-ads-0000000000000000~0000000000";
    static constexpr std::string_view bannerId = "checkers-ads-0000000000000000/0000000001";
    static constexpr std::string_view interstitialId = "checkers-ads-0000000000000000/0000000002";
    static constexpr std::string_view rewardedId = "checkers-ads-0000000000000000/0000000003";

    // Puts every static field back to its start value, as in a fresh run (for tests).
    static void ResetStatics();

  protected:
    // A newcomer replaces an older live settings object and survives scene loads.
    void OnCreate() override;
};

}  // namespace checkers
