#include "desktop/DesktopDevice.h"

#include <SDL.h>

#include <cstdlib>

namespace checkers {
namespace {

// A locale list such as LANGUAGE's "es:en": the first entry with a language wins.
std::string LanguageOfList(std::string_view list) {
    while (!list.empty()) {
        auto colon = list.find(':');
        if (auto language = LanguageOfLocale(list.substr(0, colon)); !language.empty()) {
            return language;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return "";
}

std::string LanguageFromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return "";
    }
    std::string language;
    for (const SDL_Locale* locale = locales; locale->language != nullptr && language.empty(); ++locale) {
        language = LanguageOfLocale(locale->language);
    }
    SDL_free(locales);
    return language;
}

}  // namespace

std::string DesktopDevice::DoSystemLanguage() const {
    auto variable = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value == nullptr ? std::string_view() : std::string_view(value);
    };
    // As gettext: LANGUAGE, when set, lists the languages wanted, first choice first.
    if (auto language = LanguageOfList(variable("LANGUAGE")); !language.empty()) {
        return language;
    }
    // Then the locale of messages: the first of these that is set decides, also when it names no
    // language ("C"), as LC_ALL overrides the others.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const std::string_view locale = variable(name); !locale.empty()) {
            return LanguageOfLocale(locale);
        }
    }
    // A system that says it some other way.
    return LanguageFromSdl();
}

bool DesktopDevice::DoOpensStoreLinks() const {
    return ClassifyLink(projectPage_) == LinkKind::Web;
}

void DesktopDevice::DoOpenLink(std::string_view url) {
    const std::string link(url);
    switch (ClassifyLink(url)) {
        case LinkKind::Web:
            // SDL hands the link to the desktop's opener as one argument, with no shell between.
            if (SDL_OpenURL(link.c_str()) != 0) {
                log_.Warning("Cannot open the link " + link + ": " + SDL_GetError());
            }
            return;
        case LinkKind::Store:
            // No app store here: the game's page on the web stands in for its store page.
            if (ClassifyLink(projectPage_) == LinkKind::Web) {
                DoOpenLink(projectPage_);
                return;
            }
            log_.Warning("App store links cannot be opened on this computer: " + link);
            return;
        case LinkKind::Refused:
            log_.Error("Refused to open a link of an unknown form: " + link);
            return;
    }
}

void SdlClipboard::DoCopy(std::string_view text, Done done) {
    const bool copied = SDL_SetClipboardText(std::string(text).c_str()) == 0;
    if (!copied)
        log_.Warning(std::string("Cannot put the text on the clipboard: ") + SDL_GetError());
    if (done)
        done(copied);
}

}  // namespace checkers
