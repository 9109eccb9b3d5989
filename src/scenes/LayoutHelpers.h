#pragma once

// What both scene layouts build with: where a box sits in its parent, and the plain objects they are
// made of (a placed object, a text label, a button with its face).

#include <functional>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Widgets.h"

namespace checkers::scenes {

// A box of width x height units centred on the point (x, y), given as fractions of the parent.
inline RectLayout At(float x, float y, float width, float height) {
    return RectLayout::Fixed({x, y}, {width, height});
}
// The part of the parent between the corners (left, top) and (right, bottom), as fractions of it.
inline RectLayout Span(float left, float top, float right, float bottom) {
    return {{left, top}, {right, bottom}, {0.0f, 0.0f}, {0.0f, 0.0f}};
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

}  // namespace checkers::scenes
