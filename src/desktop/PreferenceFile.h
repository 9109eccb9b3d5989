#pragma once

// The text form of the preference file:
//
//   # checkers preferences 1
//   COINS 12
//   FirstTime 1
//   # end
//
// One "KEY VALUE" line per entry between a header that names the format's version and an end line.
// The end line tells a whole file from one cut short; every line ends with a newline.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace checkers {

using PreferenceEntries = std::map<std::string, std::int32_t, std::less<>>;

// Keys are plain words (letters, digits, '_', '.', '-'; at most 64) so that no key can break a line.
bool IsStorableKey(std::string_view key);

// Entries with keys that cannot be stored are left out.
std::string FormatPreferences(const PreferenceEntries& entries);

struct ParsedPreferences {
    PreferenceEntries entries;  // every valid entry line; a key given twice keeps its last value
    int dropped_lines = 0;      // lines that were neither an entry nor the header or end line
    bool intact = false;        // header first, end line last, nothing dropped
};

// Never fails: whatever the bytes, the valid entry lines are kept and the rest is counted as dropped.
ParsedPreferences ParsePreferences(std::string_view text);

}  // namespace checkers
