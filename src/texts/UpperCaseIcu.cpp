// The upper-casing of the texts on a computer, with ICU's case mapping. The web page has its own, the
// browser's, in web/.

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "texts/Language.h"

namespace checkers {

std::string UpperCase(std::string_view utf8) {
    // The root locale: the texts are Spanish, Portuguese and English, none of which has special
    // casing rules, and the result must not depend on the machine's locale.
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    text.toUpper(icu::Locale::getRoot());
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace checkers
