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
// A held control is drawn this much darker; one that cannot be used this faint.
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledFade = 0.45f;
// The largest radius of a rounded corner, in layout units.
constexpr float kCornerUnits = 28.0f;
// A picture toggle that is off.
constexpr float kToggleOffShade = 0.6f;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

void Tint(SDL_Texture* texture, const Color& c, float shade, float fade) {
    SDL_SetTextureColorMod(texture, Byte(c.r * shade), Byte(c.g * shade), Byte(c.b * shade));
    SDL_SetTextureAlphaMod(texture, Byte(c.a * fade));
}

bool Usable(const GameObject& object) {
    if (const Button* button = object.GetComponent<Button>())
        return button->interactable;
    if (const Toggle* toggle = object.GetComponent<Toggle>())
        return toggle->interactable;
    return true;
}

// A bare named picture (no pixels) is looked up among the game's own drawings.
Picture Resolve(const Picture& picture) {
    if (!picture || !picture.pixels().empty() || picture.name().empty())
        return picture;
    return art::Icon(picture.name());
}

// Controls and the boxes on panels get round corners; everything else (a board's squares, a
// backdrop) stays a sharp rectangle.
bool IsRounded(const GameObject& object, const PixelRect& where) {
    if (where.w < 8 || where.h < 8)
        return false;
    if (object.GetComponent<Button>() != nullptr || object.GetComponent<Toggle>() != nullptr)
        return true;
    const GameObject* parent = object.parent();
    return parent != nullptr && parent->GetComponent<Panel>() != nullptr;
}

}  // namespace

