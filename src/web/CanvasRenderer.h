#pragma once

// Draws what the active scene holds on the page's canvas, the way the window draws it (frontend's
// SceneLook says how each object looks): pictures are uploaded to the page once and copied, boxes and
// texts are drawn by the browser.

#include <cstdint>
#include <map>

#include "engine/Color.h"
#include "engine/Picture.h"
#include "frontend/SceneLook.h"

namespace checkers {

class Engine;
class GameObject;

class CanvasRenderer {
  public:
    void Draw(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks);

  private:
    struct Uploaded {
        Picture keep;  // holds the pixels, so their address is not reused while the page has them
        int id = 0;
        std::uint64_t lastUsed = 0;
    };

    void DrawImage(const DrawnLook& look);
    void DrawToggle(const DrawnLook& look);
    void DrawText(const DrawnLook& look);
    void DrawPicture(const Picture& picture, const PixelRect& where, const Color& colour, float shade,
                     float fade);
    // The page's id of the picture, uploaded at its first use; 0 for a picture with no pixels.
    int PictureId(const Picture& picture);
    void ForgetUnused();

    std::map<const std::uint8_t*, Uploaded> uploaded_;
    int nextId_ = 1;
    std::uint64_t frame_ = 0;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace checkers
