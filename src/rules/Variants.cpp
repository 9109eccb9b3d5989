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
        case Variant::Custom:
            break;
    }
    return "custom";
}

std::optional<Variant> VariantOfWord(std::string_view word) {
    for (const Variant variant : kVariants) {
        if (VariantWord(variant) == word) {
            return variant;
        }
    }
    return std::nullopt;
}

std::optional<Variant> VariantOfNumber(std::int32_t number) {
    for (const Variant variant : kVariants) {
        if (static_cast<std::int32_t>(variant) == number) {
            return variant;
        }
    }
    return std::nullopt;
}

}  // namespace checkers
