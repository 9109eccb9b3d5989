#pragma once

// What the Lobby's source files share: the JSON text of a message, the words of the log, and the
// match that stored hops lead to.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/OnlineMatch.h"

namespace checkers::server::lobby {

std::string Dump(const nlohmann::json& message);
nlohmann::json RulesJson(const PlayRules& rules);
nlohmann::json EndingJson(const Ending& ending);
// "capture mandatory, men capture backwards, flying kings", for the log.
std::string RulesText(const PlayRules& rules);
// "bottom won (resigned)", "drawn (repetition)".
std::string EndingText(const Ending& ending);
// The match that hops lead to from the start; hops that stop fitting are left off, and allFit
// says whether any were.
OnlineMatch Replayed(const PlayRules& rules, const std::vector<Hop>& hops, bool* allFit = nullptr);

}  // namespace checkers::server::lobby
