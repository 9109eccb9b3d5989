#include "desktop/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "frontend/SceneLook.h"

namespace checkers {
namespace {

// Letters beyond ASCII that the texts use, also upper-cased: á é í ó ú â ê ô ã õ à ç ñ ü ¿ ¡ and their
// capitals. A face is taken only if it has every one of them.
constexpr FcChar32 kNeeded[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xE2, 0xEA, 0xF4, 0xE3, 0xF5,
                                0xE0, 0xE7, 0xF1, 0xFC, 0xBF, 0xA1, 0xC1, 0xC9, 0xCD, 0xD3,
                                0xDA, 0xC2, 0xCA, 0xD4, 0xC3, 0xD5, 0xC0, 0xC7, 0xD1, 0xDC};

// The body of a font's glyph line relative to its size: SDL_ttf's point size is close to the em,
// and a sans face's line is about 1.17 em.
constexpr float kLinePerPoint = 1.17f;

}  // namespace

std::filesystem::path FindGameFont() {
    // A configuration of our own, freed below, so the search leaves nothing behind for the run.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return {};
    std::filesystem::path found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:style=Bold"));
    FcCharSet* letters = FcCharSetCreate();
    for (FcChar32 c : kNeeded)
        FcCharSetAddChar(letters, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, letters);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcCharSet* has = nullptr;
        // fontconfig always answers with its nearest face: take it only if it has every letter.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetIsSubset(letters, has)) {
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(letters);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

Fonts::~Fonts() {
    for (auto& [size, font] : open_) {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
}

TTF_Font* Fonts::ForLineHeight(int linePixels) {
    const int points =
        std::clamp(static_cast<int>(static_cast<float>(linePixels) / kLinePerPoint + 0.5f), 4, 400);
    auto it = open_.find(points);
    if (it == open_.end())
        it = open_.emplace(points, TTF_OpenFont(file_.c_str(), points)).first;
    return it->second;
}

int Fonts::LinePixels(float size, float pixelsPerUnit) {
    return TextLinePixels(size, pixelsPerUnit);
}

SDL_Surface* RenderText(TTF_Font* font, const std::string& text, int wrapPixels, TextAlign align) {
    if (font == nullptr || text.empty())
        return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (wrapPixels > 0 || text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                              static_cast<Uint32>(std::max(wrapPixels, 0)));
    }
    return TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

}  // namespace checkers
