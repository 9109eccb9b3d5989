#pragma once

// What both scene layouts build with: where a box sits in its parent, the objects they are made of (a
// placed object, a picture, a text label, a button with its face and its words, a toggle, a row of
// toggles), the handlers that bind a control to its operation, and the placements that follow the
// screen's orientation.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "ui/OrientationLayout.h"

namespace checkers::scenes {

// A box of width x height units centred on the point (x, y), given as fractions of the parent.
inline RectLayout At(float x, float y, float width, float height) {
    return RectLayout::Fixed({x, y}, {width, height});
}
// The part of the parent between the corners (left, top) and (right, bottom), as fractions of it.
inline RectLayout Span(float left, float top, float right, float bottom) {
    return {{left, top}, {right, bottom}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

// A strip `height` units tall centred on the height y, from `left` to `right` of the parent's width
// (fractions): a control keeps a finger's height however short or tall its parent is.
inline RectLayout Strip(float left, float right, float y, float height) {
    return {{left, y}, {right, y}, {0.0f, -height * 0.5f}, {0.0f, height * 0.5f}};
}

// The words on a control: its face less a margin, so they never touch its edges (a wrapped text breaks
// its lines to the narrower width).
inline RectLayout CaptionBox() {
    constexpr float kSide = 24.0f;
    constexpr float kTopBottom = 10.0f;
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {kSide, kTopBottom}, {-kSide, -kTopBottom}};
}

inline GameObject& AddObject(Engine& engine, GameObject* parent, std::string name, const RectLayout& layout) {
    GameObject& object = engine.CreateObject(std::move(name), parent);
    object.SetLayout(layout);
    return object;
}

inline Text& AddLabel(Engine& engine, GameObject* parent, std::string name, const RectLayout& layout,
                      float size, Color color, TextAlign align = TextAlign::Center) {
    Text& text = AddObject(engine, parent, std::move(name), layout).AddComponent<Text>();
    text.size = size;
    text.color = color;
    text.align = align;
    return text;
}

// The label broken into lines to fit its width.
inline Text& Wrapped(Text& text) {
    text.wrap = true;
    return text;
}

// A button whose face is the colour, or the picture tinted by it.
inline Button& AddButton(Engine& engine, GameObject* parent, std::string name, const RectLayout& layout,
                         Color color, std::function<void()> onClick, Picture face = {}) {
    GameObject& object = AddObject(engine, parent, std::move(name), layout);
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.picture = std::move(face);
    Button& button = object.AddComponent<Button>();
    button.onClick = std::move(onClick);
    return button;
}

// Handlers that reach their component through a handle, so a control outliving it does nothing.
template <class C>
std::function<void()> Call(C& component, void (C::*operation)()) {
    return [target = Ref<C>(component), operation] {
        if (C* c = target.get())
            (c->*operation)();
    };
}
template <class C>
std::function<void(Toggle&)> OnChange(C& component, void (C::*operation)(Toggle&)) {
    return [target = Ref<C>(component), operation](Toggle& toggle) {
        if (C* c = target.get())
            (c->*operation)(toggle);
    };
}
// A call on the component registered as C::instance when the control is used: for controls made
// before the component they call.
template <class C, class F>
std::function<void()> OnRegistered(F call) {
    return [call] {
        if (C* registered = C::instance.get())
            call(*registered);
    };
}

// The objects of one scene, made through its engine; `placements` collects the boxes whose place
// follows the screen's orientation, for the scene's OrientationLayout.
class SceneBuilder {
  public:
    static constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    explicit SceneBuilder(Engine& engine) : engine_(engine) {}

    Engine& engine() const { return engine_; }

    GameObject& Node(std::string name, GameObject* parent, const RectLayout& layout) {
        return AddObject(engine_, parent, std::move(name), layout);
    }
    Image& Picture(std::string name, GameObject* parent, const RectLayout& layout, checkers::Picture picture,
                   Color color = kWhite) {
        Image& image = Node(std::move(name), parent, layout).AddComponent<Image>();
        image.picture = std::move(picture);
        image.color = color;
        return image;
    }
    Text& Label(std::string name, GameObject* parent, const RectLayout& layout, float size, Color color,
                TextAlign align = TextAlign::Center) {
        return AddLabel(engine_, parent, std::move(name), layout, size, color, align);
    }
    // A button; with no words of its own until `Caption` adds them, as a text child filling it.
    Button& Control(std::string name, GameObject* parent, const RectLayout& layout, Color color,
                    std::function<void()> onClick, checkers::Picture icon = {}) {
        return AddButton(engine_, parent, std::move(name), layout, color, std::move(onClick),
                         std::move(icon));
    }
    Text& Caption(Button& control, std::string name, float size = 44.0f, Color color = kWhite) {
        return Label(std::move(name), &control.object(), CaptionBox(), size, color);
    }
    Toggle& Switch(std::string name, GameObject* parent, const RectLayout& layout, Color color,
                   checkers::Picture picture, bool on, std::function<void(Toggle&)> onChange) {
        GameObject& o = Node(std::move(name), parent, layout);
        Image& face = o.AddComponent<Image>();
        face.color = color;
        face.picture = std::move(picture);
        Toggle& toggle = o.AddComponent<Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        toggle.onValueChanged = std::move(onChange);
        return toggle;
    }
    // Toggles side by side in a row of columns, one of them on at a time.
    GameObject& Group(std::string name, GameObject* parent, const RectLayout& layout, Vec2 cell,
                      int columns = 4) {
        GameObject& o = Node(std::move(name), parent, layout);
        o.AddComponent<ToggleGroup>();
        GridLayout& grid = o.AddComponent<GridLayout>();
        grid.columns = columns;
        grid.cellSize = cell;
        grid.spacing = {24.0f, 0.0f};
        grid.align = GridAlign::Center;
        return o;
    }

    std::vector<OrientationLayout::Placement> placements;

  private:
    Engine& engine_;
};

}  // namespace checkers::scenes
