#pragma once

// The named rules as people call them: the word the analysis tool and the game files take.

#include <array>
#include <cstdint>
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

// The GameType of a game file: 21 English, 22 Italian, 23 Pool, 24 Spanish, 25 Russian, 26 Brazilian,
// 28 Portuguese, 29 Czech; 0 for the custom rules, which have no number.
std::int32_t GameTypeOf(Variant variant);
std::optional<Variant> VariantOfGameType(std::int32_t type);

// Whether Black's move comes first in a numbered pair, as English checkers and Pool write their
// games; the others number from White's.
constexpr bool NumbersFromBlack(Variant variant) {
    return variant == Variant::Custom || variant == Variant::English || variant == Variant::Pool;
}

}  // namespace checkers
