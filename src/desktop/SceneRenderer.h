#pragma once

// Draws what the active scene holds, in the engine's drawing order: each object's image (a colour,
// or a picture tinted by it), a toggle's check box, then its text. The control held under the pointer
// is drawn pressed; controls that cannot be used are drawn dimmed. An object with a glide is drawn
// where the glide puts it at the engine's time, and while it moves, over the rest of its root's
// objects, so a sliding piece passes over the squares rather than under them.

#include "desktop/TextureCache.h"
#include "engine/Color.h"
#include "engine/Picture.h"
#include "frontend/SceneLook.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace checkers {

class Engine;
class GameObject;

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, Fonts& fonts, Log& log);

    void Draw(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks);
    TextureCache& textures() { return textures_; }

  private:
    // `picture`, when given, is drawn instead of the image's own (a glide's picture before arrival).
    void DrawImage(const GameObject& object, const PixelRect& where, float shade, float fade,
                   const Picture* picture = nullptr);
    void DrawToggle(const GameObject& object, const PixelRect& where, float fade);
    void DrawRounded(const PixelRect& where, const Color& colour, float shade, float fade);
    void DrawCheck(const SDL_Rect& where, const Color& colour, float fade);
    void DrawText(const GameObject& object, const PixelRect& where, float fade);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    float pixelsPerUnit_ = 1.0f;  // of the frame being drawn
};

}  // namespace checkers
