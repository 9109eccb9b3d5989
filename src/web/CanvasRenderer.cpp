/*
 * Paints a frame on the page's canvas in two layers: the still screen, and a small overlay for
 * pieces in a glide. Draw gathers the looks into items_, decides whether the overlay can be used,
 * and repaints the screen only if the digest of the still items has changed or there is no
 * overlay. Each item is painted as image, toggle and text, in that order. Pictures are uploaded to
 * the page once and then drawn by number until they go unused. The drawing methods rely on
 * pixelsPerUnit_, which Draw sets first.
 */
#include "web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "frontend/SceneLook.h"
#include "web/BrowserCalls.h"

namespace checkers {
namespace {

// The window's background.
constexpr int kBackground[3] = {30, 34, 44};
// Pictures not drawn for this many frames are let go by the page.
constexpr std::uint64_t kKeepFrames = 600;

// Turns a colour channel into 0 to 255, rounded: 0.5 gives 127.5 and so 128. Values outside 0 to 1
// are clamped first.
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

namespace {

// FNV-1a over the values a look is made of.
class Hash {
  public:
    // Takes the raw bytes of the value, so it suits plain numbers; a type with padding or pointers
    // inside needs an overload of its own, as text and colours have.
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            Byte(bytes[i]);
    }
    // The length goes in first, so that "ab" followed by "c" does not hash like "a" followed by
    // "bc".
    void Add(std::string_view text) {
        Add(text.size());
        for (const char c : text)
            Byte(static_cast<unsigned char>(c));
    }
    void Add(const Color& c) {
        for (const float v : {c.r, c.g, c.b, c.a})
            Add(v);
    }
    // Never 0: Draw stores 0 in stillDrawn_ to mean that the screen cannot be reused, and no
    // digest may match that.
    std::uint64_t value() const { return value_ == 0 ? 1 : value_; }

