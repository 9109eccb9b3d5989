/*
 * Gives the game's static settings their storage and start values, and can put them back. One
 * compile-time table, kStart, feeds both the definitions and ResetStatics, so a first run and a
 * reset begin from the same numbers. The values belong to no object, so they can be read and
 * written before a Settings component exists. OnCreate deals only with which component is
 * registered and with keeping it across scene loads.
 */
#include "settings/Settings.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace checkers {

namespace {

// The start values, in one place for the definitions below and for ResetStatics. Everything here is a
// compile-time constant, so the fields hold their start values before any code runs (constinit
// below makes the compiler check that).
struct StartValues {
    // The variant below starts as Custom, which leaves the rules to these switches: captures are
    // forced, killing backwards is allowed and kings may move several tiles. Bottom is human and
    // has the first move.
    Settings::ModeKillGame modeKillGame = Settings::ModeKillGame::MustKill;
    Settings::CurrentTurn currentTurn = Settings::CurrentTurn::PlayerBottom;
    Settings::CanKillBackwards canKillBackwards = Settings::CanKillBackwards::Yes;
    Settings::CanKingMoveMultipleTiles canKingMoveMultipleTiles = Settings::CanKingMoveMultipleTiles::Yes;
    Settings::Variant variant = Settings::Variant::Custom;
    Settings::WhoIsPlaying playerBottom = Settings::WhoIsPlaying::Human;
    Settings::WhoIsPlaying playerTop = Settings::WhoIsPlaying::Computer;
    float time = 0.8f;
    // Board theme 1's, the theme every menu start chooses.
    Color colorforHighlight = Settings::_markTheme1;
    // A copy of the dark-square colour, which has not been given a value yet: all zero.
    Color normalColor{};
    // Themes 2 to 4 share one light colour (0.9, 0.9, 0.9), so only their dark squares tell them
    // apart.
    Color blackTheme1{0.7f, 0.4f, 0.21f, 1.0f};
    Color whiteTheme1{0.98f, 0.9f, 0.7f, 1.0f};
    Color blackTheme2{0.05f, 0.05f, 0.05f, 1.0f};
    Color whiteTheme2{0.9f, 0.9f, 0.9f, 1.0f};
    Color blackTheme3{0.21f, 0.36f, 0.07f, 1.0f};
    Color whiteTheme3{0.9f, 0.9f, 0.9f, 1.0f};
    Color blackTheme4{0.53f, 0.53f, 0.53f, 1.0f};
    Color whiteTheme4{0.9f, 0.9f, 0.9f, 1.0f};
    Color blackTileColor{};
    Color whiteTileColor{};
    std::int32_t topDifficulty = 1;
    std::int32_t bottomDifficulty = 1;
    std::int32_t easy = 0;
    std::int32_t normal = 2;
    std::int32_t hard = 4;
    std::int32_t master = -1;
};

// A constexpr object without an initialiser compiles only while its members bring their own start
// values, so a plain number added above without one is an error here.
constexpr StartValues kStart;

}  // namespace

// constinit governs only the initialisation; the fields stay writable at run time. A new setting
// needs an entry in StartValues, a definition here and a line in ResetStatics. The compiler does
// not notice if the last is left out, and the old value would then outlive a reset.
constinit Settings::ModeKillGame Settings::_ModeKillGame = kStart.modeKillGame;
constinit Settings::CurrentTurn Settings::_CurrentTurn = kStart.currentTurn;
constinit Settings::CanKillBackwards Settings::_CanKillBackwards = kStart.canKillBackwards;
constinit Settings::CanKingMoveMultipleTiles Settings::_CanKingMoveMultipleTiles =
    kStart.canKingMoveMultipleTiles;
constinit Settings::Variant Settings::_Variant = kStart.variant;
constinit Settings::WhoIsPlaying Settings::_PlayerBottom = kStart.playerBottom;
constinit Settings::WhoIsPlaying Settings::_PlayerTop = kStart.playerTop;
constinit float Settings::time = kStart.time;
constinit Color Settings::_colorforHighlight = kStart.colorforHighlight;
constinit Color Settings::_normalColor = kStart.normalColor;
constinit Color Settings::_blackTheme1 = kStart.blackTheme1;
constinit Color Settings::_whiteTheme1 = kStart.whiteTheme1;
constinit Color Settings::_blackTheme2 = kStart.blackTheme2;
constinit Color Settings::_whiteTheme2 = kStart.whiteTheme2;
constinit Color Settings::_blackTheme3 = kStart.blackTheme3;
constinit Color Settings::_whiteTheme3 = kStart.whiteTheme3;
constinit Color Settings::_blackTheme4 = kStart.blackTheme4;
constinit Color Settings::_whiteTheme4 = kStart.whiteTheme4;
constinit Color Settings::_blackTileColor = kStart.blackTileColor;
constinit Color Settings::_whiteTileColor = kStart.whiteTileColor;
constinit Picture Settings::_topPiece;
constinit Picture Settings::_topKing;
constinit Picture Settings::_bottomPiece;
constinit Picture Settings::_bottomKing;
constinit std::int32_t Settings::_topDifficulty = kStart.topDifficulty;
constinit std::int32_t Settings::_bottomDifficulty = kStart.bottomDifficulty;
constinit std::int32_t Settings::_EASY = kStart.easy;
constinit std::int32_t Settings::_NORMAL = kStart.normal;
constinit std::int32_t Settings::_HARD = kStart.hard;
constinit std::int32_t Settings::_MASTER = kStart.master;
constinit Ref<Settings> Settings::instance;

// Each line reads a constant and no other field, so the order of the assignments does not matter.
void Settings::ResetStatics() {
    _ModeKillGame = kStart.modeKillGame;
    _CurrentTurn = kStart.currentTurn;
    _CanKillBackwards = kStart.canKillBackwards;
    _CanKingMoveMultipleTiles = kStart.canKingMoveMultipleTiles;
    _Variant = kStart.variant;
    _PlayerBottom = kStart.playerBottom;
    _PlayerTop = kStart.playerTop;
    time = kStart.time;
    _colorforHighlight = kStart.colorforHighlight;
    _normalColor = kStart.normalColor;
    _blackTheme1 = kStart.blackTheme1;
    _whiteTheme1 = kStart.whiteTheme1;
    _blackTheme2 = kStart.blackTheme2;
    _whiteTheme2 = kStart.whiteTheme2;
    _blackTheme3 = kStart.blackTheme3;
    _whiteTheme3 = kStart.whiteTheme3;
    _blackTheme4 = kStart.blackTheme4;
    _whiteTheme4 = kStart.whiteTheme4;
    _blackTileColor = kStart.blackTileColor;
    _whiteTileColor = kStart.whiteTileColor;
    // The pictures have no entry in kStart; a default Picture is what their definitions above
    // start with.
    _topPiece = Picture();
    _topKing = Picture();
    _bottomPiece = Picture();
    _bottomKing = Picture();
    _topDifficulty = kStart.topDifficulty;
    _bottomDifficulty = kStart.bottomDifficulty;
    _EASY = kStart.easy;
    _NORMAL = kStart.normal;
    _HARD = kStart.hard;
    _MASTER = kStart.master;
    instance = nullptr;
}

// Leaves the settings themselves alone: being static, they keep their values when one component
// takes over from another.
void Settings::OnCreate() {
    ReplaceRegistered(instance, *this);
    object().SetSurvivesLoads(true);
}

}  // namespace checkers
