#pragma once

// Draws what the active scene holds on the page's canvas, the way the window draws it (frontend's
// SceneLook says how each object looks): pictures are uploaded to the page once and copied, boxes and
// texts are drawn by the browser.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Color.h"
#include "engine/Picture.h"
#include "frontend/SceneLook.h"

namespace checkers {

class Engine;
class GameObject;

class CanvasRenderer {
  public:
    // Draws the frame. While pieces glide and nothing drawn after them covers their way, they are drawn
    // on a small canvas laid over the screen's, and the screen's canvas is drawn again only when what
    // stands still changed: a glide's frame then redraws (and the browser copies) a piece's square of
    // pixels, not the whole screen's.
    void Draw(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks);

  private:
    // One object as the frame draws it (a DrawnLook that outlives the walk over the scene).
    struct Item {
        const GameObject* object;
        PixelRect where;
        float shade;
        float fade;
        bool moving;
        Picture before;  // a glide's picture before arrival
        bool gliding;    // moving on a glide (not a piece lifted under a finger)
    };

    void DrawItem(const Item& item);
    void DrawRing(const ScreenMapping& mapping, const FrameMarks& marks);
    // What the items that stand still (and the ring) look like: equal means the screen's canvas holds
    // them already.
    std::uint64_t StillDigest(const Engine& engine, const std::vector<Item>& items,
                              const FrameMarks& marks) const;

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
    std::vector<Item> items_;
    // The screen's canvas holds exactly the still items of this digest (0: it holds gliding ones too).
    std::uint64_t stillDrawn_ = 0;
    bool overlayShown_ = false;
    int nextId_ = 1;
    std::uint64_t frame_ = 0;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace checkers
