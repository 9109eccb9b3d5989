/*
 * Carries out the game's device services through calls into the page, which pass numbers and
 * zero-ended text. Preferences are parsed once at construction and answered from memory; each save
 * reads the stored text again, merges where other tabs may write, and replaces it whole. Page
 * calls that fill a buffer give the size needed, so callers can try again with a larger one. Sound
 * clips are synthesised once and then played by index, and clipboard answers are matched to their
 * requests by number.
 */
#include "web/WebServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "frontend/DeviceText.h"
#include "frontend/PreferenceFile.h"
#include "frontend/StartLink.h"
#include "settings/Settings.h"
#include "texts/Language.h"
#include "web/BrowserCalls.h"

namespace checkers {

void ConsoleLog::DoWrite(LogLevel level, std::string_view text) {
    // A view need not end in a zero, so the text is copied before the page reads it.
    const std::string line(text);
    checkers_js_log(level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0, line.c_str());
}

namespace {

constexpr const char* kDamagedCopyKey = ".corrupt";
constexpr int kDamagedCopies = 3;

}  // namespace

BrowserPreferenceStore::BrowserPreferenceStore(Log& log, Sharing sharing,
                                               std::set<std::string, std::less<>> totals)
    : log_(log), sharing_(sharing), totals_(std::move(totals)) {
    // Known from the start, so the menu can say so before the first change is lost.
    refused_ = checkers_js_store_writable() == 0;
    Stored stored = ReadStored();
    // Said here only if nothing has said it yet: refused_ means the page has reported it, and
    // ReadStored logs a failed copy itself when it sets untouchable_.
    if (!stored.readable && !refused_ && !untouchable_) {
        untouchable_ = true;
        log_.Error(std::string("Cannot read the stored preferences (") + kStoreKey +
                   "); the game goes on with what it holds in memory and leaves them as they are");
    }
    values_ = std::move(stored.entries);
    // saved_ is the base that the next merge compares with, so it starts equal to what was loaded
    // and only later changes count as this tab's.
    saved_ = values_;
    // A damaged value (kept aside by now) is replaced by a clean one at the next save.
    unsaved_ = stored.damaged;
}

BrowserPreferenceStore::Stored BrowserPreferenceStore::ReadStored() {
    Stored stored;
    int length = 0;
    char* bytes = checkers_js_store_read(kStoreKey, static_cast<int>(kMaxPreferenceFileBytes), &length);
    // A failed read is kept apart from a null text, which means nothing is stored yet: the first
    // holds a save back, the second is an empty store that may be written.
    if (length < 0) {
        stored.readable = false;
        return stored;
    }
    if (bytes == nullptr)
        return stored;
    const std::string text(bytes);
    std::free(bytes);
    // A value over the limit counts as damaged even where its text parses well, so it too is
    // copied aside before a save replaces it.
    const bool tooBig = static_cast<std::size_t>(length) > kMaxPreferenceFileBytes;
    ParsedPreferences parsed = ParsePreferences(text);
    stored.entries = std::move(parsed.entries);
    stored.damaged = tooBig || !parsed.intact;
    // Kept aside once, however often the same damaged value is read again before it is replaced.
    if (!stored.damaged || text == keptAside_)
        return stored;
    const std::string copyKey = std::string(kStoreKey) + kDamagedCopyKey;
    if (checkers_js_store_keep_copy(kStoreKey, copyKey.c_str(), kDamagedCopies) == 0) {
        // Both marks are needed: readable stops the save under way, untouchable_ stops every later
        // one before it reads. The entries that did parse stay in the result, and the constructor
        // still starts from them.
        stored.readable = false;
        untouchable_ = true;
        log_.Error(std::string("The stored preferences (") + kStoreKey +
                   ") are damaged and cannot be copied aside; they are left as they are and the game "
                   "goes on with what it holds in memory");
        return stored;
    }
    keptAside_ = text;
    log_.Error(std::string("The stored preferences (") + kStoreKey + ") are damaged: kept " +
               std::to_string(stored.entries.size()) + " entries, dropped " +
               std::to_string(parsed.dropped_lines) + " lines; a copy of them is kept as " + copyKey);
    return stored;
}

std::optional<std::int32_t> BrowserPreferenceStore::ReadOldKey(const std::string& key) const {
    // A value the game stored is at most a sign and ten digits; one too long for this is damaged.
    char text[64] = {};
    const int needed = checkers_js_store_get(key.c_str(), text, sizeof text);
    if (needed <= 0)
        return std::nullopt;
    // The size counts the closing zero, so 64 characters need 65 and are not parsed: a cut number
    // could pass for a whole one.
    const std::optional<std::int32_t> value =
        needed <= static_cast<int>(sizeof text) ? ParsePreferenceValue(text) : std::nullopt;
    if (!value)
        log_.Error("The stored preference " + key + " is damaged; it is ignored");
    return value;
}

std::int32_t BrowserPreferenceStore::DoGetInt(std::string_view key, std::int32_t fallback) const {
    if (auto found = values_.find(key); found != values_.end())
        return found->second;
    // Looked up once: a key of an earlier page's, as it was stored then.
    if (!oldKeysRead_.emplace(key).second)
        return fallback;
    const std::optional<std::int32_t> old = ReadOldKey(std::string(key));
    if (!old)
        return fallback;
    // The value goes into both maps, so a merge does not take it for a change made by this tab.
    // unsaved_ stays as it is, since reading alone calls for no write.
    values_.emplace(key, *old);
    saved_.emplace(key, *old);
    return *old;
}

void BrowserPreferenceStore::DoSetInt(std::string_view key, std::int32_t value) {
    if (!SetPreferenceEntry(values_, key, value, log_))
        return;
    unsaved_ = true;
    if (!inBatch())
        Save();
}

bool BrowserPreferenceStore::Save() {
    // True does not promise a write: it is also the result when nothing changed, the stored value
    // must be left alone, the read failed or the browser refused.
    if (!unsaved_ || untouchable_)
        return true;
    // Read again even when this tab plays alone, because this read is what copies a damaged value
    // aside before the write below replaces it.
    Stored stored = ReadStored();
    if (!stored.readable)
        return true;  // tried again at the next save
    std::optional<PreferenceEntries> entries = values_;
    // Say saved_ has 100 coins, this tab has 70 and the store now has 60: the change of -30 leaves
    // 30 to write. With 20 stored the coins are not there to spend, no entries come back and the
    // save is refused.
    if (sharing_ == Sharing::Unguarded)
        entries = MergePreferences(stored.entries, values_, saved_, totals_);
    if (!entries) {
        log_.Warning(std::string("Another tab spent the coins first; this save is refused and the "
                                 "preferences are taken from what is stored (") +
                     kStoreKey + ")");
        // Copied before the next line moves the entries away; the other order would leave values_
        // without them.
        values_ = stored.entries;
        saved_ = std::move(stored.entries);
        unsaved_ = false;
        return false;
    }
    const std::string text = FormatPreferences(*entries);
    // A refusal keeps the values in memory; the page has said so once on the console.
    if (checkers_js_store_set_text(kStoreKey, text.c_str()) == 0) {
        refused_ = true;
        return true;
    }
    refused_ = false;
    // This tab's own values, not the merged ones, since the next merge needs the change since this
    // save. With 70 kept here and 65 later, only -5 is added to what is stored.
    saved_ = values_;
    unsaved_ = false;
    return true;
}

std::optional<std::string> BrowserMatchStore::DoLoad() {
    std::string text(512, '\0');
    int needed = checkers_js_store_get(kKey, text.data(), static_cast<int>(text.size()));
    if (needed > static_cast<int>(text.size())) {
        text.assign(static_cast<std::size_t>(needed), '\0');
        needed = checkers_js_store_get(kKey, text.data(), needed);
    }
    // A text of 600 characters needs 601, so the first call falls short of 512 and the second
    // fits. If even that was too small, nothing is returned rather than a cut text.
    if (needed <= 0 || needed > static_cast<int>(text.size()))
        return std::nullopt;
    text.resize(static_cast<std::size_t>(needed - 1));
    return text;
}

bool BrowserMatchStore::DoSave(std::string_view text) {
    return checkers_js_store_set_text(kKey, std::string(text).c_str()) == 1;
}

void BrowserMatchStore::DoRemove() {
    checkers_js_store_remove(kKey);
}

void BrowserMatchStore::DoSetAside() {
    if (const std::optional<std::string> text = DoLoad())
        checkers_js_store_set_text(kAsideKey, text->c_str());
    DoRemove();
}

Documents::LocalTime BrowserDocuments::DoNow() const {
    int parts[6] = {};
    checkers_js_local_time(parts);
    return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

Documents::Saved BrowserDocuments::DoSave(std::string_view name, std::string_view text) {
    const std::string file(name);
    if (checkers_js_download(file.c_str(), std::string(text).c_str()) != 1)
        return {"", "the browser did not take the file"};
    return {file, ""};
}

void BrowserAudio::Start(int sampleRate) {
    // The first positive rate stays for good, as clips already made for it are not made again.
    if (sampleRate_ == 0 && sampleRate > 0)
        sampleRate_ = sampleRate;
}

// Callers make sure that the rate is set and the clip is not made yet; playing sends the page only
// the index, so the samples must have gone over first.
void BrowserAudio::Make(std::size_t index) {
    made_[index] = true;
    clips_[index] = SynthesizeClip(static_cast<Clip>(index), sampleRate_);
    checkers_js_audio_clip(static_cast<int>(index), clips_[index].data(),
                           static_cast<int>(clips_[index].size()));
}

bool BrowserAudio::MakeOneClip() {
    if (sampleRate_ == 0)
        return false;
    for (std::size_t i = 0; i < kClipCount; ++i) {
        if (!made_[i]) {
            Make(i);
            return true;
        }
    }
    return false;
}

int BrowserAudio::clipsMade() const {
    return static_cast<int>(std::count(made_.begin(), made_.end(), true));
}

void BrowserAudio::DoPlay(std::string_view clip, float volume) {
    // A NaN volume fails the test below and plays nothing.
    if (sampleRate_ == 0 || !(volume > 0.0f))
        return;
    const auto index = static_cast<std::size_t>(ClipNamed(clip));
    if (!made_[index])
        Make(index);
    checkers_js_play(static_cast<int>(index), std::fmin(volume, 1.0f));
}

std::string BrowserDevice::DoSystemLanguage() const {
    char language[64] = {};
    checkers_js_language(language, sizeof language);
    return LanguageOfLocale(language);
}

// The same test that DoOpenLink makes for a store link, so the two must change together.
bool BrowserDevice::DoOpensStoreLinks() const {
    return ClassifyLink(Settings::projectPageLink) == LinkKind::Web;
}

void BrowserDevice::DoOpenLink(std::string_view url) {
    const std::string link(url);
    switch (ClassifyLink(url)) {
        case LinkKind::Web:
            checkers_js_open_link(link.c_str());
            return;
        case LinkKind::Store:
            // No app store here: the game's page on the web stands in for its store page.
            if (ClassifyLink(Settings::projectPageLink) == LinkKind::Web) {
                // This calls itself once at most, as the project link was just found to be a web
                // link.
                DoOpenLink(Settings::projectPageLink);
                return;
            }
            log_.Warning("App store links cannot be opened in a web browser: " + link);
            return;
        case LinkKind::Refused:
            log_.Error("Refused to open a link of an unknown form: " + link);
            return;
    }
}

void BrowserClipboard::DoCopy(std::string_view text, Done done) {
    const int id = next_++;
    waiting_.emplace(id, std::move(done));
    checkers_js_clipboard_copy(id, std::string(text).c_str());
}

void BrowserClipboard::Poll() {
    // An answer is the request's number doubled, plus 1 for success: 7 is request 3 copied, 6 is
    // request 3 failed. A negative one ends the loop.
    for (int answer = checkers_js_clipboard_take(); answer >= 0; answer = checkers_js_clipboard_take()) {
        const auto found = waiting_.find(answer / 2);
        if (found == waiting_.end())
            continue;
        // Moved out and erased before it is called, so that it may start another copy while the
        // map is in order.
        Done done = std::move(found->second);
        waiting_.erase(found);
        if (done)
            done(answer % 2 == 1);
    }
}

namespace {

std::string AddressPart(int part) {
    std::string text(256, '\0');
    int needed = checkers_js_address_part(part, text.data(), static_cast<int>(text.size()));
    if (needed > static_cast<int>(text.size())) {
        text.assign(static_cast<std::size_t>(needed), '\0');
        needed = checkers_js_address_part(part, text.data(), needed);
    }
    if (needed <= 0 || needed > static_cast<int>(text.size()))
        return {};
    text.resize(static_cast<std::size_t>(needed - 1));
    return text;
}

}  // namespace

PageStartLink ReadPageStartLink(Log& log) {
    PageStartLink link;
    link.server = PageServerSocket(AddressPart(0), AddressPart(1));
    const std::string join = AddressPart(2);
    link.joinCode = StartJoinCode(join);
    // An empty text is the usual start without a join link and is not logged.
    if (!join.empty() && link.joinCode.empty())
        log.Warning("The page's join link holds no room code; it opens no room");
    return link;
}

// The texts' upper case, by the browser: the page carries no case tables of its own.
std::string UpperCase(std::string_view utf8) {
    const std::string text(utf8);
    // Upper case can be longer than the text, as when ß becomes SS; 10 bytes get room for 46. The
    // extra 16 also give an empty text a zeroed buffer to return from.
    std::vector<char> out(text.size() * 3 + 16);
    const int needed = checkers_js_upper_case(text.c_str(), out.data(), static_cast<int>(out.size()));
    if (needed > static_cast<int>(out.size())) {
        out.resize(static_cast<std::size_t>(needed));
        checkers_js_upper_case(text.c_str(), out.data(), needed);
    }
    return out.data();
}

}  // namespace checkers
