#include "desktop/DesktopDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace checkers {
namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char a, char b) { return a == Lower(b); });
}

// Links are ASCII with no spaces; anything else in one is not a link the game was built with.
bool IsPlainLinkText(std::string_view url) {
    return !url.empty() && url.size() <= 2048 &&
           std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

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

std::string LanguageOfLocale(std::string_view locale) {
    auto end = locale.find_first_of("_-.@");
    auto language = locale.substr(0, end);
    if (language.size() != 2 || !IsAsciiLetter(language[0]) || !IsAsciiLetter(language[1])) {
        return "";
    }
    return {Lower(language[0]), Lower(language[1])};
}

LinkKind ClassifyLink(std::string_view url) {
    if (!IsPlainLinkText(url)) {
        return LinkKind::Refused;
    }
    for (std::string_view web : {"https://", "http://"}) {
        // A host must follow: "https:///etc" is not a web page.
        if (StartsWithNoCase(url, web) && url.size() > web.size() && url[web.size()] != '/') {
            return LinkKind::Web;
        }
    }
    for (std::string_view store : {"market://", "itms-apps://"}) {
        if (StartsWithNoCase(url, store) && url.size() > store.size()) {
            return LinkKind::Store;
        }
    }
    return LinkKind::Refused;
}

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
            log_.Warning("App store links cannot be opened on this computer: " + link);
            return;
        case LinkKind::Refused:
            log_.Error("Refused to open a link of an unknown form: " + link);
            return;
    }
}

}  // namespace checkers
