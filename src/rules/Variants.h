#pragma once

// The named rules as people call them: the word the analysis tool and the game files take.

#include <array>
#include <optional>
#include <string_view>

#include "rules/Types.h"

namespace checkers {

inline constexpr std::array<Variant, 9> kVariants = {
    Variant::Custom,  Variant::English,    Variant::Pool,    Variant::Russian, Variant::Brazilian,
    Variant::Spanish, Variant::Portuguese, Variant::Italian, Variant::Czech,
};

// "custom", "english", "pool", "russian", "brazilian", "spanish", "portuguese", "italian", "czech".
std::string_view VariantWord(Variant variant);
std::optional<Variant> VariantOfWord(std::string_view word);

// A stored variant number, or nothing when it names none.
std::optional<Variant> VariantOfNumber(std::int32_t number);

}  // namespace checkers
