#include "web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "web/BrowserCalls.h"

namespace checkers {
namespace {

// The window's background.
constexpr int kBackground[3] = {30, 34, 44};
// Pictures not drawn for this many frames are let go by the page.
constexpr std::uint64_t kKeepFrames = 600;

int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

void Fill(const PixelRect& r, int red, int green, int blue, float alpha) {
    checkers_js_fill_rect(r.x, r.y, r.w, r.h, red, green, blue, alpha);
}

}  // namespace

void CanvasRenderer::Draw(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks) {
    pixelsPerUnit_ = mapping.pixelsPerUnit();
    const PixelRect screen = mapping.ToPixels({0.0f, 0.0f, engine.screenSize().x, engine.screenSize().y});
    checkers_js_begin_frame(screen.w, screen.h, kBackground[0], kBackground[1], kBackground[2]);
    ForEachLook(engine, mapping, marks, [&](const DrawnLook& look) {
        DrawImage(look);
        if (!look.moving)
            DrawToggle(look);
        DrawText(look);
    });
    if (marks.focused != nullptr) {
        const FocusRing ring = FocusRingAround(mapping.ToPixels(marks.focused->ScreenRect()), pixelsPerUnit_);
        for (const PixelRect& edge : ring.edges)
            Fill(edge, kFocusEdge[0], kFocusEdge[1], kFocusEdge[2], 1.0f);
        for (const PixelRect& edge : ring.band)
            Fill(edge, kFocusBand[0], kFocusBand[1], kFocusBand[2], 1.0f);
    }
    checkers_js_end_frame();
    ++frame_;
    ForgetUnused();
}

int CanvasRenderer::PictureId(const Picture& picture) {
    const auto pixels = picture.pixels();
    if (pixels.empty())
        return 0;
    auto it = uploaded_.find(pixels.data());
    if (it == uploaded_.end()) {
        const int id = nextId_++;
        checkers_js_upload_picture(id, pixels.data(), picture.width(), picture.height());
        it = uploaded_.emplace(pixels.data(), Uploaded{picture, id, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.id;
}

void CanvasRenderer::ForgetUnused() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            checkers_js_forget_picture(it->second.id);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
}

void CanvasRenderer::DrawPicture(const Picture& picture, const PixelRect& where, const Color& c, float shade,
                                 float fade) {
    if (const int id = PictureId(picture); id != 0)
        checkers_js_draw_picture(id, where.x, where.y, where.w, where.h, Byte(c.r * shade), Byte(c.g * shade),
                                 Byte(c.b * shade), Unit(c.a * fade));
}

void CanvasRenderer::DrawImage(const DrawnLook& look) {
    const PixelRect& where = look.where;
    const Image* image = look.object.GetComponent<Image>();
    if (image == nullptr) {
        // A held control with no image of its own still shows that it is held.
        if (look.shade < 1.0f)
            Fill(where, 0, 0, 0, 70.0f / 255.0f);
        return;
    }
    const Color& c = image->color;
    const Picture picture = Resolve(look.picture != nullptr ? *look.picture : image->picture);
    if (!picture.pixels().empty()) {
        // A picture keeps its shape, as large as fits and centred.
        DrawPicture(picture, FitPicture(picture.width(), picture.height(), where), c, look.shade, look.fade);
        return;
    }
    if (c.a <= 0.0f)
        return;
    const int r = Byte(c.r * look.shade);
    const int g = Byte(c.g * look.shade);
    const int b = Byte(c.b * look.shade);
    const float a = Unit(c.a * look.fade);
    if (IsRounded(look.object, where)) {
        checkers_js_fill_round_rect(where.x, where.y, where.w, where.h, CornerPixels(where, pixelsPerUnit_),
                                    r, g, b, a);
        return;
    }
    Fill(where, r, g, b, a);
}

void CanvasRenderer::DrawToggle(const DrawnLook& look) {
    const Toggle* toggle = look.object.GetComponent<Toggle>();
    if (toggle == nullptr)
        return;
    const PixelRect& where = look.where;
    const float fade = Unit(look.fade);
    const Picture check = art::Icon("check");
    const Image* image = look.object.GetComponent<Image>();
    if (image != nullptr && image->picture) {
        // A picture toggle is its own face: framed and badged when on, dimmed when off.
        if (!toggle->isOn())
            return;
        const ToggleMarks marks = PictureToggleMarks(where);
        const int edge = marks.edge;
        Fill({where.x, where.y, where.w, edge}, 255, 205, 60, fade);
        Fill({where.x, where.y + where.h - edge, where.w, edge}, 255, 205, 60, fade);
        Fill({where.x, where.y, edge, where.h}, 255, 205, 60, fade);
        Fill({where.x + where.w - edge, where.y, edge, where.h}, 255, 205, 60, fade);
        Fill(marks.badge, 255, 205, 60, fade);
        DrawPicture(check, marks.badge, Color{0.1f, 0.1f, 0.1f, 1.0f}, 1.0f, fade);
        return;
    }
    const ToggleMarks marks = CheckBoxMarks(where);
    Fill(marks.frame, 40, 46, 60, fade);
    Fill(marks.inside, 250, 250, 250, fade);
    if (toggle->isOn())
        DrawPicture(check, marks.inside, Color{0.12f, 0.62f, 0.25f, 1.0f}, 1.0f, fade);
}

void CanvasRenderer::DrawText(const DrawnLook& look) {
    const Text* text = look.object.GetComponent<Text>();
    if (text == nullptr || text->text.empty() || text->color.a <= 0.0f)
        return;
    const int line = TextLinePixels(text->size, pixelsPerUnit_);
    int size[2] = {0, 0};
    checkers_js_measure_text(text->text.c_str(), line, text->wrap ? look.where.w : 0, size);
    const PixelRect r = FitText(size[0], size[1], look.where, text->align, text->fromTop);
    if (r.w <= 0 || r.h <= 0)
        return;
    const Color& c = text->color;
    checkers_js_draw_text(r.x, r.y, r.w, r.h, static_cast<int>(text->align), Byte(c.r), Byte(c.g), Byte(c.b),
                          Unit(c.a * look.fade));
}

}  // namespace checkers
