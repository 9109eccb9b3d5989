/*
 * Converts preference entries to and from their text, and applies changes to them under one limit
 * on foreign keys. ParsePreferences, MergePreferences and SetPreferenceEntry all ask Room before
 * adding a key, so the three agree on what fits. Reading goes line by line and keeps what is
 * valid, while the intact flag tells whether the text was whole. Nothing here touches a file:
 * callers pass text or entries in and store what comes out.
 */
#include "frontend/PreferenceFile.h"

#include "platform/Log.h"
#include "settings/PreferenceKeys.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace checkers {
namespace {

constexpr std::string_view kHeader = "# checkers preferences 1";
constexpr std::string_view kEnd = "# end";

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

// A plain decimal 32-bit number and nothing else; `value` is left alone otherwise.
bool ParseValue(std::string_view text, std::int32_t& value) {
    // Parsing into a local keeps the caller's value unchanged on failure. "12x" fails because
    // parsing stops before the end, and "2147483648" because it does not fit in 32 bits.
    std::int32_t parsed = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || error != std::errc() || stop != end) {
        return false;
    }
    value = parsed;
    return true;
}

// The keys in entries that are not the game's own: what the key limit counts.
std::size_t OtherKeys(const PreferenceEntries& entries) {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                  [](const auto& entry) { return !IsGameKey(entry.first); }));
}

// Whether entries has room for key: one there already, one of the game's, or another below the limit.
bool Room(const PreferenceEntries& entries, std::string_view key, std::size_t otherKeys) {
    // A key already present passes even at the limit, since overwriting it adds nothing.
    return entries.contains(key) || IsGameKey(key) || otherKeys < kMaxPreferenceEntries;
}

}  // namespace

bool IsGameKey(std::string_view key) {
    return std::any_of(std::begin(kGameKeys), std::end(kGameKeys),
                       [key](const PreferenceKey& known) { return known.name == key; });
}

bool IsStorableKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxPreferenceKeyLength &&
           std::all_of(key.begin(), key.end(), IsKeyChar);
}

std::optional<std::int32_t> ParsePreferenceValue(std::string_view text) {
    std::int32_t value = 0;
    if (!ParseValue(text, value)) {
        return std::nullopt;
    }
    return value;
}

std::string FormatPreferences(const PreferenceEntries& entries) {
    std::string text;
    text.append(kHeader).push_back('\n');
    // The map is ordered by key, so equal entries give the same text.
    for (const auto& [key, value] : entries) {
        if (IsStorableKey(key)) {
            text.append(key).append(" ").append(std::to_string(value)).push_back('\n');
        }
    }
    text.append(kEnd).push_back('\n');
    return text;
}

ParsedPreferences ParsePreferences(std::string_view text) {
    ParsedPreferences parsed;
    bool header_first = false;
    bool end_last = false;
    std::size_t line_number = 0;
    std::size_t start = 0;
    std::size_t otherKeys = 0;
    while (start < text.size()) {
        std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            // A last line without its newline is what a write cut short leaves; its value may be
            // cut too ("12" of "120"), so it is not believed even when it reads as an entry.
            ++parsed.dropped_lines;
            end_last = false;
            break;
        }
        std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        // A file that went through an editor or a copy that ends lines with CR LF reads the same.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Cleared for each line, so the flag survives only if the end line is the last one.
        end_last = false;
        // The count goes up on every line that gets here, so a header is accepted only as the
        // first; further down it fails as an entry and counts as dropped.
        if (line_number++ == 0 && line == kHeader) {
            header_first = true;
            continue;
        }
        if (line == kEnd) {
            end_last = true;
            continue;
        }
        // Splits at the first blank: "A B 5" leaves "B 5" as the value, which fails. A line
        // without a blank, an empty one included, is dropped too.
        std::size_t space = line.find(' ');
        std::string_view key = line.substr(0, space);
        std::int32_t value = 0;
        const bool valid = space != std::string_view::npos && ParseValue(line.substr(space + 1), value);
        if (valid && IsStorableKey(key) && Room(parsed.entries, key, otherKeys)) {
            // insert_or_assign reports true only for a new key, so a repeated key replaces its
            // value without using up the limit.
            const bool added = parsed.entries.insert_or_assign(std::string(key), value).second;
            otherKeys += added && !IsGameKey(key) ? 1 : 0;
        } else {
            ++parsed.dropped_lines;
        }
    }
    // Empty text has neither header nor end line, so it is not intact although nothing was
    // dropped.
    parsed.intact = header_first && end_last && parsed.dropped_lines == 0;
    return parsed;
}

std::optional<PreferenceEntries> MergePreferences(PreferenceEntries stored, const PreferenceEntries& mine,
                                                  const PreferenceEntries& before,
                                                  const std::set<std::string, std::less<>>& totals) {
    // An empty optional keeps a missing key apart from one whose value is 0.
    auto find = [](const PreferenceEntries& entries, std::string_view key) {
        auto found = entries.find(key);
        return found == entries.end() ? std::nullopt : std::optional(found->second);
    };
    std::size_t otherKeys = OtherKeys(stored);
    for (const auto& [key, value] : mine) {
        // A key absent from before counts as changed, even at 0. Keys that are missing from mine
        // are not visited, so their stored values stay.
        const auto was = find(before, key);
        if (was == value)
            continue;
        const auto there = find(stored, key);
        // With 10 before and 7 now, the change is -3: a stored 12 becomes 9, while a stored 2
        // would give -1 and the whole merge is refused. A total not yet stored has nothing to add
        // to and takes this copy's value below.
        if (totals.contains(key) && there) {
            constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
            constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
            // Worked out in 64 bits, because the difference of two 32-bit values may not fit in
            // 32.
            const std::int64_t change = std::int64_t{value} - was.value_or(0);
            const std::int64_t sum = std::int64_t{*there} + change;
            // A spend the total as stored now cannot pay: the other copy spent the coins first.
            if (change < 0 && sum < 0)
                return std::nullopt;
            // A gain that would pass the 32-bit maximum stops there instead of wrapping round.
            stored[key] = static_cast<std::int32_t>(std::clamp(sum, lo, hi));
        } else if (Room(stored, key, otherKeys)) {
            // Counted from the lookup made before the write, so only keys new to stored use up
            // room.
            otherKeys += !there && !IsGameKey(key) ? 1 : 0;
            stored[key] = value;
        }
    }
    return stored;
}

// False covers both a refusal and a value that was already there; only a refusal writes to the
// log.
bool SetPreferenceEntry(PreferenceEntries& entries, std::string_view key, std::int32_t value, Log& log) {
    if (!IsStorableKey(key)) {
        log.Error("Preference not stored: the key \"" + std::string(key) + "\" is not a plain word");
        return false;
    }
    auto found = entries.find(key);
    // The foreign keys are counted only when the key is new, so updating an existing one skips
    // that pass.
    if (found == entries.end() && !Room(entries, key, OtherKeys(entries))) {
        log.Error("Preference not stored: the store already holds " + std::to_string(kMaxPreferenceEntries) +
                  " keys that are not the game's, the most it keeps; \"" + std::string(key) +
                  "\" is not one of them");
        return false;
    }
    if (found != entries.end() && found->second == value)
        return false;
    entries.insert_or_assign(std::string(key), value);
    return true;
}

}  // namespace checkers