  private:
    // Within this class the name hides the free Byte above, which converts colour channels.
    void Byte(unsigned char b) {
        value_ ^= b;
        value_ *= 1099511628211ull;
    }
    std::uint64_t value_ = 14695981039346656037ull;
};

// Rectangles that only touch do not overlap: one from x 0 with width 10 and one from x 10 fail the
// test 10 < 10.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The smallest rectangle around both: {10, 10, 20, 20} and {40, 10, 20, 20} give {10, 10, 50, 20}.
// An empty first one is ignored, so a union can be built up from nothing without stretching to the
// corner of the screen.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0)
        return b;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Whether drawing the item puts any pixel on the screen (a bare container puts none).
bool Paints(const GameObject& o, float shade) {
    const Image* image = o.GetComponent<Image>();
    // Mirrors DrawImage: without an image only a held control's dark film paints. A picture counts
    // even when its tint is clear, which at worst costs a whole redraw.
    if (image == nullptr ? shade < 1.0f : (image->picture || image->color.a > 0.0f))
        return true;
    if (o.GetComponent<Toggle>() != nullptr)
        return true;
    const Text* text = o.GetComponent<Text>();
    return text != nullptr && !text->text.empty() && text->color.a > 0.0f;
}

}  // namespace

void CanvasRenderer::Draw(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks) {
    pixelsPerUnit_ = mapping.pixelsPerUnit();
    const PixelRect screen = mapping.ToPixels({0.0f, 0.0f, engine.screenSize().x, engine.screenSize().y});
    const std::int64_t now = engine.drawMicros();
    items_.clear();
    ForEachLook(engine, mapping, marks, [&](const DrawnLook& look) {
        const Glide* glide = look.object.GetComponent<Glide>();
        const bool gliding = look.moving && glide != nullptr && GlideMoving(*glide, now, marks.reducedMotion);
        // A look that brings no picture is stored with an empty one, which DrawItem turns back
        // into a null pointer.
        items_.push_back({&look.object, look.where, look.shade, look.fade, look.moving,
                          look.picture != nullptr ? *look.picture : Picture(), gliding});
    });

    // The gliding items go on the overlay when nothing drawn after the first of them (the ring
    // included) reaches into their way; else the frame is drawn whole, in order.
    PixelRect way;
    bool overlay = false;
    bool after = false;
    for (const Item& item : items_) {
        // Each still item is tested against the glides before it only. Those after it are painted
        // over it in either case, so they cannot be wrongly covered by it.
        if (item.gliding) {
            way = Union(way, item.where);
            overlay = after = true;
        } else if (after && Overlap(item.where, way) && Paints(*item.object, item.shade)) {
            overlay = false;
            break;
        }
    }
    // The ring is painted on the screen's canvas, below the overlay, so a glide crossing it would
    // hide it.
    if (overlay && marks.focused != nullptr) {
        const FocusRing ring = FocusRingAround(mapping.ToPixels(marks.focused->ScreenRect()), pixelsPerUnit_);
        for (const auto* part : {&ring.edges, &ring.band}) {
            for (const PixelRect& edge : *part)
                overlay = overlay && !Overlap(edge, way);
        }
    }
    // The overlay covers the glides' way on the screen; a glide wholly off the screen is drawn whole.
    const int x0 = std::max(way.x, 0);
    // Cuts the way to the screen: x -20 with width 100 becomes x 0 with width 80. A way wholly to
    // the left, x -120 with width 100, ends with width -20 and rules the overlay out.
    const int y0 = std::max(way.y, 0);
    way = {x0, y0, std::min(way.x + way.w, screen.w) - x0, std::min(way.y + way.h, screen.h) - y0};
    overlay = overlay && way.w > 0 && way.h > 0;

    const std::uint64_t still = StillDigest(engine, items_, marks);
    // Without an overlay the screen is painted every time, since the digest leaves out the gliding
    // items and could not tell that they moved.
    const bool stillChanged = !overlay || still != stillDrawn_;
    if (stillChanged) {
        checkers_js_begin_frame(screen.w, screen.h, kBackground[0], kBackground[1], kBackground[2]);
        for (const Item& item : items_) {
            if (!overlay || !item.gliding)
                DrawItem(item);
        }
        // Comes after all the items so that none of them covers the ring.
        DrawRing(mapping, marks);
        const bool anyGliding =
            std::any_of(items_.begin(), items_.end(), [](const Item& i) { return i.gliding; });
        // A screen painted with gliding pieces on it is marked 0, so the next overlay frame paints
        // it afresh. Otherwise those pieces would stay behind at their old places while the
        // overlay shows them further on.
        stillDrawn_ = overlay || !anyGliding ? still : 0;
    }
    if (overlay) {
        // Done on every overlay frame, even if the screen was left alone, because the way is
        // worked out anew from where the glides are now.
        checkers_js_begin_overlay(way.x, way.y, way.w, way.h);
        for (const Item& item : items_) {
            if (item.gliding)
                DrawItem(item);
        }
        overlayShown_ = true;
    } else if (overlayShown_) {
        // The screen was painted whole in this same frame, so the overlay must go now or the last
        // glide would remain on top of it.
        checkers_js_hide_overlay();
        overlayShown_ = false;
    }
    checkers_js_end_frame();
    // A glide's frame that drew only the overlay leaves the screen's pictures in use, so only the
    // frames that drew the screen count towards letting pictures go.
    if (stillChanged) {
        ++frame_;
        ForgetUnused();
    }
}

void CanvasRenderer::DrawItem(const Item& item) {
    // The look points into the item, so it must not outlive this call.
    const DrawnLook look{*item.object, item.where,  item.shade,
                         item.fade,    item.moving, item.before ? &item.before : nullptr};
    DrawImage(look);
    if (!look.moving)
        DrawToggle(look);
    DrawText(look);
}

void CanvasRenderer::DrawRing(const ScreenMapping& mapping, const FrameMarks& marks) {
    if (marks.focused == nullptr)
        return;
    // Draw tests these same rectangles against the glides' way; a change to the ring's shape has
    // to reach both places.
    const FocusRing ring = FocusRingAround(mapping.ToPixels(marks.focused->ScreenRect()), pixelsPerUnit_);
    for (const PixelRect& edge : ring.edges)
        Fill(edge, kFocusEdge[0], kFocusEdge[1], kFocusEdge[2], 1.0f);
    for (const PixelRect& edge : ring.band)
        Fill(edge, kFocusBand[0], kFocusBand[1], kFocusBand[2], 1.0f);
}

// Sums up what the screen's canvas shows apart from the glides. Anything new that the painting of
// a still item depends on must be added here, or a change in it would not appear while a glide is
// on the overlay.
std::uint64_t CanvasRenderer::StillDigest(const Engine& engine, const std::vector<Item>& items,
                                          const FrameMarks& marks) const {
    Hash hash;
    hash.Add(engine.screenSize().x);
    hash.Add(engine.screenSize().y);
    hash.Add(pixelsPerUnit_);
    hash.Add(reinterpret_cast<std::uintptr_t>(marks.focused));
    for (const Item& item : items) {
        // Left out so that a glide's own movement does not force a repaint. Once a piece comes to
        // rest it is counted again, and the changed digest brings it onto the screen.
        if (item.gliding)
            continue;
        const GameObject& o = *item.object;
        hash.Add(reinterpret_cast<std::uintptr_t>(&o));
        for (const int v : {item.where.x, item.where.y, item.where.w, item.where.h})
            hash.Add(v);
        hash.Add(item.shade);
        hash.Add(item.fade);
        hash.Add(item.moving);
        hash.Add(reinterpret_cast<std::uintptr_t>(item.before.identity()));
        if (const Image* image = o.GetComponent<Image>()) {
            hash.Add(image->color);
            hash.Add(reinterpret_cast<std::uintptr_t>(image->picture.identity()));
            hash.Add(std::string_view(image->picture.name()));
        }
        if (const Text* text = o.GetComponent<Text>()) {
            hash.Add(std::string_view(text->text));
            hash.Add(text->size);
            hash.Add(text->color);
            hash.Add(static_cast<int>(text->align));
            hash.Add(text->wrap);
            hash.Add(text->fromTop);
        }
        if (const Toggle* toggle = o.GetComponent<Toggle>())
            hash.Add(toggle->isOn());
    }
    return hash.value();
}

// Gives the page's number for a picture, uploading it at first use, or 0 if it has no pixels.
// Pictures are told apart by the address of their pixels, so several items showing the same ones
// share one upload.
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
    // Refreshed at every use, since ForgetUnused goes by this count.
    it->second.lastUsed = frame_;
    return it->second.id;
}

