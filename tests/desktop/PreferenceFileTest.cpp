/*
 * Checks the text form of the preferences in memory, with no file on disk. ParsePreferences turns
 * text into entries, a count of dropped lines and an intact flag, FormatPreferences turns entries
 * back into text, and MergePreferences joins a copy's changes with what is stored. Tables of fixed
 * cases pin down the grammar and the merge rules; a cut at each byte and seeded random damage then
 * run the parser and formatter against each other. The tests share only constants and the Keys
 * helper, so they can run in any order.
 */
#include "frontend/PreferenceFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace checkers {
namespace {

const std::string kHeader = "# checkers preferences 1\n";
const std::string kEnd = "# end\n";

// The two verdicts are separate: a missing header or end line clears intact while dropped stays 0,
// but in each row a dropped line also means not intact.
struct ParseCase {
    const char* what;
    std::string text;
    PreferenceEntries entries;
    int dropped;
    bool intact;
};

// A store's worth of keys, K0 up, each holding 1.
PreferenceEntries Keys(std::size_t count) {
    PreferenceEntries entries;
    for (std::size_t n = 0; n < count; ++n)
        entries["K" + std::to_string(n)] = 1;
    return entries;
}

TEST(PreferenceFileTest, ParsesWhatItCanAndCountsTheRest) {
    // The pair marks the limit on key length: the key of 64 characters is kept, the one of 65
    // costs a dropped line.
    const std::string long_key(65, 'K');
    const std::string longest_key(64, 'K');
    // One key more than a store keeps, in the order written.
    std::string too_many = kHeader;
    // The bound is inclusive, so the last key written is the one dropped and the rest equal
    // Keys(kMaxPreferenceEntries).
    for (std::size_t n = 0; n <= kMaxPreferenceEntries; ++n)
        too_many += "K" + std::to_string(n) + " 1\n";
    too_many += kEnd;
    // A line counts only once its newline is there, so "SOUND 1" at the very end is dropped
    // although it looks complete. One CR before the newline is accepted, a second spoils the
    // value. Numbers outside 32 bits are dropped, not clamped: of A to D only C and D go. The NUL
    // row passes its length, 16, because a plain literal would end at the NUL.
    const std::vector<ParseCase> cases = {
        {"a whole file",
         kHeader + "COINS 12\nFirstTime 1\n" + kEnd,
         {{"COINS", 12}, {"FirstTime", 1}},
         0,
         true},
        {"no entries", kHeader + kEnd, {}, 0, true},
        {"an empty file", "", {}, 0, false},
        {"no header", "COINS 12\n" + kEnd, {{"COINS", 12}}, 0, false},
        {"a newer format", "# checkers preferences 2\nCOINS 12\n" + kEnd, {{"COINS", 12}}, 1, false},
        {"no end line", kHeader + "COINS 12\n", {{"COINS", 12}}, 0, false},
        {"a last line cut short", kHeader + "COINS 12\nSOUND 1", {{"COINS", 12}}, 1, false},
        {"lines after the end", kHeader + kEnd + "COINS 3\n", {{"COINS", 3}}, 0, false},
        {"a key given twice", kHeader + "COINS 1\nCOINS 2\n" + kEnd, {{"COINS", 2}}, 0, true},
        {"the range of 32 bits",
         kHeader + "A -2147483648\nB 2147483647\nC 2147483648\nD -2147483649\n" + kEnd,
         {{"A", std::numeric_limits<std::int32_t>::min()}, {"B", std::numeric_limits<std::int32_t>::max()}},
         2,
         false},
        {"values that are not plain decimals",
         kHeader + "A +5\nB 0x10\nC 5 \nD  5\nE\nF \nG 1\r\r\nH 1.5\n" + kEnd,
         {},
         8,
         false},
        {"keys that are not plain words",
         kHeader + "BAD\x01KEY 1\n#X 1\n\xc3\x84KEY 1\n" + long_key + " 1\n" + longest_key + " 2\n" + kEnd,
         {{longest_key, 2}},
         4,
         false},
        {"a NUL byte", kHeader + std::string("CO\0NS 1\nSOUND 1\n", 16) + kEnd, {{"SOUND", 1}}, 1, false},
        {"more keys than a store keeps", too_many, Keys(kMaxPreferenceEntries), 1, false},
        {"lines ending in CR LF",
         "# checkers preferences 1\r\nCOINS 1\r\n# end\r\n",
         {{"COINS", 1}},
         0,
         true},
    };
    for (const auto& c : cases) {
        auto parsed = ParsePreferences(c.text);
        EXPECT_EQ(parsed.entries, c.entries) << c.what;
        EXPECT_EQ(parsed.dropped_lines, c.dropped) << c.what;
        EXPECT_EQ(parsed.intact, c.intact) << c.what;
    }
}

TEST(PreferenceFileTest, FormatLeavesOutKeysItCannotStore) {
    // Written as they are, "TWO WORDS" would put a space inside the key, and "A\nB" would become a
    // broken line "A" and a false entry "B 3".
    PreferenceEntries entries = {{"COINS", 5}, {"TWO WORDS", 1}, {"", 2}, {"A\nB", 3}};
    EXPECT_EQ(FormatPreferences(entries), kHeader + "COINS 5\n" + kEnd);
}

// A save cut off at any byte must never pass for a whole file, nor yield a value that was not
// written (such as "12" from a cut "120").
TEST(PreferenceFileTest, EveryCutOfAFileKeepsOnlyWholeEntries) {
    const PreferenceEntries written = {{"COINS", 120}, {"FirstTime", 1}, {"MUSTKILL", 0}, {"PLAYERTOP", -3}};
    const std::string text = FormatPreferences(written);
    // The longest cut loses just the final newline, so even a complete "# end" without it must not
    // count as intact.
    for (std::size_t length = 0; length < text.size(); ++length) {
        auto parsed = ParsePreferences(std::string_view(text).substr(0, length));
        EXPECT_FALSE(parsed.intact) << length;
        for (const auto& [key, value] : parsed.entries) {
            // Must stop the test on failure, since at() below throws for a key that was not
            // written.
            ASSERT_TRUE(written.contains(key)) << length << ": " << key;
            EXPECT_EQ(written.at(key), value) << length << ": " << key;
        }
    }
    auto whole = ParsePreferences(text);
    EXPECT_TRUE(whole.intact);
    EXPECT_EQ(whole.entries, written);
}

// Random bytes and damaged copies of a real file: the parser must stay within bounds (the
// sanitizer build checks that) and whatever it keeps must save and load back unchanged.
TEST(PreferenceFileTest, RandomDamageNeverYieldsAnUnstorableEntry) {
    const std::string valid =
        FormatPreferences({{"COINS", 120}, {"FirstTime", 1}, {"SOUND", 0}, {"BOARD2", 1}});
    const std::string alphabet = "# \n\r\t-+0123456789ABCSZabz_.\x01\x7f\xff";
    // The fixed seed repeats the same rounds on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240501);
    // Gives 0 to n - 1; n must be at least 1, because 0 - 1 wraps round to the largest size.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };

    for (int round = 0; round < 4000; ++round) {
        std::string text;
        // Of every four rounds, one uses arbitrary bytes, one uses the alphabet above, which gets
        // closer to real lines, and two damage a valid file.
        if (round % 2 == 0) {
            std::size_t length = pick(120);
            for (std::size_t i = 0; i < length; ++i) {
                text.push_back(round % 4 == 0 ? static_cast<char>(pick(256))
                                              : alphabet[pick(alphabet.size())]);
            }
        } else {
            text = valid;
            for (std::size_t edits = 1 + pick(4); edits > 0; --edits) {
                // May equal the size, which insert, erase and resize accept, and keeps pick's
                // argument at 1 or more after a cut to nothing.
                std::size_t at = pick(text.size() + 1);
                switch (pick(4)) {
                    case 0:  // a byte changed
                        // Writing a character at the position just past the end is undefined, so
                        // there this edit does nothing.
                        if (at < text.size()) {
                            text[at] = alphabet[pick(alphabet.size())];
                        }
                        break;
                    case 1:  // a byte added
                        text.insert(at, 1, alphabet[pick(alphabet.size())]);
                        break;
                    case 2:  // a run of bytes lost
                        text.erase(at, pick(12));
                        break;
                    default:  // the file cut short
                        text.resize(at);
                        break;
                }
            }
        }
        auto parsed = ParsePreferences(text);
        for (const auto& [key, value] : parsed.entries) {
            // Checked before formatting, which would leave out a bad key and show only as a
            // mismatch below.
            ASSERT_TRUE(IsStorableKey(key)) << testing::PrintToString(text);
        }
        auto again = ParsePreferences(FormatPreferences(parsed.entries));
        ASSERT_TRUE(again.intact) << testing::PrintToString(text);
        ASSERT_EQ(again.entries, parsed.entries) << testing::PrintToString(text);
    }
}

// A save where another copy saved meanwhile: what each copy changed survives, the coins of both add up
// (within what a 32-bit number holds), and what this copy did not change keeps what the other stored.
TEST(PreferenceFileTest, MergeKeepsTheOtherCopysSaveAndAddsTheTotals) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const std::set<std::string, std::less<>> totals = {"COINS"};
    struct Case {
        const char* what;
        // "before" is what this copy last knew as stored; comparing it with "mine" tells which
        // values this copy changed.
        PreferenceEntries stored, mine, before, merged;
    };
    const PreferenceEntries full = Keys(kMaxPreferenceEntries);
    PreferenceEntries fullChanged = full;
    fullChanged["K7"] = 2;
    // A total gets this copy's gain added to the stored value: 5 + (26 - 25) = 6. A key missing
    // from "before" counts as 0, so 5 + (3 - 0) = 8. Other keys take this copy's value only if it
    // changed.
    const std::vector<Case> cases = {
        {"the other bought a theme, this one won a coin",
         {{"COINS", 5}, {"BOARD3", 1}},
         {{"COINS", 26}},
         {{"COINS", 25}},
         {{"COINS", 6}, {"BOARD3", 1}}},
        {"a setting this copy did not change keeps the other's",
         {{"COINS", 5}, {"SOUND", 0}},
         {{"COINS", 5}, {"SOUND", 1}},
         {{"COINS", 5}, {"SOUND", 1}},
         {{"COINS", 5}, {"SOUND", 0}}},
        {"a setting this copy changed takes its value",
         {{"SOUND", 0}},
         {{"SOUND", 1}, {"MUSTKILL", 0}},
         {{"SOUND", 0}},
         {{"SOUND", 1}, {"MUSTKILL", 0}}},
        {"coins the store never held are this copy's own",
         {{"SOUND", 0}},
         {{"COINS", 3}},
         {},
         {{"COINS", 3}, {"SOUND", 0}}},
        {"coins both copies earned from none add up", {{"COINS", 5}}, {{"COINS", 3}}, {}, {{"COINS", 8}}},
        {"a full store takes no new key", full, {{"NEW", 1}}, {}, full},
        {"a full store takes a change to a key it holds", full, {{"K7", 2}}, {{"K7", 1}}, fullChanged},
        {"coins added past the largest number stop there",
         {{"COINS", top - 1}},
         {{"COINS", 10}},
         {{"COINS", 0}},
         {{"COINS", top}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergePreferences(c.stored, c.mine, c.before, totals), c.merged) << c.what;
    }
}

}  // namespace
}  // namespace checkers
