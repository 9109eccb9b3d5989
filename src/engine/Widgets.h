#pragma once

// The standard controls. Each is a component, copied with its object like any other, with plain fields
// that the layout fills and the desktop front end draws.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace checkers {

// A coloured rectangle, optionally showing a picture tinted by the colour.
class Image : public Component<Image> {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Picture picture;
};

enum class TextAlign { Left, Center, Right };

class Text : public Component<Text> {
  public:
    std::string text;
    float size = 32.0f;  // line height in layout units
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlign align = TextAlign::Center;
    // Breaks the text into lines at spaces to fit the rectangle's width (each line aligned as above);
    // when false the text is one line, with its explicit line breaks only.
    bool wrap = false;
    // Lines start at the top of the rectangle rather than being centred in it, for a list that grows.
    bool fromTop = false;
};

// Runs its handler when tapped, unless it is not interactable.
class Button : public Component<Button> {
  public:
    std::function<void()> onClick;
    bool interactable = true;

    // What a tap does; also for code that presses the button.
    void Click();

  protected:
    bool TakesTaps() const override { return true; }
    void OnTap() override { Click(); }
};

// A plain tap receiver (a piece, a square). The handler gets the tapped component, so a handler set on
// a template serves every copy.
class Tappable : public Component<Tappable> {
  public:
    std::function<void(Tappable&)> onTap;

  protected:
    bool TakesTaps() const override { return true; }
    void OnTap() override;
};

// A panel over other things. While shown it takes every tap that lands on it, so nothing beneath it
// gets one; its own controls are drawn after it, and so are hit first.
class Panel : public Component<Panel> {
  public:
    void Show();
    void Hide();
    bool shown() const;

  protected:
    bool TakesTaps() const override { return true; }
};

// Shows or hides the panel a handle points to. False, doing nothing, when the panel is gone.
bool SetShown(const Ref<Panel>& panel, bool shown);

enum class GridAlign { TopLeft, Center };

// Places the object's active children in cells, `columns` to a line, in child order from the top-left
// cell. With Center the block of cells is centred in the object's rectangle.
class GridLayout : public Component<GridLayout> {
  public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    int columns = 1;
    GridAlign align = GridAlign::TopLeft;

    // The rectangle of cell `index` of `count` cells laid out in `area`.
    Rect CellRect(const Rect& area, int index, int count) const;
};

// A named sound with its own volume; it is heard at its volume times the engine's master volume.
class SoundSource : public Component<SoundSource> {
  public:
    std::string clip;
    float volume = 1.0f;

    void Play() const;
};

// Drawing only: how an object is seen while it comes into its place or fades away, on the engine
// clock. Nothing else reads it: the object is where its layout puts it all along. A front end draws
// it shifted by `from` (layout units) at startMicros, gliding into place over `seconds`; it fades
// to `fadeTo` over the same time (1: it stays), shows `before` instead of its own picture until it
// arrives when that is set, and with `pop` swells for a moment as it arrives.
class Glide : public Component<Glide> {
  public:
    static constexpr float kPopSeconds = 0.22f;

    Vec2 from;
    std::int64_t startMicros = 0;
    float seconds = 0.15f;
    float fadeTo = 1.0f;
    Picture before;
    bool pop = false;

    struct Look {
        Vec2 offset;         // to add to the object's rectangle
        float scale = 1.0f;  // of the rectangle, about its centre
        float alpha = 1.0f;
        bool before = false;  // show `before` rather than the object's picture
    };
    Look At(std::int64_t nowMicros) const;
    // Whether the look still changes after nowMicros.
    bool Moving(std::int64_t nowMicros) const;
    // The rectangle drawn for one laid out at rect.
    static Rect Apply(const Look& look, const Rect& rect);
};

}  // namespace checkers
