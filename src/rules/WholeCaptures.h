#pragma once

// The captures of a named variant, each a whole sequence: the piece jumps on while it can, the
// pieces it takes stay on the board until the sequence ends (they block it, and none is jumped
// twice), a flying king that can land on squares from which it can go on capturing must land on
// one of those, and a man that reaches its crowning row on the way is treated as the variant
// says. Of all sequences, only those that the variant's priority prefers are kept, every route
// apart (two routes taking the same pieces onto the same square are two moves).
//
// One walk serves the search (which keeps the packed move) and the lists shown to people (which
// keep the route); the sink tells them apart.

#include <cstdint>

#include "rules/PackedBoard.h"
#include "rules/Types.h"

namespace checkers::whole {

// One finished sequence as the walk hands it to its sink.
struct Route {
    int from;
    const std::uint8_t* landings;  // the squares landed on, the last where the piece stays
    const std::uint8_t* victims;   // the pieces taken, in the order they were jumped
    int hops;
    bool king;               // the piece was a king when the move began
    bool crowned;            // a man that is a king when the move ends
    std::uint64_t priority;  // the variant's preference: only routes with the highest are legal

    // What tells two routes apart: the piece, the pieces taken in their order and the square it
    // ends on. A flying king that may land on several squares behind a piece and take the same
    // next piece from each makes one route, not several.
    struct Key {
        std::uint64_t order;
        std::uint8_t from;
        std::uint8_t to;
        std::uint8_t hops;

        bool operator==(const Key&) const = default;
    };
    Key Identity() const {
        std::uint64_t order = 0;
        for (int k = 0; k < hops; ++k) {
            // Twelve pieces at most, five bits each.
            order = order << 5 | static_cast<std::uint64_t>(victims[k] / 2);
        }
        return {order, static_cast<std::uint8_t>(from), landings[hops - 1], static_cast<std::uint8_t>(hops)};
    }

    PackedMove Packed() const {
        std::uint32_t more = 0;
        for (int k = 1; k < hops; ++k) {
            more |= squares::DarkBit(victims[k]);
        }
        return {static_cast<std::uint8_t>(from), landings[hops - 1], victims[0],
                static_cast<std::uint8_t>(crowned ? 1 : 0), more};
    }
};

// How a man that lands on its crowning row in the middle of a capture goes on.
enum class MidCrowning {
    kEnds,    // the move ends there, and the man is crowned
    kAsMan,   // it jumps on as a man, and is crowned only if the move ends there
    kAsKing,  // it is crowned at once and jumps on as a flying king
};

struct VariantRules {
    bool menBackwards;
    bool flying;
    bool menSpareKings;  // a man may not take a king
    MidCrowning midCrowning;
    Variant variant;

    static VariantRules Of(const RuleSettings& rules) {
        const Variant v = rules.variant;
        MidCrowning mid = MidCrowning::kEnds;
        if (v == Variant::Russian) {
            mid = MidCrowning::kAsKing;
        } else if (v == Variant::Pool || v == Variant::Brazilian) {
            mid = MidCrowning::kAsMan;
        }
        return {rules.KillBackwards(), rules.FlyingKings(), v == Variant::Italian, mid, v};
    }

    // The preference among routes, larger first: by the number taken (Brazilian, Spanish,
    // Portuguese, Italian), then by capturing with a king (Italian), then by the kings taken
    // (Spanish, Portuguese, Italian), then by how early a king is taken (Italian). Czech only
    // asks whether a king captures.
    std::uint64_t Priority(bool king, int hops, int kingsTaken, std::uint32_t kingOrder) const {
        const auto n = static_cast<std::uint64_t>(hops);
        const auto kings = static_cast<std::uint64_t>(kingsTaken);
        switch (variant) {
            case Variant::Brazilian:
                return n;
            case Variant::Spanish:
            case Variant::Portuguese:
                return n << 8 | kings;
            case Variant::Italian:
                return n << 40 | std::uint64_t{king ? 1u : 0u} << 32 | kings << 24 | kingOrder;
            case Variant::Czech:
                return king ? 1 : 0;
            default:
                return 0;
        }
    }
};

template <class Sink>
class Walk {
  public:
    Walk(const PackedBoard& board, Side side, const VariantRules& rules, Sink& sink)
        : board_(board), side_(side), rules_(rules), sink_(sink) {}

    // Every route of every piece of side.
    void All() {
        for (SquareSet pieces = board_.Own(side_); pieces != 0; pieces &= pieces - 1) {
            From(squares::First(pieces));
        }
    }

    // Every route of the piece on from.
    void From(int from) {
        using namespace squares;
        from_ = from;
        king_ = (board_.kings & Only(from)) != 0;
        free_ = board_.empty | Only(from);
        open_ = board_.Opponent(side_);
        forward_ = side_ == Side::PlayerTop ? 1 : -1;
        hops_ = 0;
        crownedOnTheWay_ = false;
        Extend(from, king_);
    }

  private:
    static constexpr int kMostHops = 16;

