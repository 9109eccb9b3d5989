#pragma once

#include <string>
#include <string_view>

namespace checkers {

class Device;

enum class Language { English, Spanish, Portuguese };

// Portuguese for a Portuguese device, Spanish for a Spanish one, English for every other language
// and for a device that cannot tell.
Language ChooseLanguage(const Device& device);

// The text in upper case, letter by letter with a full Unicode case mapping, so accents stay
// ("Não" -> "NÃO").
std::string UpperCase(std::string_view utf8);

}  // namespace checkers
