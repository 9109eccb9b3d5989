#include "texts/Language.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "platform/Device.h"

namespace checkers {

Language ChooseLanguage(const Device& device) {
    const std::string code = device.SystemLanguage();
    if (code == "pt")
        return Language::Portuguese;
    if (code == "es")
        return Language::Spanish;
    return Language::English;
}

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

void SetText(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.get())
        shown->text = std::move(text);
}

void UpperCaseText(const Ref<Text>& label) {
    if (Text* shown = label.get())
        shown->text = UpperCase(shown->text);
}

}  // namespace checkers
