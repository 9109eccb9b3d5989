// The page's preference store over a storage of our own in place of the browser's: the page's calls
// (BrowserCalls.h) answered as device.js answers them, from a map.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Fakes.h"
#include "frontend/PreferenceFile.h"
#include "web/BrowserCalls.h"
#include "web/WebServices.h"

namespace checkers {
namespace {

// The browser's storage as device.js sees it.
struct Storage {
    std::map<std::string, std::string> items;
    bool reads = true;     // false: getItem throws (storage switched off, a broken profile)
    bool refuses = false;  // true: setItem throws (full storage)
    int writes = 0;        // setItem calls under the preferences' key

    // Creates the key if it is missing, so a read afterwards finds an empty value and not a
    // missing one.
    std::string& preferences() { return items[BrowserPreferenceStore::kStoreKey]; }
};
Storage storage;

// The page's address and clipboard as device.js sees them.
struct Page {
    std::string protocol = "http:", host = "127.0.0.1:8080", join;
    bool joinTaken = false;                          // the join was read (and left the address bar)
    std::vector<std::pair<int, std::string>> asked;  // each copy: its id and text
    std::vector<int> answers;                        // what the browser answered, waiting for the frame
};
Page page;

// stringToUTF8: at most size - 1 bytes, never the first part of a letter.
std::size_t CutAt(const std::string& text, std::size_t most) {
    if (text.size() <= most)
        return text.size();
    std::size_t cut = most;
    // Bytes of the form 10xxxxxx continue a letter. Stepping back to a byte that starts one leaves
    // the whole letter out: a two-byte letter cut at 1 goes back to 0.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

}  // namespace
}  // namespace checkers

using checkers::storage;

extern "C" {
// Returns the size needed, terminator included, and copies only when that fits: "12" needs 3. The
// terminator also keeps a stored empty string (1) apart from a missing key (0); unreadable storage
// is -1.
int checkers_js_store_get(const char* key, char* out, int size) {
    if (!storage.reads)
        return -1;
    const auto found = storage.items.find(key);
    if (found == storage.items.end())
        return 0;
    const int needed = static_cast<int>(found->second.size()) + 1;
    if (needed <= size)
        std::memcpy(out, found->second.c_str(), static_cast<std::size_t>(needed));
    return needed;
}
// The length tells the outcomes apart: -1 is unreadable storage, 0 without a buffer a missing key,
// otherwise the full stored size even when the buffer holds less. The buffer comes from malloc and
// passes to the caller.
char* checkers_js_store_read(const char* key, int limit, int* length) {
    *length = -1;
    if (!storage.reads)
        return nullptr;
    *length = 0;
    const auto found = storage.items.find(key);
    if (found == storage.items.end())
        return nullptr;
    const std::string& value = found->second;
    const std::size_t cut = checkers::CutAt(value, static_cast<std::size_t>(limit) + 1);
    char* out = static_cast<char*>(std::malloc(cut + 1));
    std::memcpy(out, value.data(), cut);
    out[cut] = '\0';
    *length = static_cast<int>(value.size());
    return out;
}
int checkers_js_store_keep_copy(const char* key, const char* copyKey, int copies) {
    const auto found = storage.items.find(key);
    if (!storage.reads)
        return 0;
    if (found == storage.items.end())
        return 1;
    const std::string name = copyKey;
    const auto numbered = [&](int n) { return n == 1 ? name : name + "." + std::to_string(n); };
    // Runs from the oldest slot down. With three copies, 2 goes to 3 and then 1 to 2; the other
    // direction would write slot 1 over all of them.
    for (int n = copies; n > 1; --n) {
        if (const auto older = storage.items.find(numbered(n - 1)); older != storage.items.end())
            storage.items[numbered(n)] = older->second;
    }
    // found is still good here, since inserting into a std::map leaves its iterators valid.
    storage.items[name] = found->second;
    return 1;
}
// Says yes even while refuses is set, so a refusal shows only at the write itself.
int checkers_js_store_writable() {
    return 1;
}
int checkers_js_store_set_text(const char* key, const char* text) {
    // A refused write leaves before the count, so writes holds only the saves that went in.
    if (storage.refuses)
        return 0;
    if (std::string(key) == checkers::BrowserPreferenceStore::kStoreKey)
        ++storage.writes;
    storage.items[key] = text;
    return 1;
}
void checkers_js_store_remove(const char* key) {
    storage.items.erase(key);
}
void checkers_js_log(int, const char*) {}
void checkers_js_audio_clip(int, const float*, int) {}
void checkers_js_play(int, float) {}
int checkers_js_download(const char*, const char*) {
    return 0;
}
void checkers_js_local_time(int*) {}
void checkers_js_language(char* out, int) {
    out[0] = '\0';
}
void checkers_js_open_link(const char*) {}
int checkers_js_address_part(int part, char* out, int size) {
    using checkers::page;
    const std::string text = part == 0 ? page.protocol : part == 1 ? page.host : page.join;
    // Marked at the first request, even one whose buffer is too small. The text stays in page, so
    // asking again with more room still gets it.
    if (part == 2)
        page.joinTaken = true;
    const int needed = static_cast<int>(text.size()) + 1;
    if (needed <= size)
        std::memcpy(out, text.c_str(), static_cast<std::size_t>(needed));
    return needed;
}
void checkers_js_clipboard_copy(int id, const char* text) {
    checkers::page.asked.emplace_back(id, text);
}
// Gives one answer a call, oldest first, and -1 when none is left.
int checkers_js_clipboard_take() {
    auto& answers = checkers::page.answers;
    if (answers.empty())
        return -1;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}
int checkers_js_upper_case(const char* text, char* out, int size) {
    const int needed = static_cast<int>(std::strlen(text)) + 1;
    if (needed <= size)
        std::memcpy(out, text, static_cast<std::size_t>(needed));
    return needed;
}
}

namespace checkers {
namespace {

using Sharing = BrowserPreferenceStore::Sharing;
const std::string kKey = BrowserPreferenceStore::kStoreKey;
// COINS is merged between tabs by the amount earned or spent, not by its last value.
const std::set<std::string, std::less<>> kTotals = {"COINS"};

// A whole stored value of exactly the read limit: the coins, then the same key again and again.
std::string ValueOfTheLimit() {
    std::string text = "# checkers preferences 1\nCOINS 12\n";
    const std::string end = "# end\n";
    // Each line adds 100 bytes (4 + 95 + 1). The loop stops with 6 to 105 bytes to fill, so the
    // last line has room for its 5 fixed bytes and at least one zero.
    while (kMaxPreferenceFileBytes - text.size() - end.size() > 105)
        text += "PAD " + std::string(95, '0') + "\n";
    text += "PAD " + std::string(kMaxPreferenceFileBytes - text.size() - end.size() - 5, '0') + "\n";
    return text + end;
}

// Each row lays out storage, opens a store on it, plays, and compares what is left. A save count
// of 0 shows that a value was left alone and not rewritten the same.
TEST(BrowserPreferenceStoreTest, SavesAsTheGameNeedsAndNeverLosesAStoredValue) {
    struct Case {
        const char* what;
        std::function<void()> found;  // the storage as the page finds it
        Sharing sharing;
        std::function<void(BrowserPreferenceStore&)> play;
        std::map<std::string, std::string> left;  // what storage then holds under these keys ("": nothing)
        int writes;                               // saves of the preferences by then
    };
    const std::string coins10 = FormatPreferences({{"COINS", 10}});
    const std::string damaged = "# checkers preferences 1\nCOINS 7\nbroken\n# end\n";
    // The two bytes of the added letter sit at the limit and just past it, so the cut at limit + 1
    // in checkers_js_store_read falls between them and moves back to the limit. The text then
    // looks like a whole value; only the length, limit + 3, tells that it was cut.
    const std::string oversized = ValueOfTheLimit() + "\xc3\xa9\n";
    const Case cases[] = {
        {"a purchase is one save",
         [] {},
         Sharing::Alone,
         [](BrowserPreferenceStore& store) {
             PreferenceStore::Batch batch(store);
             store.SetInt("COINS", 0);
             store.SetInt("BOARD2", 1);
         },
         {{kKey, FormatPreferences({{"BOARD2", 1}, {"COINS", 0}})}},
         1},
        {"a value unreadable at the start is left alone",
         [&] {
             storage.preferences() = coins10;
             storage.reads = false;
         },
         Sharing::Alone,
         [](BrowserPreferenceStore& store) {
             // Storage works again before the change, yet no save is expected: a store that never
             // saw the old value must not write over it.
             storage.reads = true;
             store.SetInt("COINS", 11);
         },
         {{kKey, coins10}},
         0},
        {"a value unreadable at a save is left alone",
         [&] { storage.preferences() = coins10; },
         Sharing::Unguarded,
         [](BrowserPreferenceStore& store) {
             // The store opened well and storage fails only afterwards. What another tab may have
             // saved cannot be merged then, so nothing is written.
             storage.reads = false;
             store.SetInt("COINS", 11);
         },
         {{kKey, coins10}},
         0},
        {"each damaged value is kept, the three newest",
         [&] {
             // Afterwards the damaged value is in .corrupt, first and second have moved on by one,
             // and third is gone.
             storage.items[kKey + ".corrupt"] = "first";
             storage.items[kKey + ".corrupt.2"] = "second";
             storage.items[kKey + ".corrupt.3"] = "third";
             storage.preferences() = damaged;
         },
         Sharing::Alone,
         [](BrowserPreferenceStore& store) {
             EXPECT_EQ(store.GetInt("COINS"), 7);
             // No value was changed, but the mended text still has to replace the damaged one.
             store.Flush();
         },
         {{kKey + ".corrupt", damaged},
          {kKey + ".corrupt.2", "first"},
          {kKey + ".corrupt.3", "second"},
          {kKey, FormatPreferences({{"COINS", 7}})}},
         1},
        {"a value over the read limit is damaged, cut where it may be",
         [&] { storage.preferences() = oversized; },
         Sharing::Alone,
         [](BrowserPreferenceStore& store) {
             EXPECT_EQ(store.GetInt("COINS"), 12);
             // The row expects the whole oversized value under .corrupt, so the copy has to be
             // made inside storage and not from the shortened text.
             store.Flush();
         },
         {{kKey + ".corrupt", oversized}},
         1},
        {"a value of the read limit is whole",
         [&] { storage.preferences() = ValueOfTheLimit(); },
         Sharing::Alone,
         [](BrowserPreferenceStore& store) {
             EXPECT_EQ(store.GetInt("COINS"), 12);
             store.Flush();
         },
         {{kKey, ValueOfTheLimit()}, {kKey + ".corrupt", ""}},
         0},
        {"each merge adds only what this tab earned since its last save",
         [&] { storage.preferences() = coins10; },
         Sharing::Unguarded,
         [](BrowserPreferenceStore& store) {
             // Saves 15, the first of the two writes. The other tab's 100 goes straight into the
             // map and is not counted. Then 16 is 1 more than this tab's last save, which gives
             // 101; counting from the 10 at the start would give 106.
             store.SetInt("COINS", 15);
             storage.preferences() = FormatPreferences({{"COINS", 100}});  // another tab's save
             store.SetInt("COINS", 16);
         },
         {{kKey, FormatPreferences({{"COINS", 101}})}},
         2},
        {"a purchase another tab paid for first is refused whole",
         [] {
             storage.preferences() = FormatPreferences({{"COINS", 20}});
         },
         Sharing::Unguarded,
         [](BrowserPreferenceStore& store) {
             // Both tabs show 20 coins; the other one buys first.
             storage.preferences() = FormatPreferences({{"BOARD3", 1}, {"COINS", 0}});
             // This tab still shows 20 coins, so its price leads to 0, but taking 20 from the
             // stored 0 would leave a debt. Commit writes nothing, and the board set in the same
             // batch is dropped too.
             PreferenceStore::Batch purchase(store);
             store.SetInt("BOARD2", 1);
             store.SetInt("COINS", store.GetInt("COINS") - 20);
             EXPECT_FALSE(purchase.Commit());
             EXPECT_EQ(store.GetInt("COINS"), 0);
             EXPECT_EQ(store.GetInt("BOARD2"), 0);
             EXPECT_EQ(store.GetInt("BOARD3"), 1) << "what is stored is taken up";
         },
         {{kKey, FormatPreferences({{"BOARD3", 1}, {"COINS", 0}})}},
         0},
        {"coins of an earlier page's key are not counted twice",
         [] { storage.items["COINS"] = "12"; },
         Sharing::Unguarded,
         [](BrowserPreferenceStore& store) {
             EXPECT_EQ(store.GetInt("COINS"), 12);
             // Both tabs started from the same old 12. Setting SOUND makes this one save, and it
             // must not add its 12 to the stored 12.
             storage.preferences() = FormatPreferences({{"COINS", 12}});  // another tab took them over
             store.SetInt("SOUND", 0);
         },
         {{kKey, FormatPreferences({{"COINS", 12}, {"SOUND", 0}})}},
         1},
        {"a save the browser refused is made at the next one",
         [] { storage.refuses = true; },
         Sharing::Alone,
         [](BrowserPreferenceStore& store) {
             // Refused, but the 5 stays in the store for Flush to write.
             store.SetInt("COINS", 5);
             storage.refuses = false;
             store.Flush();
         },
         {{kKey, FormatPreferences({{"COINS", 5}})}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage = {};
        c.found();
        FakeLog log;
        BrowserPreferenceStore store(log, c.sharing, kTotals);
        c.play(store);
        // items[key] makes an empty string for a missing key, so "" in a row matches nothing
        // stored. Comparing 200 bytes and then the sizes keeps a failure from printing a value of
        // the full limit.
        for (const auto& [key, value] : c.left) {
            EXPECT_EQ(storage.items[key].substr(0, 200), value.substr(0, 200)) << key;
            EXPECT_EQ(storage.items[key].size(), value.size()) << key;
        }
        // Checked while the store is still alive, so a write made by its destructor would not
        // count.
        EXPECT_EQ(storage.writes, c.writes);
    }
}

TEST(BrowserClipboardTest, EachAnswerReachesTheCopyThatAskedForItWhenTheFrameTakesIt) {
    page = {};
    BrowserClipboard clipboard;
    std::vector<std::string> heard;
    const auto note = [&heard](std::string who) {
        return [&heard, who](bool copied) { heard.push_back(who + (copied ? " copied" : " refused")); };
    };
    clipboard.Copy("http://127.0.0.1:8080/?join=ABCDEFGH", note("link"));
    clipboard.Copy("ABCDEFGH", note("code"));
    clipboard.Copy("nobody listens");
    ASSERT_EQ(page.asked.size(), 3u);
    EXPECT_EQ(page.asked[0].second, "http://127.0.0.1:8080/?join=ABCDEFGH");
    clipboard.Poll();
    EXPECT_TRUE(heard.empty()) << "nothing is heard before the browser answers";

    // The browser answers out of order; an answer nobody waits for (given twice) is passed over.
    const int link = page.asked[0].first, code = page.asked[1].first, silent = page.asked[2].first;
    // An answer is the id doubled, plus 1 when the copy went in: for id 3, 6 is refused and 7
    // copied.
    page.answers = {code * 2, silent * 2 + 1, link * 2 + 1, link * 2 + 1};
    clipboard.Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"code refused", "link copied"}));
    EXPECT_TRUE(page.answers.empty());
}

TEST(PageStartLinkTest, TheServerThatServedThePageAndTheRoomOfAJoinLink) {
    struct Case {
        std::string protocol, host, join;
        std::string server, joinCode;
        bool warned;
    };
    // A page opened from a file has no host and so no server, yet its join code still counts. A
    // malformed join is dropped with a warning and leaves the server as it was.
    const Case cases[] = {
        {"http:", "127.0.0.1:8080", "", "ws://127.0.0.1:8080/ws", "", false},
        {"https:", "play.example", "abcd-efgh", "wss://play.example/ws", "ABCDEFGH", false},
        {"http:", "192.168.1.20:8080", "ABCD<script>", "ws://192.168.1.20:8080/ws", "", true},
        {"file:", "", "ABCDEFGH", "", "ABCDEFGH", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol + c.host + " ?join=" + c.join);
        page = {};
        page.protocol = c.protocol;
        page.host = c.host;
        page.join = c.join;
        FakeLog log;
        const PageStartLink link = ReadPageStartLink(log);
        EXPECT_EQ(link.server, c.server);
        EXPECT_EQ(link.joinCode, c.joinCode);
        EXPECT_EQ(!log.lines.empty(), c.warned);
        EXPECT_TRUE(page.joinTaken);
    }
}

}  // namespace
}  // namespace checkers
