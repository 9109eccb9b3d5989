/*
 * Makes SDL textures for pictures and texts at the first request and hands the same ones out again
 * under a key. Each request stamps its entry with the current frame number; EndFrame advances that
 * number and drops entries left unused too long. The cache owns the textures, so callers must not
 * destroy them or keep them past EndFrame.
 */
#include "desktop/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace checkers {
namespace {

// Frames a texture may go undrawn before it is let go.
constexpr std::uint64_t kKeepFrames = 240;
// Shrunk copies are made when a picture is drawn at less than this fraction of its size.
constexpr float kShrinkBelow = 0.7f;

template <class Map>
void Sweep(Map& map, std::uint64_t frame) {
    for (auto it = map.begin(); it != map.end();) {
        // An entry last used in frame 10 survives the sweep at 250 (240 is not more than 240) and
        // goes at 251.
        if (frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

// SDL_DestroyRenderer frees its textures as well, so the cache must be destroyed before its
// renderer.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : pictures_)
        SDL_DestroyTexture(entry.texture.texture);
    for (auto& [key, entry] : texts_)
        SDL_DestroyTexture(entry.texture.texture);
}

SDL_Texture* TextureCache::Upload(const std::uint8_t* rgba, int w, int h) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        log_.Warning(std::string("A picture could not be made a texture: ") + SDL_GetError());
        return nullptr;
    }
    // The pitch of w * 4 bytes means rows must be packed with no padding.
    SDL_UpdateTexture(texture, nullptr, rgba, w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SizedTexture TextureCache::ForPicture(const Picture& picture, int drawW, int drawH) {
    const auto pixels = picture.pixels();
    if (pixels.empty() || drawW <= 0 || drawH <= 0)
        return {};
    int w = picture.width();
    int h = picture.height();
    // Both sides must be below the limit: a 100 x 100 picture drawn at 60 x 60 is shrunk, at 60 x
    // 80 it is not.
    const bool shrink = drawW < w * kShrinkBelow && drawH < h * kShrinkBelow;
    // Zeros stand for the full-size texture, so all larger draw sizes share one entry, while each
    // shrunk size gets its own.
    const PictureKey key{pixels.data(), shrink ? drawW : 0, shrink ? drawH : 0};
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        SDL_Texture* texture = nullptr;
        if (shrink) {
            const auto small = ShrinkRgba(pixels, w, h, drawW, drawH);
            texture = Upload(small.data(), drawW, drawH);
            w = drawW;
            h = drawH;
        } else {
            texture = Upload(pixels.data(), w, h);
        }
        // A failed upload is stored too, so it is not tried and warned about again at every frame.
        it = pictures_.emplace(key, PictureEntry{picture, {texture, w, h}, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SizedTexture TextureCache::ForText(const std::string& text, int linePixels, int wrapPixels, TextAlign align) {
    if (text.empty() || linePixels <= 0)
        return {};
    const TextKey key{text, linePixels, wrapPixels, static_cast<int>(align)};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SizedTexture made;
        if (SDL_Surface* surface = RenderText(fonts_.ForLineHeight(linePixels), text, wrapPixels, align)) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            made.w = surface->w;
            made.h = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture != nullptr) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
            }
        }
        if (made.texture == nullptr && !warnedText_) {
            // One warning serves for the cache's whole life, however many texts fail.
            warnedText_ = true;
            log_.Warning(std::string("A text could not be drawn: ") + TTF_GetError());
        }
        it = texts_.emplace(key, TextEntry{made, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    Sweep(pictures_, frame_);
    Sweep(texts_, frame_);
}

}  // namespace checkers
