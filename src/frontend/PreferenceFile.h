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
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace checkers {

class Log;

using PreferenceEntries = std::map<std::string, std::int32_t, std::less<>>;

// The most a reader takes in: a bigger file is damaged, and reading no more than this keeps a stray
// huge file from costing the game its memory.
constexpr std::size_t kMaxPreferenceFileBytes = 1 << 20;
// The most keys a file holds besides the game's own (IsGameKey), far more than the game's handful.
// The game's keys always have room, and the others give way to them. It keeps whatever is written
// within what is read: the longest entry line is a 64-letter key, a blank, an 11-character value and a
// newline, and the game has a few dozen keys at most.
constexpr std::size_t kMaxPreferenceKeyLength = 64;
constexpr std::size_t kMaxPreferenceEntries = 1000;
constexpr std::size_t kMaxPreferenceLineBytes = kMaxPreferenceKeyLength + 1 + 11 + 1;
static_assert((kMaxPreferenceEntries + 1000) * kMaxPreferenceLineBytes + 64 < kMaxPreferenceFileBytes);

// One of the keys the game itself keeps (settings/PreferenceKeys.h).
bool IsGameKey(std::string_view key);

// Keys are plain words (letters, digits, '_', '.', '-'; at most kMaxPreferenceKeyLength) so that no key can
// break a line.
bool IsStorableKey(std::string_view key);

// A stored value: a whole decimal 32-bit number and nothing else, or nothing.
std::optional<std::int32_t> ParsePreferenceValue(std::string_view text);

// Entries with keys that cannot be stored are left out.
std::string FormatPreferences(const PreferenceEntries& entries);

struct ParsedPreferences {
    // Every valid entry line, up to kMaxPreferenceEntries keys besides the game's own; a key given
    // twice keeps its last value. A line may end in CR LF as well as in LF.
    PreferenceEntries entries;
    // Lines that were neither an entry nor the header or end line, and entries past the key limit.
    int dropped_lines = 0;
    bool intact = false;  // header first, end line last, nothing dropped
};

// Never fails: whatever the bytes, the valid entry lines are kept and the rest is counted as dropped.
ParsedPreferences ParsePreferences(std::string_view text);

// What a save writes where another copy of the game may have saved since this one last did: `stored`
// as it is now, with this copy's changes (its values `mine` against `before`, what it last loaded or
// saved). A running total named in `totals` (the coin balance) gets this copy's change added to what
// is stored; any other key this copy changed takes its value; keys it did not change keep what is
// stored. No more than kMaxPreferenceEntries keys besides the game's come out. Nothing comes out
// when this copy lowered a total (spent coins) by more than what is stored now can pay: a total
// never goes below 0 by a spend, so that spend is refused.
std::optional<PreferenceEntries> MergePreferences(PreferenceEntries stored, const PreferenceEntries& mine,
                                                  const PreferenceEntries& before,
                                                  const std::set<std::string, std::less<>>& totals);

// A store's write of value under key into entries: a key that is not a plain word, or a new key that
// is not the game's beyond kMaxPreferenceEntries of those, is refused with an error line in log. Answers
// whether entries changed, that is whether the store has something new to save.
bool SetPreferenceEntry(PreferenceEntries& entries, std::string_view key, std::int32_t value, Log& log);

}  // namespace checkers
