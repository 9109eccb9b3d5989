/*
 * Paints one frame of a scene through SDL's renderer, back to front. ForEachLook hands over
 * objects one at a time with their pixel rectangle, shade and fade, and each is painted as image,
 * then toggle marks, then text, so later layers cover earlier ones. Pictures and words come from
 * the texture cache and get their colour just before being copied. The helpers rely on state that
 * Draw sets first: the frame's scale and alpha blending. The finished frame is left for the caller
 * to present.
 */
#include "desktop/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"

namespace checkers {
namespace {

constexpr SDL_Color kBackground{30, 34, 44, 255};

// Clamps before scaling, so a shade that pushes a channel past 1 stays at 255 instead of wrapping
// round. Halves round up: 0.5 gives 127.5, hence 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// SDL keeps these values on the texture until they are set again. As a cached texture can be drawn
// by several objects in different colours, this has to run before each copy. Shade touches only
// the colour, fade only the alpha.
void Tint(SDL_Texture* texture, const Color& c, float shade, float fade) {
    SDL_SetTextureColorMod(texture, Byte(c.r * shade), Byte(c.g * shade), Byte(c.b * shade));
    SDL_SetTextureAlphaMod(texture, Byte(c.a * fade));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Fonts& fonts, Log& log)
    : renderer_(renderer), textures_(renderer, fonts, log) {}

void SceneRenderer::Draw(const Engine& engine, const ScreenMapping& mapping, const FrameMarks& marks) {
    // Must be set before the loop below: rounded corners and text lines are sized from it.
    pixelsPerUnit_ = mapping.pixelsPerUnit();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer_);
    ForEachLook(engine, mapping, marks, [&](const DrawnLook& look) {
        DrawImage(look.object, look.where, look.shade, look.fade, look.picture);
        // Toggle marks are left out while the object glides; its image and text are still drawn.
        if (!look.moving)
            DrawToggle(look.object, look.where, look.fade);
        DrawText(look.object, look.where, look.fade);
    });
    // Drawn after the scene's objects so that none of them, not even a gliding one, covers the
    // ring.
    if (marks.focused != nullptr) {
        const FocusRing ring = FocusRingAround(mapping.ToPixels(marks.focused->ScreenRect()), pixelsPerUnit_);
        const auto fill = [&](const std::array<PixelRect, 4>& edges, const std::uint8_t* rgb) {
            SDL_SetRenderDrawColor(renderer_, rgb[0], rgb[1], rgb[2], 255);
            for (const PixelRect& edge : edges) {
                const SDL_Rect r = ToSdl(edge);
                SDL_RenderFillRect(renderer_, &r);
            }
        };
        fill(ring.edges, kFocusEdge);
        fill(ring.band, kFocusBand);
    }
    textures_.EndFrame();
}

// Tries three forms in turn: the picture, a rounded box, a plain rectangle. `instead` replaces
// only the picture; the tint and alpha still come from the object's own image.
void SceneRenderer::DrawImage(const GameObject& object, const PixelRect& where, float shade, float fade,
                              const Picture* instead) {
    const Image* image = object.GetComponent<Image>();
    if (image == nullptr) {
        // A held control with no image of its own still shows that it is held.
        if (shade < 1.0f) {
            // Black at 70 of 255 leaves about 73% of what is already there. It relies on the blend
            // mode being on, and text drawn afterwards is not darkened.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 70);
            const SDL_Rect r = ToSdl(where);
            SDL_RenderFillRect(renderer_, &r);
        }
        return;
    }
    const Color& c = image->color;
    const SDL_Rect r = ToSdl(where);
    const Picture picture = Resolve(instead != nullptr ? *instead : image->picture);
    // A picture keeps its shape, as large as fits and centred: an icon in a wide strip is not smeared.
    const PixelRect fitted = FitPicture(picture.width(), picture.height(), where);
    // When the cache gives no texture, the image falls through to a fill in its colour.
    if (const SizedTexture t = textures_.ForPicture(picture, fitted.w, fitted.h); t.texture != nullptr) {
        Tint(t.texture, c, shade, fade);
        const SDL_Rect f = ToSdl(fitted);
        SDL_RenderCopy(renderer_, t.texture, nullptr, &f);
        return;
    }
    if (c.a <= 0.0f)
        return;
    if (IsRounded(object, where)) {
        DrawRounded(where, c, shade, fade);
        return;
    }
    const Uint8 alpha = Byte(c.a * fade);
    // An opaque fill is a plain copy; blending it would cost the software renderer much more.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r * shade), Byte(c.g * shade), Byte(c.b * shade), alpha);
    SDL_RenderFillRect(renderer_, &r);
    // Put back because the toggle marks and the held shade expect blending and do not set it
    // themselves.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Cuts the box picture into a three by three grid: corners keep their size, edges stretch one way
// and the middle both ways, so a wide control does not get smeared corners.
void SceneRenderer::DrawRounded(const PixelRect& where, const Color& c, float shade, float fade) {
    const Picture box = art::Icon("rounded-box");
    // The picture's corners are a quarter of its side.
    const int source = box.width() / 4;
    const int corner = CornerPixels(where, pixelsPerUnit_);
    // Asked for at the picture's own size, so that the cuts below, measured in picture pixels,
    // fall in the right places on the texture.
    const SizedTexture t = textures_.ForPicture(box, box.width(), box.height());
    if (t.texture == nullptr || source <= 0)
        return;
    Tint(t.texture, c, shade, fade);
    // The same cuts serve rows and columns, which takes the picture to be square. A box 64 wide
    // gives 0, 16, 48, 64; a target at x 10, 100 wide with corners of 12, gives 10, 22, 98, 110.
    const int sx[4] = {0, source, box.width() - source, box.width()};
    const int dx[4] = {where.x, where.x + corner, where.x + where.w - corner, where.x + where.w};
    const int dy[4] = {where.y, where.y + corner, where.y + where.h - corner, where.y + where.h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect from{sx[column], sx[row], sx[column + 1] - sx[column], sx[row + 1] - sx[row]};
            const SDL_Rect to{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            // A target exactly two corners wide has a middle column of no width, which is skipped.
            if (to.w > 0 && to.h > 0)
                SDL_RenderCopy(renderer_, t.texture, &from, &to);
        }
    }
}

// Takes no shade, so the marks keep their colours while the control is held; only the image
// beneath shows it.
void SceneRenderer::DrawToggle(const GameObject& object, const PixelRect& where, float fade) {
    const Toggle* toggle = object.GetComponent<Toggle>();
    if (toggle == nullptr)
        return;
    const Image* image = object.GetComponent<Image>();
    if (image != nullptr && image->picture) {
        // A picture toggle (a player, a theme) is its own face: when on it gets a bright frame and a
        // check badge in its corner; when off its picture is drawn dimmed (see DrawImage).
        if (!toggle->isOn())
            return;
        const ToggleMarks marks = PictureToggleMarks(where);
        const int edge = marks.edge;
        SDL_SetRenderDrawColor(renderer_, 255, 205, 60, Byte(fade));
        const SDL_Rect sides[4] = {{where.x, where.y, where.w, edge},
                                   {where.x, where.y + where.h - edge, where.w, edge},
                                   {where.x, where.y, edge, where.h},
                                   {where.x + where.w - edge, where.y, edge, where.h}};
        SDL_RenderFillRects(renderer_, sides, 4);
        const SDL_Rect corner = ToSdl(marks.badge);
        SDL_SetRenderDrawColor(renderer_, 255, 205, 60, Byte(fade));
        SDL_RenderFillRect(renderer_, &corner);
        DrawCheck(corner, Color{0.1f, 0.1f, 0.1f, 1.0f}, fade);
        return;
    }
    const ToggleMarks marks = CheckBoxMarks(where);
    const SDL_Rect frame = ToSdl(marks.frame);
    const SDL_Rect inner = ToSdl(marks.inside);
    SDL_SetRenderDrawColor(renderer_, 40, 46, 60, Byte(fade));
    SDL_RenderFillRect(renderer_, &frame);
    SDL_SetRenderDrawColor(renderer_, 250, 250, 250, Byte(fade));
    SDL_RenderFillRect(renderer_, &inner);
    if (toggle->isOn())
        DrawCheck(inner, Color{0.12f, 0.62f, 0.25f, 1.0f}, fade);
}

// The check is stretched to `where` without fitting, so the caller's rectangle decides its shape.
// Without a texture the mark is simply missing.
void SceneRenderer::DrawCheck(const SDL_Rect& where, const Color& colour, float fade) {
    if (const SizedTexture t = textures_.ForPicture(art::Icon("check"), where.w, where.h);
        t.texture != nullptr) {
        Tint(t.texture, colour, 1.0f, fade);
        SDL_RenderCopy(renderer_, t.texture, nullptr, &where);
    }
}

void SceneRenderer::DrawText(const GameObject& object, const PixelRect& where, float fade) {
    const Text* text = object.GetComponent<Text>();
    if (text == nullptr || text->text.empty() || text->color.a <= 0.0f)
        return;
    const int line = Fonts::LinePixels(text->size, pixelsPerUnit_);
    // The cache is not told the colour, which Tint adds below, so the same words can serve in
    // several colours. A width of 0 is passed for text that does not wrap.
    const SizedTexture t = textures_.ForText(text->text, line, text->wrap ? where.w : 0, text->align);
    if (t.texture == nullptr)
        return;
    // Placed by the texture's measured size, known only once the words have been rendered.
    const SDL_Rect r = ToSdl(FitText(t.w, t.h, where, text->align, text->fromTop));
    Tint(t.texture, text->color, 1.0f, fade);
    SDL_RenderCopy(renderer_, t.texture, nullptr, &r);
}

}  // namespace checkers
