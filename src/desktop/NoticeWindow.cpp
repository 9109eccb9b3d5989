#include "desktop/NoticeWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace checkers {

void ShowNotice(Fonts& fonts, std::string_view text, double seconds) {
    constexpr int kWidth = 540;
    constexpr int kHeight = 220;
    constexpr int kMargin = 30;
    SDL_Window* window = SDL_CreateWindow("Checkers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_SHOWN);
    if (window == nullptr)
        return;  // the terminal line is all there is then
    // One still line of text: drawn in software into the window's own pixels, with no graphics driver
    // loaded for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* label = nullptr;
    int labelWidth = 0;
    int labelHeight = 0;
    if (renderer != nullptr) {
        if (TTF_Font* font = fonts.ForLineHeight(30)) {
            const std::string line(text);
            const SDL_Color ink{255, 255, 255, 255};
            // The process ends after the notice, so the shared face's alignment need not be put back.
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            if (SDL_Surface* drawn =
                    TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), ink, kWidth - 2 * kMargin)) {
                labelWidth = drawn->w;
                labelHeight = drawn->h;
                label = SDL_CreateTextureFromSurface(renderer, drawn);
                SDL_FreeSurface(drawn);
            }
        }
    }
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    bool open = true;
    while (open && SDL_GetTicks64() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONUP ||
                event.type == SDL_FINGERUP)
                open = false;
        }
        if (renderer != nullptr) {
            SDL_SetRenderDrawColor(renderer, 31, 38, 51, 255);  // the menu's background
            SDL_RenderClear(renderer);
            if (label != nullptr) {
                const SDL_Rect where{(kWidth - labelWidth) / 2, (kHeight - labelHeight) / 2, labelWidth,
                                     labelHeight};
                SDL_RenderCopy(renderer, label, nullptr, &where);
            }
            SDL_RenderPresent(renderer);
        }
        SDL_Delay(30);
    }
    if (label != nullptr)
        SDL_DestroyTexture(label);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace checkers
