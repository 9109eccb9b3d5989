#pragma once

// The game's font: a sans-serif face found through fontconfig that holds every letter of the game's
// languages (Spanish and Portuguese accents, inverted marks), opened by SDL_ttf at the pixel sizes the
// screens ask for.

#include <filesystem>
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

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

  private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> open_;
};

}  // namespace checkers
