/*
 * Looks up what the fakes hold: log lines match by their whole text, whatever their level, and a
 * missing preference gives the caller's fallback without being added to the store.
 */
#include "Fakes.h"

#include <algorithm>

namespace checkers {

int FakeLog::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::vector<std::string> FakeLog::Texts() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.push_back(l.text);
    return out;
}

std::int32_t MemoryPreferenceStore::DoGetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

}  // namespace checkers
