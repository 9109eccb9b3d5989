/*
 * Maps the device's language code to one of three languages, and rewrites or upper-cases a label
 * in place.
 */
#include "texts/Language.h"

#include "platform/Device.h"

namespace checkers {

Language ChooseLanguage(const Device& device) {
    const std::string code = device.SystemLanguage();
    // The comparison is exact and case-sensitive: "PT" or an empty code ends in English.
    if (code == "pt")
        return Language::Portuguese;
    if (code == "es")
        return Language::Spanish;
    return Language::English;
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