PixelRect FitPicture(int pictureW, int pictureH, const PixelRect& where) {
    if (pictureW <= 0 || pictureH <= 0)
        return where;
    // Within a pixel of the place's own shape, the place is used as it is, so squares stay exact.
    const double scale =
        std::min(static_cast<double>(where.w) / pictureW, static_cast<double>(where.h) / pictureH);
    const int w = std::max(1, static_cast<int>(std::lround(pictureW * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(pictureH * scale)));
    if (where.w - w <= 1 && where.h - h <= 1)
        return where;
    return {where.x + (where.w - w) / 2, where.y + (where.h - h) / 2, w, h};
}

const GameObject* PressedControl(const Engine& engine, Vec2 at) {
    const GameObject* hit = engine.HitTest(at);
    if (hit == nullptr || !Usable(*hit))
        return nullptr;
    return hit->GetComponent<Button>() != nullptr || hit->GetComponent<Toggle>() != nullptr ? hit : nullptr;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Fonts& fonts, Log& log)
    : renderer_(renderer), textures_(renderer, fonts, log) {}

void SceneRenderer::Draw(const Engine& engine, const ScreenMapping& mapping, const GameObject* pressed) {
    pixelsPerUnit_ = mapping.pixelsPerUnit();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(renderer_);
    // Dimming is inherited: the label of a button that cannot be used fades with it.
    std::vector<std::pair<const GameObject*, float>> fades;
    // Gliding objects wait for the end of their root's objects.
    struct Later {
        const GameObject* object;
        PixelRect where;
        float fade;
        Picture picture;
    };
    std::vector<Later> later;
    const GameObject* laterRoot = nullptr;
    const auto drawLater = [&] {
        for (const Later& l : later) {
            DrawImage(*l.object, l.where, 1.0f, l.fade, l.picture ? &l.picture : nullptr);
            DrawText(*l.object, l.where, l.fade);
        }
        later.clear();
    };
    const std::int64_t now = engine.nowMicros();
    engine.ForEachDrawn([&](const GameObject& object, const Rect& rect) {
        while (!fades.empty() && fades.back().first != object.parent())
            fades.pop_back();
        float fade = fades.empty() ? 1.0f : fades.back().second;
        if (!Usable(object))
            fade *= kDisabledFade;
        fades.emplace_back(&object, fade);

        const GameObject* root = &object;
        while (root->parent() != nullptr)
            root = root->parent();
        if (root != laterRoot) {
            drawLater();
            laterRoot = root;
        }
        const Glide* glide = object.GetComponent<Glide>();
        const Glide::Look look = glide != nullptr ? glide->At(now) : Glide::Look{};
        const PixelRect where = mapping.ToPixels(glide != nullptr ? Glide::Apply(look, rect) : rect);
        fade *= look.alpha;
        if (where.w <= 0 || where.h <= 0 || fade <= 0.0f)
            return;
        if (glide != nullptr && glide->Moving(now)) {
            later.push_back({&object, where, fade, look.before ? glide->before : Picture()});
            return;
        }
        float shade = &object == pressed ? kPressedShade : 1.0f;
        if (const Toggle* toggle = object.GetComponent<Toggle>(); toggle != nullptr && !toggle->isOn())
            shade *= kToggleOffShade;
        DrawImage(object, where, shade, fade);
        DrawToggle(object, where, fade);
        DrawText(object, where, fade);
    });
    drawLater();
    textures_.EndFrame();
}

void SceneRenderer::DrawImage(const GameObject& object, const PixelRect& where, float shade, float fade,
                              const Picture* instead) {
    const Image* image = object.GetComponent<Image>();
    if (image == nullptr) {
        // A held control with no image of its own still shows that it is held.
        if (shade < 1.0f) {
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::DrawRounded(const PixelRect& where, const Color& c, float shade, float fade) {
    const Picture box = art::Icon("rounded-box");
    // The picture's corners are a quarter of its side; drawn corners are a fifth of the shorter side,
    // and no rounder than a phone's buttons are.
    const int source = box.width() / 4;
    const int cap = static_cast<int>(kCornerUnits * pixelsPerUnit_);
    const int corner = std::max(1, std::min({where.w / 5, where.h / 5, cap}));
    const SizedTexture t = textures_.ForPicture(box, box.width(), box.height());
    if (t.texture == nullptr || source <= 0)
        return;
    Tint(t.texture, c, shade, fade);
    const int sx[4] = {0, source, box.width() - source, box.width()};
    const int dx[4] = {where.x, where.x + corner, where.x + where.w - corner, where.x + where.w};
    const int dy[4] = {where.y, where.y + corner, where.y + where.h - corner, where.y + where.h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect from{sx[column], sx[row], sx[column + 1] - sx[column], sx[row + 1] - sx[row]};
            const SDL_Rect to{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
            if (to.w > 0 && to.h > 0)
                SDL_RenderCopy(renderer_, t.texture, &from, &to);
        }
    }
}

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
        const int edge = std::max(3, std::min(where.w, where.h) / 18);
        SDL_SetRenderDrawColor(renderer_, 255, 205, 60, Byte(fade));
        const SDL_Rect sides[4] = {{where.x, where.y, where.w, edge},
                                   {where.x, where.y + where.h - edge, where.w, edge},
                                   {where.x, where.y, edge, where.h},
                                   {where.x + where.w - edge, where.y, edge, where.h}};
        SDL_RenderFillRects(renderer_, sides, 4);
        const int badge = std::max(8, std::min(where.w, where.h) * 3 / 10);
        const SDL_Rect corner{where.x + where.w - badge - edge, where.y + edge, badge, badge};
        SDL_SetRenderDrawColor(renderer_, 255, 205, 60, Byte(fade));
        SDL_RenderFillRect(renderer_, &corner);
        DrawCheck(corner, Color{0.1f, 0.1f, 0.1f, 1.0f}, fade);
        return;
    }
    // A check box at the left end, as tall as most of the control.
    const int side = std::max(4, std::min(where.h * 6 / 10, where.w));
    const int margin = (where.h - side) / 2;
    const SDL_Rect frame{where.x + std::max(margin, 0), where.y + margin, side, side};
    const int border = std::max(2, side / 12);
    const SDL_Rect inner{frame.x + border, frame.y + border, side - 2 * border, side - 2 * border};
    SDL_SetRenderDrawColor(renderer_, 40, 46, 60, Byte(fade));
    SDL_RenderFillRect(renderer_, &frame);
    SDL_SetRenderDrawColor(renderer_, 250, 250, 250, Byte(fade));
    SDL_RenderFillRect(renderer_, &inner);
    if (toggle->isOn())
        DrawCheck(inner, Color{0.12f, 0.62f, 0.25f, 1.0f}, fade);
}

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
    const SizedTexture t = textures_.ForText(text->text, line, text->wrap ? where.w : 0, text->align);
    if (t.texture == nullptr)
        return;
    // Too long or too tall for its place: drawn smaller rather than cut off.
    const float fit = std::min({1.0f, static_cast<float>(where.w) / static_cast<float>(t.w),
                                static_cast<float>(where.h) / static_cast<float>(t.h)});
    const int w = static_cast<int>(std::lround(t.w * fit));
    const int h = static_cast<int>(std::lround(t.h * fit));
    int x = where.x + (where.w - w) / 2;
    if (text->align == TextAlign::Left)
        x = where.x;
    else if (text->align == TextAlign::Right)
        x = where.x + where.w - w;
    const SDL_Rect r{x, where.y + (where.h - h) / 2, w, h};
    Tint(t.texture, text->color, 1.0f, fade);
    SDL_RenderCopy(renderer_, t.texture, nullptr, &r);
}

}  // namespace checkers
