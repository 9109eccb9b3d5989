#pragma once

// Textures made once and kept while they are drawn: pictures by identity (and by the size they are
// drawn at, when that is much smaller than the picture, so they are shrunk smoothly once instead of
// sampled coarsely every frame), texts by their words, line height, wrap width and alignment (the
// lines of a wrapped text are aligned inside the texture). What has not been drawn for a while is let
// go.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "desktop/Fonts.h"
#include "desktop/PictureShrink.h"
#include "engine/Picture.h"
#include "engine/Widgets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace checkers {

class Log;

struct SizedTexture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, Fonts& fonts, Log& log)
        : renderer_(renderer), fonts_(fonts), log_(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null texture for a picture with no pixels.
    SizedTexture ForPicture(const Picture& picture, int drawW, int drawH);
    // White text, to be tinted; `wrapPixels` 0 for one line.
    SizedTexture ForText(const std::string& text, int linePixels, int wrapPixels, TextAlign align);

    // Called once per drawn frame: textures unused for many frames are destroyed.
    void EndFrame();
    std::size_t size() const { return pictures_.size() + texts_.size(); }

  private:
    struct PictureEntry {
        Picture keep;  // holds the pixels, so their address is not reused while the entry lives
        SizedTexture texture;
        std::uint64_t lastUsed = 0;
    };
    struct TextEntry {
        SizedTexture texture;
        std::uint64_t lastUsed = 0;
    };
    using PictureKey = std::tuple<const std::uint8_t*, int, int>;
    using TextKey = std::tuple<std::string, int, int, int>;

    SDL_Texture* Upload(const std::uint8_t* rgba, int w, int h);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    Log& log_;
    std::map<PictureKey, PictureEntry> pictures_;
    std::map<TextKey, TextEntry> texts_;
    std::uint64_t frame_ = 0;
    bool warnedText_ = false;
};

}  // namespace checkers
