#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/Movement.h"
#include "rules/RulesLog.h"
#include "rules/TileGridView.h"
#include "rules/Types.h"

namespace checkers {

class MatchHistory;

// The computer player's rules: board grids, move generation and application, evaluation and the
// choice of the computer's move. It holds no state; CanDoubleKill is asked of an object only
// because the match makes one for the call.
//
// Where its operations live:
//   BoardTemplate.cpp   grids (ClearBoard, CopyBoard, CloneBoard, Test), isMyPiece, the debug lines
//   MoveGeneration.cpp  EvalMoves, ApplyMove, isMovementValid, isCaptureValid, CanKillAgain,
//                       CanDoubleKill
//   Evaluation.cpp      BoardScore, CanBeKilled
//   BestMove.cpp        GetBestMove, CollectBestMoves (over the search of Search.h)
//   here                Opposite, IsCrowned
class BoardTemplate {
  public:
    static constexpr std::int32_t _FREEPOSITION = 0;
    static constexpr std::int32_t _PIECEBOTTOM = 1;
    static constexpr std::int32_t _PIECETOP = 2;
    static constexpr std::int32_t _PIECEBOTTOMKING = 3;
    static constexpr std::int32_t _PIECETOPKING = 4;
    static constexpr std::int32_t _UNUSED = -1;

    static constexpr std::int32_t _KINGPOINTS = 35;
    static constexpr std::int32_t _NORMALPOINTS = 20;
    static constexpr std::int32_t _EDGEPOINTS = 10;
    static constexpr std::int32_t _DANGERPOINTS = -10;

    // Grids.
    static BoardGrid ClearBoard();
    static BoardGrid CopyBoard(const BoardGrid& grid);
    // The grid the tiles show; a square that says it holds a piece whose object is gone is left
    // unplayable, with an error line.
    static BoardGrid CloneBoard(const TileGridView& tiles, RulesLog& log);
    // A fixed test position on the squares of tiles' grid, written to log as a warning and the
    // board; it changes nothing on the tiles.
    static BoardGrid Test(const TileGridView& tiles, RulesLog& log);
    static void DebugBoard(const BoardGrid& grid, RulesLog& log);

    static bool isMyPiece(std::int32_t p, Side side);
    static Side Opposite(Side side) {
        return side == Side::PlayerBottom ? Side::PlayerTop : Side::PlayerBottom;
    }
    static bool IsCrowned(std::int32_t p) { return p > 2; }

    // Moves.
    static bool isMovementValid(std::int32_t i, std::int32_t j, std::int32_t offsetI, std::int32_t offsetJ,
                                const BoardGrid& grid);
    static bool isCaptureValid(std::int32_t i, std::int32_t j, std::int32_t offsetI, std::int32_t offsetJ,
                               Side side, const BoardGrid& grid);
    // Every move of side, or only its captures when it has one. Logs each flying king it meets.
    static std::vector<Movement> EvalMoves(const BoardGrid& grid, Side side, const RuleSettings& rules,
                                           RulesLog& log);
    static BoardGrid& ApplyMove(BoardGrid& grid, const Movement& move, Side side);
    // On grid, where move has just been made, whether the piece that made it can capture again.
    static bool CanKillAgain(const Movement& move, const BoardGrid& grid, Side side,
                             const RuleSettings& rules);
    // After side's capture move, on a fresh copy of the tile grid with the taken piece gone, whether
    // the same piece goes on capturing: the chain rule of the search (SameSideMovesAgain), so the
    // computer's turn plays the chains its search plans.
    bool CanDoubleKill(const Movement& move, Side side, const TileGridView& tiles, const RuleSettings& rules,
                       RulesLog& log) const;
    static void DebugMoves(const std::vector<Movement>& list, RulesLog& log);
    static void DebugMove(const Movement& move, RulesLog& log);

    // Evaluation and search.
    static std::int32_t BoardScore(const BoardGrid& grid, Side side, const RuleSettings& rules);
    static bool CanBeKilled(const BoardGrid& grid, std::int32_t i, std::int32_t j, Side side,
                            const RuleSettings& rules);

    // The move the computer plays for side, drawn among the best ones with a generator made from
    // seed. rules.depth is the depth of side. When chainFrom is given, side is in the middle of a
    // capture chain with the piece on that square, and only that piece's captures are candidates.
    // Side must have a move; without one the answer is an all-zero record.
    static Movement GetBestMove(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                std::uint64_t seed, RulesLog& log,
                                std::optional<Square> chainFrom = std::nullopt);

    // The moves GetBestMove draws from, in the order they were generated, with their common value.
    struct BestMoves {
        std::int32_t value = 0;
        std::vector<Movement> moves;
        // Under a named variant, beside each move: the squares it lands on, the last where it
        // stays (a whole capture sequence is one move from its start to its end).
        std::vector<std::vector<Square>> routes;
    };
    // With the match that led to the position, a turn that would draw it is worth 0 (see
    // Searcher::WatchDraws).
    static BestMoves CollectBestMoves(Side side, const TileGridView& tiles, const RuleSettings& rules,
                                      RulesLog& log, std::optional<Square> chainFrom = std::nullopt,
                                      const MatchHistory* match = nullptr);
};

}  // namespace checkers
