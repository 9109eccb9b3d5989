#pragma once

// How the person has fared against each computer level: won, lost and drawn matches, kept in the
// preference store. Only a match of a person against the computer counts.

#include <cstdint>
#include <optional>

#include "platform/PreferenceStore.h"
#include "settings/Settings.h"

namespace checkers {

struct LevelStatistics {
    std::int32_t won = 0;
    std::int32_t lost = 0;
    std::int32_t drawn = 0;
};

// The computer level that searches to depth (Easy, Normal, Hard or Master); nothing for any other
// depth, such as the one before a level is chosen.
std::optional<Settings::PlayerCode> LevelOfDepth(std::int32_t depth);

// Who plays side in the match now: Human, or the computer's level by its depth; nothing for a
// computer whose level was never chosen (its depth is none of the levels').
std::optional<Settings::PlayerCode> PlayerOf(Settings::CurrentTurn side);

// The side of the one person in a match of a person against the computer; nothing when both or
// neither side is a person.
std::optional<Settings::CurrentTurn> LonePersonSide();

// Counts a match that has just ended, won by winner or drawn, from the players in Settings.
void CountMatch(PreferenceStore& prefs, std::optional<Settings::CurrentTurn> winner);

// The person's record against level (Easy, Normal, Hard or Master).
LevelStatistics StatisticsOf(const PreferenceStore& prefs, Settings::PlayerCode level);

}  // namespace checkers
