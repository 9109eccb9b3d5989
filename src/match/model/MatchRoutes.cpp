// A named game's whole captures, as the match plays them a hop at a time: the ones that fit the hops
// made so far, the landings of one, and the rest of the one under way.

#include "match/model/Match.h"

#include <algorithm>

#include "rules/PackedBoard.h"
#include "rules/PackedMoves.h"

namespace checkers {

std::vector<RoutedMove> Match::FittingRoutes() const {
    // Worked out from the turn's start and not from grid_, where the piece has already moved; with
    // no hop made yet, each whole move fits.
    std::vector<RoutedMove> routes =
        RoutedMoves(PackedBoard::FromGrid(turnStart_), toMove_, rules_.moves, Landings::kEvery);
    const std::vector<Square>& path = turn_.path;
    if (path.empty())
        return routes;
    std::erase_if(routes, [&](const RoutedMove& route) {
        // Too short a route goes out before the loop, which would read past its landings: a path
        // of three squares needs at least two.
        if (route.move.from != squares::BitOf(path.front().i, path.front().j) ||
            route.landings.size() + 1 < path.size())
            return true;
        // path[0] is the start, so path[k] is held against landings[k - 1].
        for (std::size_t k = 1; k < path.size(); ++k) {
            if (route.landings[k - 1] != squares::BitOf(path[k].i, path[k].j))
                return true;
        }
        return false;
    });
    return routes;
}

std::vector<Square> Match::RouteOf(Square from, Square to, const std::vector<Square>& wanted) const {
    if (!rules_.moves.Named() || !turn_.path.empty() || Over())
        return {};
    std::vector<Square> first;
    for (const RoutedMove& route : FittingRoutes()) {
        if (route.move.from != squares::BitOf(from.i, from.j) || route.landings.empty() ||
            route.landings.back() != squares::BitOf(to.i, to.j))
            continue;
        std::vector<Square> squaresOnTheWay;
        for (const std::uint8_t landing : route.landings)
            squaresOnTheWay.push_back({squares::RowOf(landing), squares::ColumnOf(landing)});
        // An empty wanted matches no route, since routes without landings were passed over, and
        // the first one found is the answer.
        if (squaresOnTheWay == wanted)
            return squaresOnTheWay;
        if (first.empty())
            first = std::move(squaresOnTheWay);
    }
    return first;
}

std::vector<Square> Match::RestOfRoute() const {
    if (!rules_.moves.Named() || turn_.path.empty() || Over())
        return {};
    // The hops made are also the index of the next landing: with one hop made and three landings,
    // the rest is landings[1] and landings[2].
    const std::size_t made = turn_.path.size() - 1;
    for (const RoutedMove& route : FittingRoutes()) {
        if (route.landings.size() <= made)
            continue;
        std::vector<Square> rest;
        for (std::size_t k = made; k < route.landings.size(); ++k)
            rest.push_back({squares::RowOf(route.landings[k]), squares::ColumnOf(route.landings[k])});
        return rest;
    }
    return {};
}

}  // namespace checkers
