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

// Words drawn into a texture, centred lines wrapped to a width; no texture when they cannot be drawn.
struct Words {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

Words Draw(SDL_Renderer* renderer, TTF_Font* font, std::string_view text, int width) {
    const std::string line(text);
    const SDL_Color ink{255, 255, 255, 255};
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, line.c_str(), ink, width);
    if (drawn == nullptr)
        return {};
    Words words{nullptr, drawn->w, drawn->h};
    words.texture = SDL_CreateTextureFromSurface(renderer, drawn);
    SDL_FreeSurface(drawn);
    return words;
}

bool OnClose(int x, int y) {
    return x >= kClose.x && x < kClose.x + kClose.w && y >= kClose.y && y < kClose.y + kClose.h;
}

// Whether the event closes the notice: the window closed, Escape, Back or Enter, or a tap or a click
// let go on the close control.
bool Closes(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            return event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            return key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_RETURN || key == SDLK_KP_ENTER;
        }
        case SDL_MOUSEBUTTONUP:
            return OnClose(event.button.x, event.button.y);
        case SDL_FINGERUP:
            return OnClose(static_cast<int>(event.tfinger.x * kWidth),
                           static_cast<int>(event.tfinger.y * kHeight));
        default:
            return false;
    }
}

// One frame of the notice: the words above the close control and its word.
void Present(SDL_Renderer* renderer, const Words& label, const Words& button) {
    SDL_SetRenderDrawColor(renderer, 31, 38, 51, 255);  // the menu's background
    SDL_RenderClear(renderer);
    if (label.texture != nullptr) {
        const SDL_Rect where{(kWidth - label.w) / 2, (kClose.y - label.h) / 2, label.w, label.h};
        SDL_RenderCopy(renderer, label.texture, nullptr, &where);
    }
    SDL_SetRenderDrawColor(renderer, 77, 115, 179, 255);  // the menu's plain controls
    SDL_RenderFillRect(renderer, &kClose);
    if (button.texture != nullptr) {
        const SDL_Rect where{kClose.x + (kClose.w - button.w) / 2, kClose.y + (kClose.h - button.h) / 2,
                             button.w, button.h};
        SDL_RenderCopy(renderer, button.texture, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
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
    Words label;
    Words button;
    if (renderer != nullptr) {
        if (TTF_Font* font = fonts.ForLineHeight(30)) {
            // The process ends after the notice, so the shared face's alignment need not be put back.
            TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
            label = Draw(renderer, font, text, kWidth - 2 * kMargin);
            button = Draw(renderer, font, close, kClose.w);
        }
    }
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
    bool open = true;
    while (open && SDL_GetTicks64() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (Closes(event))
                open = false;
        }
        if (renderer != nullptr)
            Present(renderer, label, button);
        SDL_Delay(30);
    }
    if (button.texture != nullptr)
        SDL_DestroyTexture(button.texture);
    if (label.texture != nullptr)
        SDL_DestroyTexture(label.texture);
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

}  // namespace checkers
