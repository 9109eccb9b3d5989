#pragma once

// The computer's search as a message between two copies of the rules engine (the page and its search
// worker): what to search, and the answer with the diagnostic lines the search wrote, each as one text.
// The worker rebuilds the match's record from it, so it sees the draws ahead as the page would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/MatchHistory.h"
#include "rules/Movement.h"
#include "rules/RulesLog.h"
#include "rules/Types.h"

namespace checkers {

struct SearchJob {
    Side side = Side::PlayerBottom;
    RuleSettings rules;
    std::optional<Square> chainFrom;
    BoardGrid position{};
    std::uint64_t seed = 0;
    std::optional<MatchHistory> match;
};

struct SearchAnswer {
    Movement move;
    // Under a named variant, the squares the move lands on (see ChosenMove).
    std::vector<Square> route;
    std::vector<std::pair<RulesLog::Level, std::string>> lines;
};

std::string EncodeSearchJob(const SearchJob& job);
// Nothing for a text that is not a whole job.
std::optional<SearchJob> DecodeSearchJob(std::string_view text);

std::string EncodeSearchAnswer(const SearchAnswer& answer);
std::optional<SearchAnswer> DecodeSearchAnswer(std::string_view text);

// Runs the job with the real search; the answer keeps the lines it wrote.
SearchAnswer RunSearchJob(const SearchJob& job);

}  // namespace checkers