void CanvasRenderer::ForgetUnused() {
    for (auto it = uploaded_.begin(); it != uploaded_.end();) {
        // Draw raises frame_ just before this runs, so a picture used in the frame just painted
        // has an age of 1. It is kept up to 600 and let go at 601; if it is drawn again later it
        // is uploaded under a new number.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            checkers_js_forget_picture(it->second.id);
            it = uploaded_.erase(it);
        } else {
            ++it;
        }
    }
}

// The shade darkens the colour and the fade thins the opacity: a full red channel at shade 0.8 is
// sent as 204.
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
    // The look's own picture takes precedence over the image's. If the result has no pixels, the
    // image falls back to a plain area in its colour.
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
        // The frame lies inside the control's area: with an edge of 4 and a height of 100, the
        // lower strip starts 96 down. The marks follow the fade but not the shade, so holding the
        // control does not darken them.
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
    // The light inside is laid over the darker frame and leaves its rim showing; both are painted
    // whether the toggle is on or off, and only the check depends on it.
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
    // The draw call below passes no text, so the page draws what was measured here; nothing else
    // may be measured in between. A wrap width of 0 stands for text that does not wrap.
    checkers_js_measure_text(text->text.c_str(), line, text->wrap ? look.where.w : 0, size);
    const PixelRect r = FitText(size[0], size[1], look.where, text->align, text->fromTop);
    if (r.w <= 0 || r.h <= 0)
        return;
    const Color& c = text->color;
    // The words take the fade but not the shade, so they keep their colour while the control is
    // held.
    checkers_js_draw_text(r.x, r.y, r.w, r.h, static_cast<int>(text->align), Byte(c.r), Byte(c.g), Byte(c.b),
                          Unit(c.a * look.fade));
}

}  // namespace checkers
