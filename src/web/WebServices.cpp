#include "web/WebServices.h"

#include <cmath>
#include <utility>
#include <vector>

#include "frontend/DeviceText.h"
#include "frontend/PreferenceFile.h"
#include "texts/Language.h"
#include "web/BrowserCalls.h"

namespace checkers {

void ConsoleLog::DoWrite(LogLevel level, std::string_view text) {
    const std::string line(text);
    checkers_js_log(level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0, line.c_str());
}

BrowserPreferenceStore::BrowserPreferenceStore(Log& log) : log_(log) {
    // Known from the start, so the menu can say so before the first change is lost.
    refused_ = checkers_js_store_writable() == 0;
}

std::optional<std::int32_t> BrowserPreferenceStore::Read(const std::string& key) const {
    // A value the game stored is at most a sign and ten digits; one too long for this is damaged.
    char text[64] = {};
    const int needed = checkers_js_store_get(key.c_str(), text, sizeof text);
    if (needed <= 0)
        return std::nullopt;
    const std::optional<std::int32_t> value =
        needed <= static_cast<int>(sizeof text) ? ParsePreferenceValue(text) : std::nullopt;
    if (!value)
        log_.Error("The stored preference " + key + " is damaged; it is ignored");
    return value;
}

std::int32_t BrowserPreferenceStore::DoGetInt(std::string_view key, std::int32_t fallback) const {
    auto found = known_.find(key);
    if (found == known_.end())
        found = known_.emplace(std::string(key), Read(std::string(key))).first;
    return found->second.value_or(fallback);
}

void BrowserPreferenceStore::DoSetInt(std::string_view key, std::int32_t value) {
    if (!IsStorableKey(key)) {
        log_.Error("Preference not stored: the key \"" + std::string(key) + "\" is not a plain word");
        return;
    }
    const std::string name(key);
    known_.insert_or_assign(name, value);
    if (inBatch())
        heldBack_.insert_or_assign(name, value);
    else
        Write(name, value);
}

void BrowserPreferenceStore::DoFlush() {
    for (const auto& [key, value] : std::exchange(heldBack_, {}))
        Write(key, value);
}

void BrowserPreferenceStore::Write(const std::string& key, std::int32_t value) {
    // A refusal keeps the value in memory; the page has said so once on the console.
    if (checkers_js_store_set(key.c_str(), value) == 0)
        refused_ = true;
}

std::optional<std::string> BrowserMatchStore::DoLoad() {
    std::string text(512, '\0');
    int needed = checkers_js_store_get(kKey, text.data(), static_cast<int>(text.size()));
    if (needed > static_cast<int>(text.size())) {
        text.assign(static_cast<std::size_t>(needed), '\0');
        needed = checkers_js_store_get(kKey, text.data(), needed);
    }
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
    if (started_)
        return;
    started_ = true;
    for (std::size_t i = 0; i < kClipCount; ++i) {
        clips_[i] = SynthesizeClip(static_cast<Clip>(i), sampleRate);
        checkers_js_audio_clip(static_cast<int>(i), clips_[i].data(), static_cast<int>(clips_[i].size()));
    }
}

void BrowserAudio::DoPlay(std::string_view clip, float volume) {
    // A NaN volume fails the test below and plays nothing.
    if (!started_ || !(volume > 0.0f))
        return;
    checkers_js_play(static_cast<int>(ClipNamed(clip)), std::fmin(volume, 1.0f));
}

std::string BrowserDevice::DoSystemLanguage() const {
    char language[64] = {};
    checkers_js_language(language, sizeof language);
    return LanguageOfLocale(language);
}

void BrowserDevice::DoOpenLink(std::string_view url) {
    const std::string link(url);
    switch (ClassifyLink(url)) {
        case LinkKind::Web:
            checkers_js_open_link(link.c_str());
            return;
        case LinkKind::Store:
            log_.Warning("App store links cannot be opened in a web browser: " + link);
            return;
        case LinkKind::Refused:
            log_.Error("Refused to open a link of an unknown form: " + link);
            return;
    }
}

// The texts' upper case, by the browser: the page carries no case tables of its own.
std::string UpperCase(std::string_view utf8) {
    const std::string text(utf8);
    std::vector<char> out(text.size() * 3 + 16);
    const int needed = checkers_js_upper_case(text.c_str(), out.data(), static_cast<int>(out.size()));
    if (needed > static_cast<int>(out.size())) {
        out.resize(static_cast<std::size_t>(needed));
        checkers_js_upper_case(text.c_str(), out.data(), needed);
    }
    return out.data();
}

}  // namespace checkers