    // The nearest square of set along direction d from bit; set must not be empty.
    static int Nearest(SquareSet set, int d) {
        return squares::kStep[d] > 0 ? squares::First(set) : 63 - std::countl_zero(set);
    }
    // The squares of the ray from bit in direction d that come before stop on it.
    static SquareSet Before(int bit, int d, int stop) {
        const SquareSet ray = squares::Ray(bit, d);
        const SquareSet s = squares::Only(stop);
        return squares::kStep[d] > 0 ? ray & (s - 1) : ray & ~(s | (s - 1));
    }
    // The empty squares right behind victim on the ray in direction d.
    SquareSet Landings(int victim, int d) const {
        const SquareSet beyond = squares::Ray(victim, d);
        const SquareSet blocked = beyond & ~free_;
        return blocked == 0 ? beyond : Before(victim, d, Nearest(blocked, d));
    }
    // The piece a flying king on at would jump in direction d, or -1.
    int FlyingVictim(int at, int d) const {
        const SquareSet blocked = squares::Ray(at, d) & ~free_;
        if (blocked == 0) {
            return -1;
        }
        const int victim = Nearest(blocked, d);
        if ((open_ & squares::Only(victim)) == 0 || (squares::Shift(squares::Only(victim), d) & free_) == 0) {
            return -1;
        }
        return victim;
    }
    bool FlyingCanGoOn(int at) const {
        for (int d = 0; d < 4; ++d) {
            if (FlyingVictim(at, d) >= 0) {
                return true;
            }
        }
        return false;
    }

    void Emit() {
        int kingsTaken = 0;
        std::uint32_t kingOrder = 0;
        for (int k = 0; k < hops_; ++k) {
            if ((board_.kings & squares::Only(victims_[k])) != 0) {
                ++kingsTaken;
                kingOrder |= std::uint32_t{1} << (kMostHops - 1 - k);
            }
        }
        const bool crowned =
            !king_ && (crownedOnTheWay_ || (CrowningRow(side_) & squares::Only(landings_[hops_ - 1])) != 0);
        sink_.Take(Route{from_, landings_, victims_, hops_, king_, crowned,
                         rules_.Priority(king_, hops_, kingsTaken, kingOrder)});
    }

    void Take(int victim, int landing) {
        open_ &= ~squares::Only(victim);
        victims_[hops_] = static_cast<std::uint8_t>(victim);
        landings_[hops_] = static_cast<std::uint8_t>(landing);
        ++hops_;
    }
    void Untake(int victim) {
        --hops_;
        open_ |= squares::Only(victim);
    }

    // Goes on from at with the piece as it is now (a king or a man); answers whether it could
    // capture at all, so the caller knows the route ended before.
    bool Extend(int at, bool king) {
        using namespace squares;
        if (hops_ >= kMostHops) {
            return false;
        }
        bool any = false;
        for (int d = 0; d < 4; ++d) {
            if (king && rules_.flying) {
                const int victim = FlyingVictim(at, d);
                if (victim < 0) {
                    continue;
                }
                any = true;
                const SquareSet landings = Landings(victim, d);
                open_ &= ~Only(victim);
                // When some landing lets the capture go on, the king must land on one of those.
                SquareSet goingOn = 0;
                for (SquareSet l = landings; l != 0; l &= l - 1) {
                    if (FlyingCanGoOn(First(l))) {
                        goingOn |= l & (~l + 1);
                    }
                }
                open_ |= Only(victim);
                for (SquareSet l = goingOn != 0 ? goingOn : landings; l != 0; l &= l - 1) {
                    const int landing = First(l);
                    Take(victim, landing);
                    if (goingOn == 0 || !Extend(landing, true)) {
                        Emit();
                    }
                    Untake(victim);
                }
                continue;
            }
            if (!king && !rules_.menBackwards && !RowStepIs(d, forward_)) {
                continue;
            }
            const SquareSet over = Shift(Only(at), d) & open_;
            if (over == 0 || (!king && rules_.menSpareKings && (over & board_.kings) != 0)) {
                continue;
            }
            const SquareSet land = Shift(over, d) & free_;
            if (land == 0) {
                continue;
            }
            any = true;
            const int victim = First(over);
            const int landing = First(land);
            Take(victim, landing);
            if (!king && (land & CrowningRow(side_)) != 0 && rules_.midCrowning != MidCrowning::kAsMan) {
                if (rules_.midCrowning == MidCrowning::kEnds) {
                    Emit();
                } else {
                    crownedOnTheWay_ = true;
                    if (!Extend(landing, true)) {
                        Emit();
                    }
                    crownedOnTheWay_ = false;
                }
            } else if (!Extend(landing, king)) {
                Emit();
            }
            Untake(victim);
        }
        return any;
    }

    const PackedBoard& board_;
    Side side_;
    VariantRules rules_;
    Sink& sink_;
    int from_ = 0;
    bool king_ = false;
    SquareSet free_ = 0;  // where the piece may land or pass: empty squares and its own start
    SquareSet open_ = 0;  // opponent pieces not yet taken
    std::int32_t forward_ = -1;
    int hops_ = 0;
    bool crownedOnTheWay_ = false;
    std::uint8_t landings_[kMostHops] = {};
    std::uint8_t victims_[kMostHops] = {};
};

// Keeps, of the routes it is given, those of the highest priority.
template <class Keep>
struct BestRoutes {
    Keep keep;
    std::uint64_t best = 0;
    bool any = false;

    void Take(const Route& route) {
        if (!any || route.priority > best) {
            keep.Clear();
            best = route.priority;
            any = true;
        } else if (route.priority < best) {
            return;
        }
        keep.Add(route);
    }
};

}  // namespace checkers::whole
