/*
 * Works out how the engine's drawn objects appear in pixels, and the geometry of focus rings,
 * corners, pictures, toggle marks and texts. ForEachLook is the centre: it walks the objects in
 * drawing order, combines inherited fade, glide and press effects, and passes each finished look
 * to a callback. GlideLook and GlideMoving answer where a glide is and whether it still runs, and
 * must switch at the same instant. PressedControl finds what a pointer would press. Nothing here
 * keeps state of its own between calls.
 */
#include "frontend/SceneLook.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"

namespace checkers {
namespace {

// The Button is asked first, so on an object with both widgets the Toggle's flag is not read. An
// object with neither counts as usable and is not dimmed.
bool Usable(const GameObject& object) {
    if (const Button* button = object.GetComponent<Button>())
        return button->interactable;
    if (const Toggle* toggle = object.GetComponent<Toggle>())
        return toggle->interactable;
    return true;
}

// A piece or square of the board: a tap receiver that is no control.
bool OnBoard(const GameObject* object) {
    // Null is accepted because callers pass marks.pressed and parent() unchecked.
    return object != nullptr && object->GetComponent<Tappable>() != nullptr;
}
bool HasPicture(const GameObject& object) {
    // This tells a piece from an empty square: without a picture, a pressed board object is lit
    // rather than lifted.
    const Image* image = object.GetComponent<Image>();
    return image != nullptr && static_cast<bool>(image->picture);
}

}  // namespace

Glide::Look GlideLook(const Glide& glide, std::int64_t now, bool reducedMotion) {
    if (!reducedMotion || now < glide.startMicros)
        return glide.At(now);
    // A time this far ahead yields the final look, while half the maximum leaves headroom for sums
    // on it.
    Glide::Look look = glide.At(std::numeric_limits<std::int64_t>::max() / 2);
    look.scale = 1.0f;
    return look;
}

// With a start of 500 and reduced motion, 499 still counts as moving; at 500 this turns false just
// as GlideLook jumps to the end.
bool GlideMoving(const Glide& glide, std::int64_t now, bool reducedMotion) {
    return reducedMotion ? now < glide.startMicros : glide.Moving(now);
}

FocusRing FocusRingAround(const PixelRect& where, float pixelsPerUnit) {
    const int band = std::max(2, static_cast<int>(std::lround(8.0f * pixelsPerUnit)));
    const int edge = std::max(1, band / 3);
    // The side strips are shortened by the width at both ends, so the corners belong to the top
    // and bottom strips alone.
    const auto frame = [](const PixelRect& r, int width) {
        return std::array<PixelRect, 4>{PixelRect{r.x, r.y, r.w, width},
                                        PixelRect{r.x, r.y + r.h - width, r.w, width},
                                        PixelRect{r.x, r.y + width, width, r.h - 2 * width},
                                        PixelRect{r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
    };
    // The band straddles the object's edge; the white lines lie on either side of it.
    const int out = band / 2 + edge;
    const PixelRect outer{where.x - out, where.y - out, where.w + 2 * out, where.h + 2 * out};
    const PixelRect middle{outer.x + edge, outer.y + edge, outer.w - 2 * edge, outer.h - 2 * edge};
    FocusRing ring;
    ring.edges = frame(outer, band + 2 * edge);
    ring.band = frame(middle, band);
    return ring;
}

void ForEachLook(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks,
                 const std::function<void(const DrawnLook&)>& visit) {
    // Dimming is inherited: the label of a button that cannot be used fades with it.
    std::vector<std::pair<const GameObject*, float>> fades;
    // Gliding objects wait for the end of their root's objects.
    struct Later {
        const GameObject* object;
        PixelRect where;
        float fade;
        Picture picture;
    };
    // Each entry keeps its own Picture, because visit gets a pointer to it. That pointer is good
    // only during the call, since the list is cleared afterwards.
    std::vector<Later> later;
    const GameObject* laterRoot = nullptr;
    const auto drawLater = [&] {
        for (const Later& l : later)
            visit(DrawnLook{*l.object, l.where, 1.0f, l.fade, true, l.picture ? &l.picture : nullptr});
        later.clear();
    };
    // Read once, so that all glides of a frame are placed at the same instant.
    const std::int64_t now = engine.drawMicros();
    // A finger on the board: a piece under it lifts, and the square it stands on lights like an
    // empty square under a finger does.
    const GameObject* lifted = nullptr;
    const GameObject* lit = nullptr;
    if (OnBoard(marks.pressed)) {
        if (HasPicture(*marks.pressed)) {
            lifted = marks.pressed;
            lit = OnBoard(marks.pressed->parent()) ? marks.pressed->parent() : nullptr;
        } else {
            lit = marks.pressed;
        }
    }
    engine.ForEachDrawn([&](const GameObject& object, const Rect& rect) {
        // The stack holds the current object's chain of ancestors, which relies on parents being
        // visited before their children. A disabled button at 0.45 thus hands 0.45 to its label; a
        // root empties the stack.
        while (!fades.empty() && fades.back().first != object.parent())
            fades.pop_back();
        float fade = fades.empty() ? 1.0f : fades.back().second;
        if (!Usable(object))
            fade *= kDisabledFade;
        // Pushed before the glide's alpha and the early returns below, so children inherit only
        // the disabled fade and find their parent even when it is skipped.
        fades.emplace_back(&object, fade);

        const GameObject* root = &object;
        while (root->parent() != nullptr)
            root = root->parent();
        // Held-back objects are drawn before the next root's first object, so they stay beneath
        // whatever that root draws.
        if (root != laterRoot) {
            drawLater();
            laterRoot = root;
        }
        const Glide* glide = object.GetComponent<Glide>();
        const Glide::Look look =
            glide != nullptr ? GlideLook(*glide, now, marks.reducedMotion) : Glide::Look{};
        const PixelRect where = mapping.ToPixels(glide != nullptr ? Glide::Apply(look, rect) : rect);
        fade *= look.alpha;
        if (where.w <= 0 || where.h <= 0 || fade <= 0.0f)
            return;
        // Tested before the lift, so a pressed piece that is still gliding is not enlarged.
        if (glide != nullptr && GlideMoving(*glide, now, marks.reducedMotion)) {
            later.push_back({&object, where, fade, look.before ? glide->before : Picture()});
            return;
        }
        if (&object == lifted) {
            // Over its neighbours, as a gliding piece is.
            Glide::Look lift = look;
            lift.scale *= kLiftScale;
            later.push_back({&object, mapping.ToPixels(Glide::Apply(lift, rect)), fade, Picture()});
            return;
        }
        // A pressed empty square is both lit and pressed; testing lit first makes it lighter
        // instead of darker.
        float shade = &object == lit ? kLitShade : &object == marks.pressed ? kPressedShade : 1.0f;
        if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle != nullptr && !toggle->isOn())
            shade *= kToggleOffShade;
        visit(DrawnLook{object, where, shade, fade});
    });
    // No change of root follows the last one, so its held-back objects are drawn here.
    drawLater();
}

Picture Resolve(const Picture& picture) {
    if (!picture || picture.width() > 0 || picture.name().empty())
        return picture;
    return art::Icon(picture.name());
}

// Only the direct parent is checked for a Panel, so boxes nested deeper stay sharp unless they are
// controls.
bool IsRounded(const GameObject& object, const PixelRect& where) {
    if (where.w < 8 || where.h < 8)
        return false;
    if (object.GetComponent<Button>() != nullptr || object.GetComponent<Toggle>() != nullptr)
        return true;
    const GameObject* parent = object.parent();
    return parent != nullptr && parent->GetComponent<Panel>() != nullptr;
}

// At one pixel per unit, 200 x 100 gives 20 (a fifth of 100), and 400 x 300 gives the cap of 28.
int CornerPixels(const PixelRect& where, float pixelsPerUnit) {
    const int cap = static_cast<int>(kCornerUnits * pixelsPerUnit);
    return std::max(1, std::min({where.w / 5, where.h / 5, cap}));
}

PixelRect FitPicture(int pictureW, int pictureH, const PixelRect& where) {
    // Also keeps the divisions below from dividing by zero.
    if (pictureW <= 0 || pictureH <= 0)
        return where;
    // Within a pixel of the place's own shape, the place is used as it is, so squares stay exact.
    const double scale =
        std::min(static_cast<double>(where.w) / pictureW, static_cast<double>(where.h) / pictureH);
    const int w = std::max(1, static_cast<int>(std::lround(pictureW * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(pictureH * scale)));
    // Both differences must be within a pixel: a 100 x 100 picture fills a 101 x 100 place, but in
    // 200 x 100 it stays square, 50 pixels in.
    if (where.w - w <= 1 && where.h - h <= 1)
        return where;
    return {where.x + (where.w - w) / 2, where.y + (where.h - h) / 2, w, h};
}

const GameObject* PressedControl(const Engine& engine, Vec2 at) {
    const GameObject* hit = engine.HitTest(at);
    if (hit == nullptr || !Usable(*hit))
        return nullptr;
    // Usable is also true for objects that are no control, so the kind is checked separately.
    const bool control = hit->GetComponent<Button>() != nullptr || hit->GetComponent<Toggle>() != nullptr;
    return control || OnBoard(hit) ? hit : nullptr;
}

// A 180 x 180 place gets an edge of 10 and a badge of 54 at (116, 10), just inside the frame.
ToggleMarks PictureToggleMarks(const PixelRect& where) {
    ToggleMarks marks;
    marks.frame = where;
    marks.edge = std::max(3, std::min(where.w, where.h) / 18);
    const int badge = std::max(8, std::min(where.w, where.h) * 3 / 10);
    marks.badge = {where.x + where.w - badge - marks.edge, where.y + marks.edge, badge, badge};
    return marks;
}

ToggleMarks CheckBoxMarks(const PixelRect& where) {
    ToggleMarks marks;
    // As tall as most of the control.
    const int side = std::max(4, std::min(where.h * 6 / 10, where.w));
    // Negative when the minimum side of 4 exceeds the height; x is then held at the place's left
    // edge while y stays centred.
    const int margin = (where.h - side) / 2;
    marks.frame = {where.x + std::max(margin, 0), where.y + margin, side, side};
    marks.edge = std::max(2, side / 12);
    marks.inside = {marks.frame.x + marks.edge, marks.frame.y + marks.edge, side - 2 * marks.edge,
                    side - 2 * marks.edge};
    return marks;
}

int TextLinePixels(float size, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
}

PixelRect FitText(int textW, int textH, const PixelRect& where, TextAlign align, bool fromTop) {
    if (textW <= 0 || textH <= 0)
        return {where.x, where.y, 0, 0};
    // The cap of 1 means text is never enlarged: 200 x 40 in a 100 x 50 place is halved to 100 x
    // 20.
    const float fit = std::min({1.0f, static_cast<float>(where.w) / static_cast<float>(textW),
                                static_cast<float>(where.h) / static_cast<float>(textH)});
    const int w = static_cast<int>(std::lround(textW * fit));
    const int h = static_cast<int>(std::lround(textH * fit));
    int x = where.x + (where.w - w) / 2;
    if (align == TextAlign::Left)
        x = where.x;
    else if (align == TextAlign::Right)
        x = where.x + where.w - w;
    return {x, fromTop ? where.y : where.y + (where.h - h) / 2, w, h};
}

}  // namespace checkers
