#pragma once

// The game's font: a sans-serif face found through fontconfig that holds every letter of the game's
// languages (Spanish and Portuguese accents, inverted marks), opened by SDL_ttf at the pixel sizes the
// screens ask for.

#include <filesystem>
#include <map>
#include <string>

#include "engine/Widgets.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace checkers {

// The file of the best sans-serif face that covers the game's letters, or empty when there is none.
std::filesystem::path FindGameFont();

class Fonts {
  public:
    // Needs TTF_Init to have run, and must be destroyed before TTF_Quit runs: it closes its fonts.
    explicit Fonts(std::filesystem::path file) : file_(std::move(file)) {}
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // The font at a line height of about `linePixels`; null when the file cannot be opened.
    TTF_Font* ForLineHeight(int linePixels);

    // The pixel line height of a label `size` layout units tall drawn at `pixelsPerUnit`.
    static int LinePixels(float size, float pixelsPerUnit);

  private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> open_;
};

// The text in white at the font's size, as it is drawn: one line (with its own line breaks only) when
// `wrapPixels` is 0, else broken at spaces to lines no wider than that, each aligned as asked. The
// caller frees the surface; null when the font cannot draw the text.
SDL_Surface* RenderText(TTF_Font* font, const std::string& text, int wrapPixels, TextAlign align);

}  // namespace checkers
