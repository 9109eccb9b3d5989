#pragma once

// What a device's language and a link say, read the same way by every front end.

#include <string>
#include <string_view>

namespace checkers {

// The lower-case two-letter language of a locale name ("pt_BR.UTF-8" gives "pt"), or "" for
// "C", "POSIX" and anything that does not start with a two-letter language.
std::string LanguageOfLocale(std::string_view locale);

// What OpenLink does with a link: web links go to the browser, app store links cannot be
// opened on a computer or in a web page, and anything else is refused.
enum class LinkKind { Web, Store, Refused };
LinkKind ClassifyLink(std::string_view url);

}  // namespace checkers
