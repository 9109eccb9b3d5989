#include "desktop/NoticeWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace checkers {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 260;
constexpr int kMargin = 30;
// The close control: centred under the text.
constexpr SDL_Rect kClose{(kWidth - 200) / 2, kHeight - 90, 200, 64};

// The words drawn into a texture, centred lines wrapped to `width`; null when they cannot be drawn.
SDL_Texture* Words(SDL_Renderer* renderer, TTF_Font* font, std::string_view text, int width, int* w, int* h) {
    const std::string line(text);
    const SDL_Color ink{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), ink, width);
    if (drawn == nullptr)
        return nullptr;
    *w = drawn->w;
    *h = drawn->h;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, drawn);
    SDL_FreeSurface(drawn);
    return texture;
}

bool OnClose(int x, int y) {
    return x >= kClose.x && x < kClose.x + kClose.w && y >= kClose.y && y < kClose.y + kClose.h;
}

}  // namespace

void ShowNotice(Fonts& fonts, std::string_view text, std::string_view close, double seconds) {
    SDL_Window* window = SDL_CreateWindow("Checkers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_SHOWN);
    if (window == nullptr)
        return;  // the terminal line is all there is then
    // Still words and one control: drawn in software into the window's own pixels, with no graphics
    // driver loaded for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* label = nullptr;
    SDL_Texture* button = nullptr;
    int labelWidth = 0;
    int labelHeight = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    if (renderer != nullptr) {
        if (TTF_Font* font = fonts.ForLineHeight(30)) {
            // The process ends after the notice, so the shared face's alignment need not be put back.
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            label = Words(renderer, font, text, kWidth - 2 * kMargin, &labelWidth, &labelHeight);
            button = Words(renderer, font, close, kClose.w, &buttonWidth, &buttonHeight);
        }
    }
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    bool open = true;
    while (open && SDL_GetTicks64() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (event.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                        open = false;
                    break;
                case SDL_KEYDOWN: {
                    const SDL_Keycode key = event.key.keysym.sym;
                    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_RETURN ||
                        key == SDLK_KP_ENTER)
                        open = false;
                    break;
                }
                case SDL_MOUSEBUTTONUP:
                    if (OnClose(event.button.x, event.button.y))
                        open = false;
                    break;
                case SDL_FINGERUP:
                    if (OnClose(static_cast<int>(event.tfinger.x * kWidth),
                                static_cast<int>(event.tfinger.y * kHeight)))
                        open = false;
                    break;
                default:
                    break;
            }
        }
        if (renderer != nullptr) {
            SDL_SetRenderDrawColor(renderer, 31, 38, 51, 255);  // the menu's background
            SDL_RenderClear(renderer);
            if (label != nullptr) {
                const SDL_Rect where{(kWidth - labelWidth) / 2, (kClose.y - labelHeight) / 2, labelWidth,
                                     labelHeight};
                SDL_RenderCopy(renderer, label, nullptr, &where);
            }
            SDL_SetRenderDrawColor(renderer, 77, 115, 179, 255);  // the menu's plain controls
            SDL_RenderFillRect(renderer, &kClose);
            if (button != nullptr) {
                const SDL_Rect where{kClose.x + (kClose.w - buttonWidth) / 2,
                                     kClose.y + (kClose.h - buttonHeight) / 2, buttonWidth, buttonHeight};
                SDL_RenderCopy(renderer, button, nullptr, &where);
            }
            SDL_RenderPresent(renderer);
        }
        SDL_Delay(30);
    }
    if (button != nullptr)
        SDL_DestroyTexture(button);
    if (label != nullptr)
        SDL_DestroyTexture(label);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace checkers
