#include "frontend/DeviceText.h"

#include <algorithm>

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

}  // namespace checkers
