#pragma once

// The positions the bench times and the node signature is taken over: everyday positions of a
// fresh installation, and the worst cases a climb on the search's node count found under each
// setting of the two rule switches.

#include <cstdint>

namespace checkers::bench {

struct BenchPosition {
    const char* name;
    const char* fen;
    bool backwards;
    bool flying;
};

// Flying kings and backward captures on, as a fresh installation plays; searched at depths 0,
// 2 and 4.
inline constexpr BenchPosition kEveryday[] = {
    {"start", "W:W21-32:B1-12", true, true},
    {"middle game", "B:W21,22,25,26,27,28,30,31:B1,4,5,7,11,13,15,19", true, true},
    {"capture chain", "W:W27,28,29,30,31,32:B1,2,3,4,5,8,10,12,18,25", true, true},
    {"two kings", "W:WK4,6,28:B7,K21,26", true, true},
    {"four kings", "W:WK2,10,12,K25:B3,4,K5,K31", true, true},
    {"four bare kings", "W:WK14,K17:BK15,K20", true, true},
};
inline constexpr std::int32_t kEverydayDepths[] = {0, 2, 4};

// Searched at depth 4, the computer's Hard level. Climbs 1 to 11 were found by checkers-hunt on
// the previous search's node count, 12 to 19 on an early form of the packed search, the later
// ones on the shipped search, under every setting of the two switches.
inline constexpr BenchPosition kWorstCases[] = {
    {"climb 1", "B:WK14,K18,K21,K27,K29:BK1,K2,K7,K8,K16,K20,K28,K30", false, false},
    {"climb 2", "B:WK3,K8,K16,K24:BK1,K2,K9,K10,K17,K18,23,K25,K26,K31", false, false},
    {"climb 3", "B:WK4,K29,30:BK1,K2,K3,K5,12,K13,K20,K21,K23,K28,K31,K32", false, true},
    {"climb 4", "W:WK1,K2,K5,K13,K20,K21,K26,K28,K30,K32:BK4,K8,K25,K29", false, true},
    {"climb 5", "W:WK1,K2,K3,K4,5,K9,K10,K11,K12,K20,K28:BK21,K22,K26,K27,K29", true, false},
    {"climb 6", "B:WK4,12,K29:BK1,K2,K3,K5,K13,K19,K20,K21,K30,K31,K32", true, true},
    {"climb 7", "W:WK1,K2,K5,K7,K13,17,K20,K21,K26,K28,K30,K32:BK8,K25", true, true},
    {"climb 8", "B:WK3,K4,K11,K12,19,20:BK1,K2,K9,K10,K17,K18,24,K25,K26,K27,K28", false, false},
    {"climb 9", "W:WK3,K4,K11,K12,K15,K17,K24,K27,K29,K30,K31:BK5,K9", false, true},
    {"climb 10", "B:WK3,K4,K12,K16,K20,K28:BK1,K2,K9,K10,K17,K18,K19,23,K25,K26,K27", true, false},
    {"climb 11", "W:WK1,K4,K7,K12,K17,K27,K29,K30:BK5,K9", true, true},
    {"climb 12", "B:WK21,K28,K29:BK5,K6,K7,K8,K13,K14,K15,K16,17,K20,K26,K27", false, false},
    {"climb 13", "B:WK16,K29:BK5,K6,K7,K8,K9,K15,K17,K18,K24,K26,K27", false, false},
    {"climb 14", "B:WK21,K29,K31,K32:BK5,K6,K7,K8,K13,K14,K15,K16,K25,K26,K27,K28", false, true},
    {"climb 15", "W:WK2,K5,K8,K10,K16,K17,K18,K27,K28,K29,K30,K31:BK3,K4,K12", false, true},
    {"climb 16", "B:WK3,K6:B4,K5,K11,K13,K18,K19,K20,K21,K25,K26,K27,K28", true, false},
    {"climb 17", "B:WK1,K15,K32:BK7,K8,K9,K14,K16,K17,K23,K24,K25,K26", true, false},
    {"climb 18", "B:WK4,K20,K21:BK5,K6,K7,K8,K13,K14,K16,K22,K27,K28,K30,K32", true, true},
    {"climb 19", "W:WK1,K8,K9,K10,K15,K16,K17,K27,K28,K29,K30,K31:BK3,K4", true, true},
    {"climb 20", "B:WK1,5,K25,K29:BK2,K8,K9,K10,K11,K13,K16,K18,K23,K24,K26,K32", false, false},
    {"climb 21", "B:WK5:B2,K7,K8,K14,K15,K16,K17,K23,K24,K25,K26,K32", false, false},
    {"climb 22", "B:WK1,K4,K20,K21,K28,K31,K32:BK5,K6,K7,K8,K17,K19,K23,K25,K26,K29", false, true},
    {"climb 23", "B:WK3,K20:BK1,K4,K5,K12,K13,K16,K17,K28,K29,K31,K32", false, true},
    {"climb 24", "W:WK2,K9,K10,K11,K12,K17,K18,K19,K24,25,K26,31:BK1,K3,K4,K32", true, false},
    {"climb 25", "B:WK5:BK2,K7,K8,K14,K15,K16,K22,K23,K24,K25,K31,K32", true, false},
    {"climb 26", "B:WK1,K20,K21,K32:B4,K5,K6,K7,K8,K17,K19,K23,K25,K31", true, true},
    {"climb 27", "B:WK3,K13,K20:BK1,K8,K9,K16,K17,K28,K29,K30,K31,K32", true, true},
    // Two crowds of kings that took seconds while any piece could go on with a capture chain.
    {"crowd 1", "B:WK5,K6,K7,K8,K16,K17,K18,K19,K25,K26,K27:BK3,K9,K21,K22,K23,K29,K31,K32", true, true},
    {"crowd 2", "W:WK5,K6,K7,K8,K16,K17,K18,K19,K25,K26,K27:BK3,K9,K21,K22,K23,K28,K29,K32", false, true},
};
inline constexpr std::int32_t kWorstCaseDepth = 4;

}  // namespace checkers::bench
