#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Widgets.h"

namespace checkers {

class Device;

enum class Language { English, Spanish, Portuguese };

// Portuguese for a Portuguese device, Spanish for a Spanish one, English for every other language
// and for a device that cannot tell.
Language ChooseLanguage(const Device& device);

// Runs the one of a translator's three writers that matches the device's language.
template <class Translator>
void WriteForDevice(const Device& device, Translator& translator, void (Translator::*english)(),
                    void (Translator::*spanish)(), void (Translator::*portuguese)()) {
    switch (ChooseLanguage(device)) {
        case Language::Portuguese:
            (translator.*portuguese)();
            break;
        case Language::Spanish:
            (translator.*spanish)();
            break;
        case Language::English:
            (translator.*english)();
            break;
    }
}

// The text in upper case, letter by letter with a full Unicode case mapping, so accents stay
// ("Não" -> "NÃO"). Each front end brings the case mapping of its platform: ICU on a computer
// (UpperCaseIcu.cpp), the browser's own on the web.
std::string UpperCase(std::string_view utf8);

// A label the layout did not provide (a null handle) is skipped.
void SetText(const Ref<Text>& label, std::string text);
void UpperCaseText(const Ref<Text>& label);

}  // namespace checkers
