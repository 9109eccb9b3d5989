// The game on a computer. Until the window is built this starts the device services and the scene
// runtime, then lets the computer play a match against itself in the terminal on the rules engine,
// so that what there is can be seen working.

#include <cstdio>
#include <iostream>
#include <string>

#include "desktop/DesktopDevice.h"
#include "desktop/FileLog.h"
#include "desktop/FilePreferenceStore.h"
#include "desktop/SystemRandom.h"
#include "desktop/UserFolders.h"
#include "engine/Engine.h"
#include "rules/BoardTemplate.h"
#include "rules/Fen.h"
#include "rules/Search.h"
#include "settings/Settings.h"

namespace checkers {
namespace {

// The rules engine's diagnostic lines go to the game's log file, not to the terminal.
class RulesToDeviceLog final : public RulesLog {
  public:
    explicit RulesToDeviceLog(Log& log) : log_(log) {}

  private:
    void DoWrite(Level level, std::string_view text) override {
        log_.Write(level == Level::Error ? LogLevel::Error : LogLevel::Warning, text);
    }
    Log& log_;
};

// The preview plays no sound; the sound device is opened once there is a window to play in.
class SilentAudio final : public Audio {
  private:
    void DoPlay(std::string_view, float) override {}
};

void Print(const BoardGrid& grid) {
    static const char* const kGlyph[] = {" .", " b", " t", " B", " T"};
    for (int i = 1; i <= 8; ++i) {
        std::string row = "   ";
        for (int j = 1; j <= 8; ++j) {
            row += grid[i][j] < 0 ? "  " : kGlyph[grid[i][j]];
        }
        std::cout << row << '\n';
    }
}

int CountPieces(const BoardGrid& grid, Side side) {
    int n = 0;
    for (int i = 1; i <= 8; ++i) {
        for (int j = 1; j <= 8; ++j) {
            n += BoardTemplate::isMyPiece(grid[i][j], side) ? 1 : 0;
        }
    }
    return n;
}

// Bottom at Normal against Top at Hard, with the rules of a fresh install.
void PlayPreviewMatch(Random& random, RulesLog& log) {
    auto [grid, side] = StartPosition();
    std::cout << "Bottom (b, Normal computer) against Top (t, Hard computer); capital letters are kings.\n\n";
    Print(grid);
    for (int ply = 1; ply <= 200; ++ply) {
        RuleSettings rules;
        rules.depth = side == Side::PlayerTop ? Settings::_HARD : Settings::_NORMAL;
        NullRulesLog quiet;
        if (BoardTemplate::EvalMoves(grid, side, rules, quiet).empty()) {
            std::cout << "\n"
                      << (side == Side::PlayerTop ? "Bottom" : "Top")
                      << " wins: the other side cannot move.\n";
            return;
        }
        const Movement move =
            BoardTemplate::GetBestMove(side, GridTileView(grid), rules, random.DefaultSeed(), log);
        const bool captured = move.IsKill(grid, side);
        BoardTemplate::ApplyMove(grid, move, side);
        std::cout << "\n"
                  << ply << ". " << (side == Side::PlayerBottom ? "Bottom" : "Top") << " (" << move._fromI
                  << "," << move._fromJ << ") -> (" << move._toI << "," << move._toJ << ")"
                  << (captured ? " captures" : "") << "\n";
        Print(grid);
        if (CountPieces(grid, BoardTemplate::Opposite(side)) == 0) {
            std::cout << "\n"
                      << (side == Side::PlayerBottom ? "Bottom" : "Top") << " wins: no pieces left.\n";
            return;
        }
        const bool again = SameSideMovesAgain(move, captured, grid, side, rules);
        if (!again) {
            side = BoardTemplate::Opposite(side);
        }
    }
    std::cout << "\nNo winner after 200 moves.\n";
}

}  // namespace
}  // namespace checkers

int main() {
    using namespace checkers;
    // The log first: the store's closing save and the device may still write to it.
    FileLog log(GameStateFolder());
    FilePreferenceStore prefs(log, GameConfigFolder());
    SilentAudio audio;
    DesktopDevice device(log);
    SystemRandom random;
    Platform platform{log, prefs, audio, device, random};
    Engine engine(platform);
    log.Plain("Game started");

    std::cout
        << "Checkers: the window is not built yet, so here is a preview match of the computer player.\n";
    RulesToDeviceLog rulesLog(log);
    PlayPreviewMatch(random, rulesLog);
    std::cout << "The game's log is " << log.FilePath().string() << "\n";
    return 0;
}
