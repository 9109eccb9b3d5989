/*
 * Reads the state of the scene off the engine's objects and presses controls on a key's behalf.
 * DrawDigest folds what a frame would show into one number, using the same GlideLook and
 * GlideMoving as the drawing, so a loop can compare it with the last frame's. PressBack and
 * PressTyped choose a control by its object's name and then go through the engine's TapAt, like a
 * real tap. LayoutListing puts a heading line before the lines DescribeLayout makes.
 */
#include "frontend/SceneSurvey.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "engine/Widgets.h"
#include "frontend/KeyFocus.h"

namespace checkers {
namespace {

// FNV-1a over the bytes of each value.
class Digest {
  public:
    // Hashes the value's raw bytes, so it suits plain numbers, enums and flags. A struct with
    // padding would bring in bytes that mean nothing, which is why colours and rectangles are
    // added field by field.
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        AddBytes(bytes, sizeof(T));
    }
    // The length goes first, so "ab" then "c" differs from "a" then "bc". Callers must wrap a
    // std::string in a string_view: passed directly it would pick the template above and hash the
    // string object's bytes instead of its text.
    void Add(std::string_view text) {
        Add(text.size());
        AddBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    std::uint64_t value() const { return hash_; }

  private:
    void AddBytes(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // The product wraps modulo 2^64, which is well defined for unsigned integers.
            hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
        }
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

void AddColor(Digest& digest, const Color& c) {
    digest.Add(c.r);
    digest.Add(c.g);
    digest.Add(c.b);
    digest.Add(c.a);
}

// Only the name is lowered, so `word` must be given in lower case. It may stand anywhere in the
// name: "_moveListClose" holds "close".
bool NameHolds(const GameObject& object, std::string_view word) {
    std::string name = object.name();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(word) != std::string::npos;
}

bool IsBackControl(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    return button != nullptr && button->interactable &&
           (NameHolds(object, "close") || NameHolds(object, "back"));
}

// An object counts as within itself.
bool Within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

}  // namespace

// Objects and pictures enter by address, so digests can be compared only within one run of the
// program. A new visible widget field must be added here too, or a change to it alone leaves the
// digest as it was.
std::uint64_t DrawDigest(const Engine& engine, const FrameMarks& marks, bool* gliding) {
    Digest digest;
    bool moving = false;
    digest.Add(engine.screenSize().x);
    digest.Add(engine.screenSize().y);
    digest.Add(reinterpret_cast<std::uintptr_t>(marks.pressed));
    digest.Add(reinterpret_cast<std::uintptr_t>(marks.focused));
    digest.Add(marks.reducedMotion);
    engine.ForEachDrawn([&](const GameObject& o, const Rect& r) {
        digest.Add(reinterpret_cast<std::uintptr_t>(&o));
        digest.Add(r.x);
        digest.Add(r.y);
        digest.Add(r.width);
        digest.Add(r.height);
        if (const Image* image = o.GetComponent<Image>()) {
            AddColor(digest, image->color);
            digest.Add(reinterpret_cast<std::uintptr_t>(image->picture.identity()));
            digest.Add(std::string_view(image->picture.name()));
        }
        if (const Text* text = o.GetComponent<Text>()) {
            digest.Add(std::string_view(text->text));
            digest.Add(text->size);
            AddColor(digest, text->color);
            digest.Add(text->align);
            digest.Add(text->wrap);
        }
        if (const Button* button = o.GetComponent<Button>())
            digest.Add(button->interactable);
        if (const Toggle* toggle = o.GetComponent<Toggle>()) {
            digest.Add(toggle->isOn());
            digest.Add(toggle->interactable);
        }
        if (const Glide* glide = o.GetComponent<Glide>()) {
            // Hashing the look rather than the glide's settings makes the digest change as the
            // object moves and settle once it rests.
            const Glide::Look look = GlideLook(*glide, engine.drawMicros(), marks.reducedMotion);
            digest.Add(look.offset.x);
            digest.Add(look.offset.y);
            digest.Add(look.scale);
            digest.Add(look.alpha);
            digest.Add(look.before);
            // With reduced motion this stays true until the glide's start, so the loop keeps going
            // until the jump has been drawn.
            moving = moving || GlideMoving(*glide, engine.drawMicros(), marks.reducedMotion);
        }
    });
    if (gliding != nullptr)
        *gliding = moving;
    return digest.value();
}

bool PressBack(Engine& engine) {
    // Drawing order: the last shown panel drawn is the one on top.
    std::vector<GameObject*> drawn;
    const GameObject* topPanel = nullptr;
    engine.ForEachDrawn([&](const GameObject& o, const Rect&) {
        // The objects are collected first because the topmost panel is known only when the walk is
        // over.
        drawn.push_back(const_cast<GameObject*>(&o));
        if (o.GetComponent<Panel>() != nullptr)
            topPanel = &o;
    });
    GameObject* control = nullptr;
    for (GameObject* o : drawn) {
        if (!IsBackControl(*o))
            continue;
        // Of several matches the last drawn wins. When a panel is shown, controls outside it are
        // passed over, so a panel without a back control ends in false below.
        if (topPanel != nullptr ? Within(*o, *topPanel) : true)
            control = o;
    }
    if (control == nullptr)
        return false;
    // As a tap would: the click runs as one operation of the engine, through the hit test at the
    // control's centre, unless something else lies over it there.
    return engine.TapAt(control->ScreenRect().Center());
}

// 'q' looks for "CodeKeyQ" and '\b' for "CodeKeyErase"; a digit returns false before any target is
// searched. The casts to unsigned char are needed because isalpha and toupper are undefined for
// negative char values.
bool PressTyped(Engine& engine, char letter) {
    std::string name = "CodeKey";
    if (letter == '\b')
        name += "Erase";
    else if (std::isalpha(static_cast<unsigned char>(letter)) != 0)
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    else
        return false;
    for (const TapTarget& target : TapTargets(engine)) {
        // The first match settles the result, even when TapAt returns false.
        if (target.object->name() == name)
            return engine.TapAt(target.rect.Center());
    }
    return false;
}

std::string DescribeLayout(const Engine& engine, const ScreenMapping& mapping) {
    std::ostringstream out;
    std::map<const GameObject*, int> numbers;
    engine.ForEachDrawn([&](const GameObject& o, const Rect& r) {
        // Taken before the insertion, so numbers run 0, 1, 2 in drawing order.
        const int number = static_cast<int>(numbers.size());
        numbers.emplace(&o, number);
        // Finds the parent only if it was drawn earlier; a root, or a child whose parent is not in
        // the list, gets -1.
        const auto parent = numbers.find(o.parent());
        const Vec2 a = mapping.LayoutToPoint({r.x, r.y});
        // Both corners are mapped and the size is their difference, so it comes out in window
        // points like the position.
        const Vec2 b = mapping.LayoutToPoint({r.x + r.width, r.y + r.height});
        // One word per name, so the listing splits on spaces.
        std::string name = o.name().empty() ? "-" : o.name();
        std::replace(name.begin(), name.end(), ' ', '_');
        out << number << ' ' << (parent == numbers.end() ? -1 : parent->second) << ' ' << name << ' '
            << std::lround(a.x) << ' ' << std::lround(a.y) << ' ' << std::lround(b.x - a.x) << ' '
            << std::lround(b.y - a.y);
        if (o.GetComponent<Image>() != nullptr)
            out << " image";
        if (o.GetComponent<Button>() != nullptr)
            out << " button";
        if (const Toggle* toggle = o.GetComponent<Toggle>())
            out << (toggle->isOn() ? " toggle-on" : " toggle-off");
        if (o.GetComponent<Panel>() != nullptr)
            out << " panel";
        if (o.GetComponent<Tappable>() != nullptr)
            out << " tappable";
        // Kept last because the words may contain spaces and run to the end of the line; line
        // breaks become spaces so each object stays on one line.
        if (const Text* text = o.GetComponent<Text>()) {
            std::string words = text->text;
            std::replace(words.begin(), words.end(), '\n', ' ');
            out << " text " << words;
        }
        out << '\n';
    });
    return out.str();
}

std::string LayoutListing(const Engine& engine, const ScreenMapping& mapping) {
    std::ostringstream out;
    const Vec2 size = mapping.LayoutToPoint(engine.screenSize());
    // Adding a half before the cast rounds to the nearest whole point: 1079.6 becomes 1080.
    out << "screen " << static_cast<int>(size.x + 0.5f) << ' ' << static_cast<int>(size.y + 0.5f) << " scene "
        << engine.sceneIndex() << '\n'
        << DescribeLayout(engine, mapping);
    return out.str();
}

}  // namespace checkers
