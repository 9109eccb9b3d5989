/*
 * Maps variants to words and game-file types through two switches, and back by scanning kVariants
 * for the first match. A new variant therefore needs a case in both switches and a place in that
 * array, or the lookups back will not find it.
 */
#include "rules/Variants.h"

namespace checkers {

std::string_view VariantWord(Variant variant) {
    switch (variant) {
        case Variant::English:
            return "english";
        case Variant::Pool:
            return "pool";
        case Variant::Russian:
            return "russian";
        case Variant::Brazilian:
            return "brazilian";
        case Variant::Spanish:
            return "spanish";
        case Variant::Portuguese:
            return "portuguese";
        case Variant::Italian:
            return "italian";
        case Variant::Czech:
            return "czech";
        // Shares the return below with any value outside the enumeration, so the result is never
        // an empty word.
        case Variant::Custom:
            break;
    }
    return "custom";
}

std::optional<Variant> VariantOfWord(std::string_view word) {
    for (const Variant variant : kVariants) {
        // The match is exact and case-sensitive: "pool" is found, "Pool" is not.
        if (VariantWord(variant) == word) {
            return variant;
        }
    }
    return std::nullopt;
}

std::optional<Variant> VariantOfNumber(std::int32_t number) {
    for (const Variant variant : kVariants) {
        // Comparing instead of casting number keeps values outside the enumeration out: 8 gives
        // Czech, 9 or -1 gives nothing.
        if (static_cast<std::int32_t>(variant) == number) {
            return variant;
        }
    }
    return std::nullopt;
}

std::int32_t GameTypeOf(Variant variant) {
    switch (variant) {
        case Variant::English:
            return 21;
        case Variant::Italian:
            return 22;
        case Variant::Pool:
            return 23;
        case Variant::Spanish:
            return 24;
        case Variant::Russian:
            return 25;
        case Variant::Brazilian:
            return 26;
        case Variant::Portuguese:
            return 28;
        case Variant::Czech:
            return 29;
        case Variant::Custom:
            break;
    }
    return 0;
}

std::optional<Variant> VariantOfGameType(std::int32_t type) {
    for (const Variant variant : kVariants) {
        // GameTypeOf gives 0 for Custom, so without this test type 0 would read as Custom instead
        // of nothing. 27 matches no variant either.
        if (variant != Variant::Custom && GameTypeOf(variant) == type) {
            return variant;
        }
    }
    return std::nullopt;
}

}  // namespace checkers
